#pragma once

#include "casualkit/engine/physics/Joint.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// A ball joint with limits, for ragdoll limbs: the body twists about `axis` between the twist limits
/// and swings away from it by at most swing1Limit about `swingAxis` and swing2Limit about the third
/// axis. Angles in degrees, measured from the pose when the joint is built; limits are read then.
class CharacterJoint : public Joint {
public:
    CharacterJoint() : Joint(JointKind::Character) {}

    /// Twist axis in the object's space. Default (1, 0, 0).
    Vec3 axis{1, 0, 0};
    /// Swing axis in the object's space (made perpendicular to `axis`). Default (0, 1, 0).
    Vec3 swingAxis{0, 1, 0};
    /// Twist range about `axis`, degrees. Defaults -20 and 70.
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    /// Largest swing about `swingAxis`, degrees. Default 40.
    float swing1Limit = 40;
    /// Largest swing about the third axis, degrees. Default 40.
    float swing2Limit = 40;

    static void Describe(TypeBuilder<CharacterJoint>& type);
};

}  // namespace ck
