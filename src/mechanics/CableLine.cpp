/*
 * Builds a spring joint on a target from its distance to a fixed point, then optionally spawns a
 * line to show the cable. Both checks come before anything is added, so a refused call leaves the
 * target as it was. The joint is complete before the line is made, and does not depend on it.
 */
#include "casualkit/mechanics/CableLine.h"

#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SpringJoint.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/mechanics/LineRendererHandler.h"
#include "casualkit/platform/Log.h"

namespace ck {

void CableLine::AttachCable(SceneObject* targetObject) {
    Transform* origin = originPoint.Get();
    if (origin == nullptr) {
        Log::Error("CableLine on {0}: originPoint is not set; no cable is attached", GetObject().Path());
        return;
    }
    if (targetObject == nullptr || targetObject->GetComponent<RigidBody>() == nullptr) {
        Log::Error("CableLine on {0}: AttachCable needs a target with a RigidBody, not {1}",
                   GetObject().Path(), targetObject != nullptr ? targetObject->Name() : "nothing");
        return;
    }
    // Read once per attach: the joint keeps this position even if originPoint moves later.
    const Vec3 fixedPoint = origin->Position();
    const float distance = glm::length(targetObject->GetTransform().Position() - fixedPoint);
    auto& joint = targetObject->AddComponent<SpringJoint>();
    // No connected body: the connected anchor is the fixed point in world space.
    joint.autoConfigureConnectedAnchor = false;
    // Automatic configuration is switched off first, so that this anchor is kept instead of a
    // computed one.
    joint.connectedAnchor = fixedPoint;
    // Both limits scale with the attach distance. At 10 units the default coefficients give a
    // maximum of 8 and a minimum of 7, so the target starts 2 units beyond the slack range.
    joint.maxDistance = distance * maxDistanceCoefficient;
    joint.minDistance = distance * minDistanceCoefficient;
    joint.spring = springPower;
    joint.damper = springDamper;
    joint.massScale = springMassScale;
    // Holds the newest joint; joints made by earlier calls stay on their targets.
    currSpringJoint = joint;
    if (!lineRenderTemplate) {
        return;
    }
    // The line is parented to the target, while its handler gets the origin's Transform rather
    // than the position captured above.
    if (SceneObject* line = Instantiate(lineRenderTemplate, &targetObject->GetTransform())) {
        if (auto* handler = line->GetComponent<LineRendererHandler>()) {
            handler->SetTargetPoint(origin);
        }
    }
}

void CableLine::Describe(TypeBuilder<CableLine>& type) {
    type.Doc("Ties objects to a fixed point with a spring cable drawn as a line.");
    type.Field("originPoint", &CableLine::originPoint).Doc("The cable's fixed end.");
    type.Field("lineRenderTemplate", &CableLine::lineRenderTemplate)
        .Doc("Line made under the target, carrying a LineRendererHandler pointed at originPoint; optional.");
    type.Field("maxDistanceCoefficient", &CableLine::maxDistanceCoefficient)
        .Doc("Longest slack length as a share of the attach distance. Default 0.8.");
    type.Field("minDistanceCoefficient", &CableLine::minDistanceCoefficient)
        .Doc("Shortest slack length as a share of the attach distance. Default 0.7.");
    type.Field("springPower", &CableLine::springPower).Doc("Spring strength. Default 10.");
    type.Field("springDamper", &CableLine::springDamper).Doc("Spring damping. Default 10.");
    type.Field("springMassScale", &CableLine::springMassScale).Doc("Mass scale of the joint. Default 1.");
    type.Field("currSpringJoint", &CableLine::currSpringJoint).Doc("The joint made by the last attach.");
    type.Operation("AttachCable", &CableLine::AttachCable);
}

}  // namespace ck
