#pragma once

#include <cstdint>

namespace ck {

/// Which list a waypoint mover follows: fixed world points, or the positions of scene objects.
enum class WaypointType : std::int32_t { VectorWaypoint = 0, TransformWaypoint = 1 };

}  // namespace ck
