/*
 * Turns the object on each physics step so that its local angles follow the travel direction of
 * myRigidbody.
 */
#include "casualkit/mechanics/RotateToVelocity.h"

#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck {

void RotateToVelocity::OnPhysicsTick() {
    const RigidBody* body = myRigidbody.Get();
    if (body == nullptr) {
        // The flag is not reset, so the error is logged once per component and not on each step.
        if (!m_reported) {
            Log::Error("RotateToVelocity on {0}: myRigidbody is not set; the object keeps its facing",
                       GetObject().Path());
            m_reported = true;
        }
        return;
    }
    const Vec3 velocity = body->Velocity();
    // A zero velocity has no direction, so the last facing is kept.
    if (velocity != Vec3(0)) {
        GetTransform().SetLocalEulerAngles(MathUtility::MakeDirectionFromMove(velocity));
    }
}

void RotateToVelocity::Describe(TypeBuilder<RotateToVelocity>& type) {
    type.Doc("Keeps its object facing along a body's velocity.");
    type.Field("myRigidbody", &RotateToVelocity::myRigidbody).Doc("The body whose velocity is followed.");
}

}  // namespace ck
