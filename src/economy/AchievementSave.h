#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace ck {

/// One of the day's quest slots: a quest type and its current tier.
struct ActiveAchievementTime {
    // Designer fields: documented in Describe (AchievementSave.cpp).
    int index = 1;
    std::string type;
    std::string deadline;

    /// The id of the slot's current record: the type followed by the tier ("distance2").
    std::string GetTargetId() const { return type + std::to_string(index); }

    static void Describe(TypeBuilder<ActiveAchievementTime>& type);
};

/// The day's progress of one quest type.
struct AchievementProgress {
    // Designer fields: documented in Describe (AchievementSave.cpp).
    std::string type;
    float progress = 0;

    static void Describe(TypeBuilder<AchievementProgress>& type);
};

/// The daily quests as the save file "achievement" keeps them; its field names are the keys of the
/// file's JSON object.
struct AchievementSave {
    // Designer fields: documented in Describe (AchievementSave.cpp).
    std::string deadline;
    std::vector<ActiveAchievementTime> savedActives;
    std::vector<AchievementProgress> savedProgress;
    std::vector<std::string> savedCompleted;
    std::vector<std::string> savedTimedOut;

    static void Describe(TypeBuilder<AchievementSave>& type);
};

}  // namespace ck
