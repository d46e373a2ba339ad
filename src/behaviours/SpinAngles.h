#pragma once

#include "casualkit/engine/core/Math.h"

namespace ck {

class Transform;

/// Euler angles that a spin adds to tick after tick. Angles read back from a rotation are one of
/// several equal sets (an X angle past 90 reads as 180 - x with Y and Z turned half round), so adding
/// a rate to what is read back would turn an X spin round at 90 degrees. The spin keeps the angles it
/// wrote and reads the transform again only when something else has turned the object meanwhile.
class SpinAngles {
public:
    /// Adds `delta` degrees to the local (`local`) or world angles of `transform` and writes them.
    void Advance(Transform& transform, bool local, const Vec3& delta);

private:
    Vec3 m_angles{0};
    Quat m_written{0, 0, 0, 0};  // no rotation is the zero quaternion, so the first tick reads
};

}  // namespace ck
