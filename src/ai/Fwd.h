#pragma once

// Forward declarations of the AI agents, their coordination and sensing, for headers of other game
// folders.

namespace ck {

class TypeRegistry;
class AiStats;
class AiFSMState;
class AiController;
class AiStimulus;
class AiUtility;
class AiAttackState;
class AiFollowState;
class AiGlobalController;
class AiWaypointSet;
class ProximityWaypoint;
class LineOfSight;
class RaycastHandler;

/// Registers the AI folder's components, records and enumerations with the data layer.
void RegisterAiTypes(TypeRegistry& registry);

}  // namespace ck
