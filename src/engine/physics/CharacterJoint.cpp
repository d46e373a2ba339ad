/*
 * Describes the character joint's axes and angle limits to the type system, on top of what Joint
 * describes.
 */
#include "casualkit/engine/physics/CharacterJoint.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
    type.Base<Joint>().Doc("A ball joint with twist and swing limits, for ragdoll limbs.");
    type.Field("axis", &CharacterJoint::axis).Doc("Twist axis in the object's space. Default (1, 0, 0).");
    type.Field("swingAxis", &CharacterJoint::swingAxis)
        .Doc("Swing axis in the object's space (made perpendicular to axis). Default (0, 1, 0).");
    // The twist limits are signed ends of one range, so neither has a fixed minimum: the defaults
    // run from -20 to 70, a span of 90 degrees.
    type.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Unit("°")
        .Doc("Lower end of the twist range about axis, degrees. Default -20.");
    type.Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Unit("°")
        .Doc("Upper end of the twist range about axis, degrees. Default 70.");
    // A swing limit is a size, not a signed angle, hence the range from 0.
    type.Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Unit("°")
        .Range(0, 180)
        .Doc("Largest swing about swingAxis, degrees. Default 40.");
    type.Field("swing2Limit", &CharacterJoint::swing2Limit)
        .Unit("°")
        .Range(0, 180)
        .Doc("Largest swing about the third axis, degrees. Default 40.");
}

}  // namespace ck
