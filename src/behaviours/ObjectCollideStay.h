#pragma once

#include "casualkit/behaviours/CollisionTrigger.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

class Collider;

/// Fires its rows for a collider that is inside this trigger volume 2 seconds after it entered. Each
/// enter of a collider whose tag some row carries starts its own wait; only the end of the wait is
/// looked at, so a collider that left and came back in time still counts.
class ObjectCollideStay : public Component {
public:
    // Designer fields: documented in Describe (ObjectCollideStay.cpp).
    std::vector<CollisionTrigger> onStayReached;
    std::vector<Ref<Collider>> stayed;

    /// Seconds a collider must be inside.
    static constexpr float kStayTime = 2;

    static void Describe(TypeBuilder<ObjectCollideStay>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool AnyRowMatches(const Collider& other) const;
    Routine StayCR(Ref<Collider> other);
};

}  // namespace ck
