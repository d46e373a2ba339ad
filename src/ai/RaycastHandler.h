#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/level/IdEvents.h"

#include <cstdint>
#include <vector>

namespace ck {

/// The object axis a feeler ray follows.
enum class RayDirection : std::int32_t { Forward = 0, Back = 1, Left = 2, Right = 3, Up = 4, Down = 5 };

/// A feeler ray in one of the object's axes (as they were when it was made): every physics tick,
/// when something crosses it whose tag has a row in `events`, that row's actions run and the ray
/// rests for `triggerCooldown` seconds. A hit with no row changes nothing.
class RaycastHandler : public Component {
public:
    // Designer fields: documented in Describe (RaycastHandler.cpp).
    float raycastRange = 10;
    Vec3 offset{0};
    float triggerCooldown = 0;
    RayDirection rayDirection = RayDirection::Forward;
    std::vector<IdEvents> events;

    /// The ray's direction, fixed when the component was made.
    const Vec3& RaycastDir() const { return raycastDir; }
    /// The end of the ray in the object's own axes (for a debug line).
    const Vec3& RaycastEnd() const { return raycastEnd; }
    bool CanTrigger() const { return canTrigger; }

    static void Describe(TypeBuilder<RaycastHandler>& type);

protected:
    void OnCreate() override;
    /// A cooldown cut short by deactivating the object reopens the ray.
    void OnEnable() override;
    void OnPhysicsTick() override;

private:
    Routine CooldownCR();

    RoutineId m_cooldown = 0;
    Vec3 raycastEnd{0};
    Vec3 raycastDir{0, 0, 1};
    bool canTrigger = true;
};

}  // namespace ck
