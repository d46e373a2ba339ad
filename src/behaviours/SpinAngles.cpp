/*
 * Adds a step to remembered Euler angles, first taking them again from the transform if its
 * rotation is not the one last written.
 */
#include "casualkit/behaviours/SpinAngles.h"

#include "casualkit/engine/scene/Transform.h"

namespace ck {

void SpinAngles::Advance(Transform& transform, bool local, const Vec3& delta) {
    const Quat current = local ? transform.LocalRotation() : transform.Rotation();
    if (current != m_written) {
        m_angles = local ? transform.LocalEulerAngles() : transform.EulerAngles();
    }
    m_angles += delta;
    if (local) {
        transform.SetLocalEulerAngles(m_angles);
        // Read back, not computed from m_angles, because the comparison on the next call is exact
        // and needs the value the transform itself reports.
        m_written = transform.LocalRotation();
    } else {
        transform.SetEulerAngles(m_angles);
        m_written = transform.Rotation();
    }
}

}  // namespace ck
