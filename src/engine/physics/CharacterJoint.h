#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Joint.h"

namespace ck {

/// A ball joint with limits, for ragdoll limbs: the body twists about `axis` between the twist limits
/// and swings away from it by at most swing1Limit about `swingAxis` and swing2Limit about the third
/// axis. Angles in degrees, measured from the pose when the joint is built; limits are read then.
class CharacterJoint : public Joint {
public:
    CharacterJoint() : Joint(JointKind::Character) {}

    // Designer fields: documented in Describe (CharacterJoint.cpp).
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;

    static void Describe(TypeBuilder<CharacterJoint>& type);
};

}  // namespace ck
