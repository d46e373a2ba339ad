#pragma once

#include "casualkit/engine/physics/Joint.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// Keeps the distance between the two anchors between minDistance and maxDistance with a spring:
/// outside that range a force of spring × (excess distance) plus damper × (speed apart) pulls or
/// pushes the anchors back; inside it the joint does nothing. Its fields take effect at every step.
class SpringJoint : public Joint {
public:
    SpringJoint() : Joint(JointKind::Spring) {}

    /// Strength in newtons per metre of excess distance. Default 10.
    float spring = 10;
    /// Damping in newtons per m/s of the anchors' speed apart. Default 0.2.
    float damper = 0.2f;
    /// Shortest distance between the anchors without a push, in metres. Default 0.
    float minDistance = 0;
    /// Longest distance between the anchors without a pull, in metres. Default 0.
    float maxDistance = 0;

    static void Describe(TypeBuilder<SpringJoint>& type);
};

}  // namespace ck
