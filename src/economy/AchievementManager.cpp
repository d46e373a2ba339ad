/*
 * Runs a day's quests from a save file and a database of tiered records. On start the saved state
 * is loaded, or a first set is drawn, and a passed deadline then replaces it with a new draw. Each
 * slot names its record by type and tier, and progress is kept per type, so one value counts
 * toward whichever tier the slot has reached. A claim only marks the record and its slot; the slot
 * moves on when the claim's wait is reported as over. Filling the slots also saves the state and
 * tells listeners.
 */
#include "casualkit/economy/AchievementManager.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/data/AchievementData.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ck {

// Loading comes first because DailyReset judges the loaded deadline. On a first run LoadProgress
// has just set the coming midnight, so DailyReset returns without drawing again.
void AchievementManager::OnStart() {
    BaseManager<AchievementManager>::OnStart();
    LoadProgress();
    DailyReset();
}

void AchievementManager::LoadProgress() {
    std::optional<AchievementSave> saved;
    if (SaveManager::HasFile(kSaveKey)) {
        saved = SaveManager::LoadFile<AchievementSave>(kSaveKey);
        if (!saved) {
            Log::Warning(
                "AchievementManager: the saved quests cannot be read; they are kept aside and new "
                "ones are drawn");
            // Has to precede FillActive below, which saves under this same key.
            SaveManager::KeepDamaged(kSaveKey);
        }
    }
    if (saved) {
        activeAchievements = std::move(saved->savedActives);
        completedAchievements = std::move(saved->savedCompleted);
        achievementProgress = std::move(saved->savedProgress);
        timedOutAchievements = std::move(saved->savedTimedOut);
        std::string why;
        if (const std::optional<WallClock::Setting> deadline = WallClock::Parse(saved->deadline, why)) {
            dailyDeadline = deadline->utc;
        } else {
            // Better a day's quests too few than quests that never end.
            Log::Warning("AchievementManager: the daily deadline cannot be read ({0}); it counts as passed",
                         why);
            dailyDeadline = WallClock::TimePoint{};
        }
        // activeTypes is not part of the save and stays empty here. FillActive reads it only when
        // there are no slots, and DailyReset draws it again before that.
        return;
    }
    // Set before FillActive, whose save writes this deadline.
    dailyDeadline = WallClock::NextLocalMidnight();
    AssignDailyTypes();
    FillActive();
}

// A deadline equal to the present instant already counts as passed.
void AchievementManager::DailyReset() {
    // One time base: the deadline is a UTC instant and so is the clock's now.
    if (dailyDeadline > Now()) {
        return;
    }
    Log::Error("DAILY RESET");
    // The slots must be empty before FillActive, or it would advance yesterday's slots instead of
    // making new ones.
    activeAchievements.clear();
    achievementProgress.clear();
    completedAchievements.clear();
    timedOutAchievements.clear();
    dailyDeadline = WallClock::NextLocalMidnight();
    AssignDailyTypes();
    FillActive();
}

// Collects each type once, however many tiers it has, then shuffles, so the first few entries are
// the day's random pick. Without records the list stays empty and FillActive makes no slots.
void AchievementManager::AssignDailyTypes() {
    activeTypes.clear();
    if (!achievementDB) {
        Log::Error("AchievementManager on {0}: AchievementDB is missing; there are no daily quests",
                   GetObject().Path());
        return;
    }
    if (achievementDB->data.empty()) {
        Log::Error("AchievementManager on {0}: AchievementDB has no achievements; there are no daily quests",
                   GetObject().Path());
    }
    for (const AchievementData& record : achievementDB->data) {
        if (std::find(activeTypes.begin(), activeTypes.end(), record.type) == activeTypes.end()) {
            activeTypes.push_back(record.type);
        }
    }
    GameUtilities::RandomizeList(activeTypes);
}

void AchievementManager::FillActive() {
    if (activeAchievements.empty()) {
        if (dailyActivesAllowed <= 0) {
            Log::Error("AchievementManager on {0}: dailyActivesAllowed is {1}; there are no daily quests",
                       GetObject().Path(), dailyActivesAllowed);
        }
        // The limit is raised to 0 before the cast, since a negative int would become a huge size.
        // With 3 allowed and 2 types, 2 slots are made.
        const std::size_t slots =
            std::min(static_cast<std::size_t>(std::max(dailyActivesAllowed, 0)), activeTypes.size());
        for (std::size_t i = 0; i < slots; ++i) {
            activeAchievements.push_back({1, activeTypes[i], {}});
        }
    } else {
        const std::size_t slots =
            std::min(static_cast<std::size_t>(std::max(dailyActivesAllowed, 0)), activeAchievements.size());
        for (std::size_t i = 0; i < slots; ++i) {
            // Raising the index changes the id, so a slot moves one tier per timeout: once
            // "distance1" has timed out the slot becomes "distance2", and a later call leaves it
            // there until that id is listed too.
            if (HasTimedOut(activeAchievements[i].GetTargetId())) {
                ++activeAchievements[i].index;
            }
        }
    }
    SaveProgress();
    OnFilled.Raise();
}

