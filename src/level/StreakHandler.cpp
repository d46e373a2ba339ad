/*
 * Matches each streak reported by ScoreManager against a designer-filled list of rows and runs the
 * actions of the matching one. It listens from OnEnable to OnDisable, and keeps no record of which
 * rows have fired.
 */
#include "casualkit/level/StreakHandler.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/ScoreManager.h"

namespace ck {

void StreakHandler::OnEnable() {
    m_updatedStreak = ScoreManager::UpdatedStreak.Connect(this, &StreakHandler::OnStreakUpdated);
}

void StreakHandler::OnDisable() {
    m_updatedStreak.Release();
}

void StreakHandler::OnStreakUpdated(int newStreak) {
    for (const StreakEvent& row : streakEvents) {
        // The test is equality, not a threshold: with rows for 3 and 5, a jump from 2 to 4 fires
        // nothing. A row fires again whenever its value is reported again.
        if (row.streakCountTrigger == newStreak) {
            row.TriggerEvent();
            return;
        }
    }
}

void StreakEvent::Describe(TypeBuilder<StreakEvent>& type) {
    type.Doc("What fires when the streak reaches one value.");
    type.Field("streakCountTrigger", &StreakEvent::streakCountTrigger)
        .Doc("The streak value that fires this row. Default 0.");
    type.Field("onStreakReached", &StreakEvent::onStreakReached)
        .Doc("Run when the streak reaches the value.");
}

void StreakHandler::Describe(TypeBuilder<StreakHandler>& type) {
    type.Doc(
        "Fires designer-wired events when the score manager's streak reaches chosen values; only the first "
        "row with the new value fires.");
    type.Field("streakEvents", &StreakHandler::streakEvents)
        .Doc("The rows, walked in list order on every streak change. Default empty.");
    type.Operation("OnStreakUpdated", &StreakHandler::OnStreakUpdated,
                   "Fires the first row whose value equals the given streak.");
}

}  // namespace ck
