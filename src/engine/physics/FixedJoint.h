#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Joint.h"

namespace ck {

/// Locks the body to the connected body (or to the world) as they are placed when the joint is built.
class FixedJoint : public Joint {
public:
    FixedJoint() : Joint(JointKind::Fixed) {}

    static void Describe(TypeBuilder<FixedJoint>& type);
};

}  // namespace ck
