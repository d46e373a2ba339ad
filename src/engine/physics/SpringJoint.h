#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Joint.h"

namespace ck {

/// Keeps the distance between the two anchors between minDistance and maxDistance with a spring:
/// outside that range a force of spring × (excess distance) plus damper × (speed apart) pulls or
/// pushes the anchors back; inside it the joint does nothing. Its fields take effect at every step.
class SpringJoint : public Joint {
public:
    SpringJoint() : Joint(JointKind::Spring) {}

    // Designer fields: documented in Describe (SpringJoint.cpp).
    float spring = 10;
    float damper = 0.2f;
    float minDistance = 0;
    float maxDistance = 0;

    static void Describe(TypeBuilder<SpringJoint>& type);
};

}  // namespace ck