// The pointer goes into the vector, so use it before slots are added or cleared. It is null when
// no slot is at that tier now.
ActiveAchievementTime* AchievementManager::SlotOf(std::string_view id) {
    for (ActiveAchievementTime& slot : activeAchievements) {
        if (slot.GetTargetId() == id) {
            return &slot;
        }
    }
    return nullptr;
}

// The claim is recorded even when no slot holds the id; only the deadline needs one. Listeners run
// last and see both.
void AchievementManager::ClaimAchievement(const std::string& id, const std::string& deadline) {
    completedAchievements.push_back(id);
    if (ActiveAchievementTime* slot = SlotOf(id)) {
        slot->deadline = deadline;
    }
    OnClaimAchievement.Raise();
}

void AchievementManager::TimeOutAchievement(const std::string& id) {
    timedOutAchievements.push_back(id);
    // Done before FillActive, because afterwards the slot has its next tier's id and would not be
    // found by this one.
    if (ActiveAchievementTime* slot = SlotOf(id)) {
        slot->deadline.clear();
    }
    FillActive();
}

bool AchievementManager::HasCompleted(std::string_view id) const {
    return std::find(completedAchievements.begin(), completedAchievements.end(), id) !=
           completedAchievements.end();
}

bool AchievementManager::HasTimedOut(std::string_view id) const {
    return std::find(timedOutAchievements.begin(), timedOutAchievements.end(), id) !=
           timedOutAchievements.end();
}

const AchievementData* AchievementManager::FindRecord(std::string_view id) const {
    return achievementDB ? achievementDB->GetFile(id) : nullptr;
}

// Progress is compared after truncation: with a goal of 10, 9.9 reads as 9 and is not enough.
bool AchievementManager::CanComplete(std::string_view id) const {
    const AchievementData* record = FindRecord(id);
    return record != nullptr && GetAchievementProgress(record->type) >= record->goal;
}

bool AchievementManager::CompletedAllOfType(std::string_view type) const {
    const auto claimed =
        std::count_if(completedAchievements.begin(), completedAchievements.end(),
                      [type](const std::string& id) { return id.find(type) != std::string::npos; });
    // With no database or no records of the type this is 0, so the result is true.
    const auto records = achievementDB
                             ? std::count_if(achievementDB->data.begin(), achievementDB->data.end(),
                                             [type](const AchievementData& r) { return r.type == type; })
                             : 0;
    return claimed >= records;
}

bool AchievementManager::CanClaimAnAchievement() const {
    return std::any_of(
        activeAchievements.begin(), activeAchievements.end(), [this](const ActiveAchievementTime& slot) {
            const std::string id = slot.GetTargetId();
            // HasMatch goes first, so a slot past its type's last tier never reaches the lookup
            // that reports a missing id.
            return achievementDB && achievementDB->HasMatch(id) && CanComplete(id) && !HasCompleted(id);
        });
}

int AchievementManager::GetAchievementProgress(std::string_view type) const {
    for (const AchievementProgress& entry : achievementProgress) {
        if (entry.type == type) {
            // Truncated toward zero, within int (a float can hold far more).
            const float clamped = std::clamp(std::trunc(entry.progress), -2147483648.f, 2147483520.f);
            return std::isnan(clamped) ? 0 : static_cast<int>(clamped);
        }
    }
    return 0;
}

// Adds an entry at 0 for a type not seen today. The reference is valid only until another entry is
// added or the list is cleared.
AchievementProgress& AchievementManager::ProgressEntry(const std::string& type) {
    for (AchievementProgress& entry : achievementProgress) {
        if (entry.type == type) {
            return entry;
        }
    }
    return achievementProgress.emplace_back(AchievementProgress{type, 0});
}

// Replaces the value, while IncrementAchievementCount adds to it. Both change memory only; the
// file follows at the next SaveProgress.
void AchievementManager::LogAchievementParameter(const std::string& type, float newVal) {
    ProgressEntry(type).progress = newVal;
}

void AchievementManager::IncrementAchievementCount(const std::string& type, float delta) {
    ProgressEntry(type).progress += delta;
}

void AchievementManager::SaveProgress() {
    AchievementSave save;
    // LoadProgress takes the UTC instant from the parsed text, so a later change of time zone does
    // not move the deadline.
    save.deadline = WallClock::Format(dailyDeadline, WallClock::ZoneOffset());
    save.savedActives = activeAchievements;
    save.savedProgress = achievementProgress;
    save.savedCompleted = completedAchievements;
    save.savedTimedOut = timedOutAchievements;
    SaveManager::SaveData(save, kSaveKey);
}

// The day's state is not registered here; it reaches the file through AchievementSave.
void AchievementManager::Describe(TypeBuilder<AchievementManager>& type) {
    type.Doc("The daily quests, saved as \"achievement\"; reset at the next local midnight.");
    type.Field("achievementDB", &AchievementManager::achievementDB)
        .Doc("The quests and their tiers (an AchievementDatabase data file); ids are type plus tier.");
    type.Field("dailyActivesAllowed", &AchievementManager::dailyActivesAllowed)
        .Doc("Quest slots per day, each of a different type (no more than there are types). Default 3.");
    type.ClassEvent("OnClaimAchievement", OnClaimAchievement);
    type.ClassEvent("OnFilled", OnFilled);
}

}  // namespace ck
