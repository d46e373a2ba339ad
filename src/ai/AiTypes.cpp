/*
 * Registers the AI enums and types with the type registry in a single call. Each enumerator is
 * paired with the text that names it, and each class is added by its type alone. The enum tables
 * are written by hand, so a new enumerator has no registered name until it is added here.
 */
#include "casualkit/ai/AiAttackState.h"
#include "casualkit/ai/AiController.h"
#include "casualkit/ai/AiFSMState.h"
#include "casualkit/ai/AiFollowState.h"
#include "casualkit/ai/AiGlobalController.h"
#include "casualkit/ai/AiState.h"
#include "casualkit/ai/AiStats.h"
#include "casualkit/ai/AiStimulus.h"
#include "casualkit/ai/AiUtility.h"
#include "casualkit/ai/Fwd.h"
#include "casualkit/ai/LineOfSight.h"
#include "casualkit/ai/ProximityWaypoint.h"
#include "casualkit/ai/RaycastHandler.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterAiTypes(TypeRegistry& registry) {
    // These entries match the values 0 to 5 in AiState.h. A state added there needs a line here,
    // and one numbered above Die also needs the range check in
    // AiStimulus::ChangeReactionState(int) widened.
    registry.Enum<AiState>("AiState", {{"Idle", AiState::Idle},
                                       {"Wander", AiState::Wander},
                                       {"Follow", AiState::Follow},
                                       {"Flee", AiState::Flee},
                                       {"Attack", AiState::Attack},
                                       {"Die", AiState::Die}});
    registry.Enum<AiAvoidState>(
        "AiAvoidState",
        {{"None", AiAvoidState::None}, {"Left", AiAvoidState::Left}, {"Right", AiAvoidState::Right}});
    registry.Enum<AiObjectiveType>("AiObjectiveType",
                                   {{"None", AiObjectiveType::None},
                                    {"Save", AiObjectiveType::Save},
                                    {"Elimination", AiObjectiveType::Elimination},
                                    {"ScoreElimination", AiObjectiveType::ScoreElimination}});
    registry.Enum<RayDirection>("RayDirection", {{"Forward", RayDirection::Forward},
                                                 {"Back", RayDirection::Back},
                                                 {"Left", RayDirection::Left},
                                                 {"Right", RayDirection::Right},
                                                 {"Up", RayDirection::Up},
                                                 {"Down", RayDirection::Down}});
    registry.Add<AiStats>();
    // AiFollowState, added further down, names this type as its base in Describe, so the two
    // registrations belong together.
    registry.Add<AiFSMState>();
    registry.Add<AiController>();
    registry.Add<AiStimulus>();
    registry.Add<AiUtility>();
    registry.Add<AiAttackState>();
    registry.Add<AiFollowState>();
    registry.Add<AiGlobalController>();
    registry.Add<ProximityWaypoint>();
    registry.Add<LineOfSight>();
    registry.Add<RaycastHandler>();
}

}  // namespace ck
