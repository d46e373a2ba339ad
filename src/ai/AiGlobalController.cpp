/*
 * Keeps the count of live agents and turns changes to it into designer events. OnCreate sets the
 * starting figures and the requirement taken from the current level rating; AiSpawned and AiDied
 * then move currAlive, and AiDied alone judges the objective. The killed count is derived as
 * startingAlive minus currAlive, so no separate tally is kept. The waypoint lookups are
 * independent of the counting and hand out the coordinator's own lists.
 */
#include "casualkit/ai/AiGlobalController.h"

#include "casualkit/ai/AiController.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void AiGlobalController::OnCreate() {
    if (autoSortWaypoints) {
        const Vec3 own = GetTransform().Position();
        for (AiWaypointSet& set : wayPointSet) {
            set.SortWaypointByDistance(own);
        }
    }
    // Agents of a scene being loaded may not be switched on yet: an enabled agent on an active
    // object counts.
    const std::vector<AiController*> agents = GetEngine().FindAllOfType<AiController>();
    // Both counts start equal, so GetKilledCount starts at 0.
    startingAlive = currAlive = static_cast<int>(std::count_if(
        agents.begin(), agents.end(), [](const AiController* agent) { return agent->IsEnabled(); }));
    if (LevelManager* levels = LevelManager::Instance()) {
        const LevelRating* rating = levels->CurrRatingReq();
        if (rating != nullptr && !rating->ScoreReqs().empty()) {
            // Only the first requirement is used; AiDied reads it as a kill goal or a survival
            // minimum, depending on currObjective.
            targetAlive = rating->ScoreReqs().front();
        } else {
            Log::Error("AIGlobal: {0} finds no score requirement for its objective; it counts 0", Name());
            targetAlive = 0;
        }
    } else {
        Log::Error("AIGlobal: LevelManager not found! Switching to Elimination mode");
        // Replaces whatever objective was set, None included. Elimination is judged from currAlive
        // alone, so it works without a targetAlive.
        currObjective = AiObjectiveType::Elimination;
    }
    // Raised last, so the actions see the counts, target and objective already settled.
    onAiCounted.Invoke(currAlive);
}

void AiGlobalController::AiSpawned() {
    ++currAlive;
    // A maximum of 0 or less turns the event off. At or above the maximum every arrival raises it:
    // with 5, the fifth live agent and the sixth both do.
    if (aiMaxCount > 0 && currAlive >= aiMaxCount) {
        onReachedMax.Invoke();
    }
}

void AiGlobalController::AiDied() {
    const LevelManager* levels = LevelManager::Instance();
    // Leaves currAlive untouched for deaths outside a running game, such as agents destroyed
    // during shutdown. The null test comes before GameStarted(), which is called through the
    // pointer.
    if (LevelManager::IsShuttingDown() || levels == nullptr || !levels->GameStarted()) {
        return;
    }
    --currAlive;
    onAiDied.Invoke(currAlive);
    if (currAlive <= aiMinCount) {
        onReachedMin.Invoke();
    }
    switch (currObjective) {
        case AiObjectiveType::ScoreElimination:
            // Starting with 10 agents and a target of 3, the third death leaves 7, and 10 - 7 = 3
            // wins.
            if (GetKilledCount() >= targetAlive) {
                onWin.Invoke();
            }
            break;
        case AiObjectiveType::Elimination:
            if (currAlive <= 0) {
                onWin.Invoke();
            }
            break;
        case AiObjectiveType::Save:
            // Strictly fewer: with a target of 3, a death leaving 3 does not lose and one leaving
            // 2 does.
            if (currAlive < targetAlive) {
                onLose.Invoke();
            }
            break;
        case AiObjectiveType::None:
            break;
    }
}

const std::vector<Ref<Transform>>* AiGlobalController::FindWaypointSet(int index) const {
    if (index < 0 || index >= static_cast<int>(wayPointSet.size())) {
        return nullptr;
    }
    // Points into wayPointSet, so the pointer is valid only until that vector is resized or
    // replaced.
    return &wayPointSet[static_cast<std::size_t>(index)].waypoints;
}

const std::vector<Ref<Transform>>& AiGlobalController::GetWaypointSet(int index) const {
    // Static so that the returned reference outlives the call.
    static const std::vector<Ref<Transform>> kNone;
    if (const std::vector<Ref<Transform>>* set = FindWaypointSet(index)) {
        return *set;
    }
    Log::Error("AIGlobal: {0} has no waypoint set {1}", Name(), index);
    return kNone;
}

void AiGlobalController::Describe(TypeBuilder<AiGlobalController>& type) {
    type.Doc("The level's AI coordinator: agent counts, the AI objective and the waypoint sets.");
    type.Field("aiMaxCount", &AiGlobalController::aiMaxCount)
        .Min(0)
        .Doc("When above 0, reaching this many live agents runs onReachedMax. Default 0.");
    type.Field("aiMinCount", &AiGlobalController::aiMinCount)
        .Doc("Falling to this many live agents or fewer runs onReachedMin. Default 0.");
    type.Field("onLose", &AiGlobalController::onLose)
        .Doc("Runs at each death that breaks a Save objective (fewer alive than the level's requirement).");
    type.Field("onWin", &AiGlobalController::onWin)
        .Doc("Runs at each death that meets an Elimination or ScoreElimination objective.");
    type.Field("onReachedMax", &AiGlobalController::onReachedMax)
        .Doc("Runs when an arrival reaches aiMaxCount.");
    type.Field("onReachedMin", &AiGlobalController::onReachedMin)
        .Doc("Runs when a death leaves aiMinCount agents or fewer.");
    type.Field("onAiCounted", &AiGlobalController::onAiCounted)
        .Doc("Runs once when the coordinator is made, with the number of agents in the scene.");
    type.Field("onAiDied", &AiGlobalController::onAiDied)
        .Doc("Runs at each counted death with the live count.");
    type.Field("currObjective", &AiGlobalController::currObjective)
        .Doc(
            "None; Save (lose when fewer agents live than the level's first score requirement); "
            "Elimination (win when none is left); ScoreElimination (win when as many as that requirement "
            "have died). Without a level manager it becomes Elimination. Default None.");
    type.Field("autoSortWaypoints", &AiGlobalController::autoSortWaypoints)
        .Doc("Orders every waypoint set farthest from the coordinator first when it is made. Default off.");
    type.Field("wayPointSet", &AiGlobalController::wayPointSet).Doc("The waypoint sets, numbered from 0.");
    type.Operation("AiSpawned", &AiGlobalController::AiSpawned);
    type.Operation("AiDied", &AiGlobalController::AiDied);
}

}  // namespace ck
