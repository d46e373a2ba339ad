#pragma once

#include "casualkit/ai/AiState.h"
#include "casualkit/ai/AiWaypointSet.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// The AI coordinator of a level (at most one): counts the live agents, decides the level's AI
/// objective (keep them alive, eliminate them all, or eliminate the number the level's first score
/// requirement gives), raises the designer-wired win, lose and threshold events, and owns the
/// waypoint sets that following agents walk. Deaths count only while a game is in progress; each
/// qualifying death raises its event again.
class AiGlobalController : public Component {
public:
    // Designer fields: documented in Describe (AiGlobalController.cpp).
    int aiMaxCount = 0;
    int aiMinCount = 0;
    ActionList<> onLose;
    ActionList<> onWin;
    ActionList<> onReachedMax;
    ActionList<> onReachedMin;
    AiEvent onAiCounted;
    AiEvent onAiDied;
    AiObjectiveType currObjective = AiObjectiveType::None;
    bool autoSortWaypoints = false;
    std::vector<AiWaypointSet> wayPointSet;

    // Runtime counts.
    int targetAlive = 0;
    int startingAlive = 0;
    int currAlive = 0;

    const std::vector<AiWaypointSet>& WaypointSet() const { return wayPointSet; }

    /// An agent joined.
    void AiSpawned();
    /// An agent left (agents call it when they are destroyed).
    void AiDied();
    /// The waypoints of set `index`; an empty list (and an error) when there is no such set.
    const std::vector<Ref<Transform>>& GetWaypointSet(int index) const;
    /// The waypoints of set `index`, or null when there is no such set.
    const std::vector<Ref<Transform>>* FindWaypointSet(int index) const;

    static void Describe(TypeBuilder<AiGlobalController>& type);

protected:
    void OnCreate() override;

private:
    int GetKilledCount() const { return startingAlive - currAlive; }
};

}  // namespace ck
