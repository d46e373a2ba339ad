#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace ck {

namespace physics {
struct Access;
struct JointState;
}  // namespace physics

/// The kinds of joint.
enum class JointKind : std::int32_t { Spring = 0, Character = 1, Fixed = 2 };

/// Base of the joints. A joint ties the RigidBody on its own object to `connectedBody`, or to a fixed
/// point in the world when that is empty. It is built at the next step after it is enabled (so that
/// fields set right after AddComponent count) and removed when it is disabled or destroyed; it waits
/// while either body is out of the world.
class Joint : public Component {
public:
    // Designer fields: documented in Describe (internal/Joint.cpp).
    Ref<RigidBody> connectedBody;
    Vec3 anchor{0};
    Vec3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    float massScale = 1;
    float connectedMassScale = 1;

    JointKind Kind() const { return m_kind; }
    /// True while the joint acts.
    bool IsActive() const;

    static void Describe(TypeBuilder<Joint>& type);

    ~Joint() override;

protected:
    explicit Joint(JointKind kind) : m_kind(kind) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend struct physics::Access;

    // Where the joint holds, in each object's own frame (unscaled). Set when the joint is first built
    // and kept while it stays enabled, so that rebuilding a body (its shape changed) keeps the joint.
    struct Frames {
        Vec3 positionA;
        Quat rotationA;
        Vec3 positionB;
        Quat rotationB;
    };

    physics::JointState* m_state = nullptr;
    std::optional<Frames> m_frames;
    JointKind m_kind;
    bool m_queued = false;
};

}  // namespace ck
