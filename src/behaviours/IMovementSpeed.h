#pragma once

#include "casualkit/engine/core/Math.h"

#include <string>

namespace ck {

/// How other behaviours change the speed of anything that moves by itself (the movers of this folder,
/// the control schemes, waypoint followers), without knowing which kind of mover it is. Speeds are
/// world units per second; a vector text is "x y z" (GameUtilities::StringToVector3: a number that
/// does not read counts as 0).
class IMovementSpeed {
public:
    virtual ~IMovementSpeed() = default;

    /// The speed in force becomes the vector in `newMoveSpeed`.
    virtual void AdjustMoveSpeed(const std::string& newMoveSpeed) = 0;
    /// The speed in force becomes `newMoveSpeed`.
    virtual void AdjustMoveSpeed(const Vec3& newMoveSpeed) = 0;
    /// Adds `delta` to the speed in force (within the mover's bounds, if it has any).
    virtual void IncrementMoveSpeed(const Vec3& delta) = 0;
};

}  // namespace ck
