/*
 * Holds one force, keeps it within its bounds and passes changes along a chain of twins.
 * SetNewCurrForce stores the value; OnValueChanged clamps it, copies it to the twin and calls the
 * same method there, so each twin clamps to its own bounds and goes on to its own twin. m_changing
 * marks the forces whose call is still running, which ends a chain that loops.
 */
#include "casualkit/mechanics/GlobalForce.h"

#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

void GlobalForce::OnCreate() {
    currForce = MathUtility::RandomizeVector(minForce, maxForce);
}

void GlobalForce::SetNewCurrForce(const Vec3& newForce) {
    currForce = newForce;
    OnValueChanged();
}

void GlobalForce::OnValueChanged() {
    currForce = MathUtility::ClampVector3(minForce, maxForce, currForce);
    GlobalForce* twin = physSceneDupe.Get();
    if (twin == nullptr) {
        return;
    }
    // With A and B linked to each other, A sets its flag and calls B, and B finds A changing and
    // stops. The first test catches a force linked to itself, whose flag is not set yet at this
    // point.
    if (twin == this || twin->m_changing) {
        Log::Error(
            "GlobalForce on {0}: physSceneDupe {1} leads back to a force being changed; it is not updated",
            GetObject().Path(), twin->GetObject().Path());
        return;
    }
    m_changing = true;
    // Already clamped here: with bounds -5 and 5, a new value of 8 reaches the twin as 5.
    twin->currForce = currForce;
    twin->OnValueChanged();
    m_changing = false;
}

void GlobalForce::Describe(TypeBuilder<GlobalForce>& type) {
    type.Doc(
        "A level-wide force drawn between two vectors and kept within them; the drag-to-shoot launch adds "
        "it.");
    type.Field("minForce", &GlobalForce::minForce).Unit("N").Doc("Lowest force per axis.");
    type.Field("maxForce", &GlobalForce::maxForce).Unit("N").Doc("Highest force per axis.");
    type.Field("isLocalized", &GlobalForce::isLocalized)
        .Doc(
            "Acts only on bodies entering this object's trigger (true) or everywhere (false). Default "
            "false.");
    type.Field("targetTags", &GlobalForce::targetTags).Doc("Tags (exact) that the local trigger acts on.");
    type.Field("physSceneDupe", &GlobalForce::physSceneDupe)
        .Doc("The twin in the prediction world, given every clamped new force.");
    type.Field("currForce", &GlobalForce::currForce).Unit("N").Doc("The force in effect.");
    type.Operation("SetNewCurrForce", &GlobalForce::SetNewCurrForce);
    type.Operation("SetPhysSceneDupe", &GlobalForce::SetPhysSceneDupe);
}

}  // namespace ck
