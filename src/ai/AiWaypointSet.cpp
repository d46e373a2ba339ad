/*
 * Reorders a route's waypoints by distance and describes the route to the data layer.
 */
#include "casualkit/ai/AiWaypointSet.h"

#include "casualkit/engine/data/TypeBuilder.h"

#include <algorithm>

namespace ck {

void AiWaypointSet::SortWaypointByDistance(const Vec3& sourcePosition) {
    const auto distance = [&sourcePosition](const Ref<Transform>& waypoint) {
        const Transform* t = waypoint.Get();
        // Real distances are never negative, so in this descending order a destroyed waypoint
        // lands even behind one standing exactly at the source (0).
        return t != nullptr ? glm::distance(t->Position(), sourcePosition) : -1.f;
    };
    std::stable_sort(
        waypoints.begin(), waypoints.end(),
        [&](const Ref<Transform>& a, const Ref<Transform>& b) { return distance(a) > distance(b); });
}

void AiWaypointSet::Describe(TypeBuilder<AiWaypointSet>& type) {
    type.Doc("A route of waypoints for following AI agents.");
    type.Field("waypoints", &AiWaypointSet::waypoints).Doc("The waypoints, walked in this order.");
}

}  // namespace ck
