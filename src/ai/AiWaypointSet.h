#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Transform.h"

#include <vector>

namespace ck {

/// One route of waypoints that following agents walk, in order.
class AiWaypointSet {
public:
    // Designer fields: documented in Describe (AiWaypointSet.cpp).
    std::vector<Ref<Transform>> waypoints;

    const std::vector<Ref<Transform>>& Waypoints() const { return waypoints; }
    /// Orders the waypoints farthest from `sourcePosition` first; destroyed ones go last.
    void SortWaypointByDistance(const Vec3& sourcePosition);

    static void Describe(TypeBuilder<AiWaypointSet>& type);
};

}  // namespace ck
