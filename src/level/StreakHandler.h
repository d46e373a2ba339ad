#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// The designer-wired reaction to one streak value.
using StreakTrigger = ActionList<>;

/// One row of a streak handler: the streak value and what fires when the streak reaches it.
class StreakEvent {
public:
    // Designer fields: documented in Describe (StreakHandler.cpp).
    int streakCountTrigger = 0;
    StreakTrigger onStreakReached;

    int StreakCountTrigger() const { return streakCountTrigger; }
    /// Runs onStreakReached.
    void TriggerEvent() const { onStreakReached.Invoke(); }

    static void Describe(TypeBuilder<StreakEvent>& type);
};

/// Fires designer-wired events when the score manager's streak reaches chosen values: on each streak
/// change the first row (in list order) whose value equals the new streak fires, and no other.
class StreakHandler : public Component {
public:
    // Designer fields: documented in Describe (StreakHandler.cpp).
    std::vector<StreakEvent> streakEvents;

    /// Fires the first row whose streakCountTrigger equals `newStreak`.
    void OnStreakUpdated(int newStreak);

    static void Describe(TypeBuilder<StreakHandler>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // While enabled.
    ScopedConnection m_updatedStreak;
};

}  // namespace ck
