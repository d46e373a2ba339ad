#pragma once

#include "casualkit/engine/data/ActionList.h"

#include <cstdint>

namespace ck {

class AiController;

/// The states of an agent's machine. Wander and Die have no behaviour of their own: an agent in
/// them holds its place, as in Idle.
enum class AiState : std::int32_t { Idle = 0, Wander = 1, Follow = 2, Flee = 3, Attack = 4, Die = 5 };

/// Which feeler ray of a following agent saw an obstacle.
enum class AiAvoidState : std::int32_t { None = 0, Left = 1, Right = 2 };

/// What a coordinator's objective asks of the agents.
enum class AiObjectiveType : std::int32_t { None = 0, Save = 1, Elimination = 2, ScoreElimination = 3 };

/// Designer-wired actions with a count (the coordinator's agent counts).
using AiEvent = ActionList<int>;
/// Designer-wired actions with an agent (a stimulus that an agent overlapped).
using AiControllerEvent = ActionList<AiController*>;

}  // namespace ck
