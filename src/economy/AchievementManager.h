#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/economy/AchievementSave.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/platform/WallClock.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class AchievementData;
class AchievementDatabase;

/// The daily quests: a few slots, each of a different quest type, that climb that type's tiers as
/// the player claims them; the day's progress per type; what was claimed and whose post-claim wait
/// has ended. All of it is saved as "achievement" and dropped at the daily deadline, the next local
/// midnight, when new types are drawn.
///
/// Time comes only from the wall clock. The deadline is one UTC instant (the local midnight after
/// the day began) and is compared with the wall clock's UTC instant, so a start between local and
/// UTC midnight, on either side of Greenwich, keeps the day's quests.
///
/// Tier ids are the type followed by the tier number: the records of type "distance" are
/// "distance1", "distance2", ...
class AchievementManager : public BaseManager<AchievementManager> {
public:
    static constexpr std::string_view kSaveKey = "achievement";

    // Designer fields: documented in Describe (AchievementManager.cpp).
    std::shared_ptr<AchievementDatabase> achievementDB;
    int dailyActivesAllowed = 3;
    /// The day's quest slots.
    std::vector<ActiveAchievementTime> activeAchievements;
    /// One entry per type that has progress today.
    std::vector<AchievementProgress> achievementProgress;
    /// Ids of claimed records.
    std::vector<std::string> completedAchievements;
    /// Ids of records whose post-claim wait has ended.
    std::vector<std::string> timedOutAchievements;
    /// When the day's quests expire (UTC).
    WallClock::TimePoint dailyDeadline{};
    /// The day's order of quest types.
    std::vector<std::string> activeTypes;

    /// Raised after a claim.
    static inline ManagerEvent<> OnClaimAchievement{"AchievementManager.OnClaimAchievement"};
    /// Raised after the slots were filled or moved on.
    static inline ManagerEvent<> OnFilled{"AchievementManager.OnFilled"};

    const std::shared_ptr<AchievementDatabase>& AchievementDB() const { return achievementDB; }
    const std::vector<ActiveAchievementTime>& ActiveAchievements() const { return activeAchievements; }
    /// The current UTC instant.
    static WallClock::TimePoint Now() { return WallClock::Now(); }

    /// Drops the day's state and draws new types once the daily deadline has passed.
    void DailyReset();
    /// Makes the day's slots when there are none, else moves each timed-out slot to its next tier;
    /// then saves and raises OnFilled.
    void FillActive();
    /// Records the claim of `id` and the end of its wait (`deadline`, as the wall clock writes dates);
    /// raises OnClaimAchievement.
    void ClaimAchievement(const std::string& id, const std::string& deadline);
    /// The wait after the claim of `id` has ended: its slot moves on (FillActive).
    void TimeOutAchievement(const std::string& id);
    bool HasCompleted(std::string_view id) const;
    bool HasTimedOut(std::string_view id) const;
    /// Whether the record exists and today's progress of its type has reached its goal.
    bool CanComplete(std::string_view id) const;
    /// Whether at least as many claimed ids contain `type` as there are records of that type.
    bool CompletedAllOfType(std::string_view type) const;
    /// Whether some slot's current record can be completed and has not been claimed.
    bool CanClaimAnAchievement() const;
    /// Today's progress of `type`, truncated toward zero; 0 without any.
    int GetAchievementProgress(std::string_view type) const;
    /// Sets today's progress of `type`.
    void LogAchievementParameter(const std::string& type, float newVal);
    /// Adds `delta` to today's progress of `type`.
    void IncrementAchievementCount(const std::string& type, float delta);
    /// Writes the state as "achievement".
    void SaveProgress();
    /// The record of that id; null (with the database's "Cannot find {0}") when there is none.
    const AchievementData* FindRecord(std::string_view id) const;

    static void Describe(TypeBuilder<AchievementManager>& type);

protected:
    void OnStart() override;

private:
    void LoadProgress();
    void AssignDailyTypes();
    AchievementProgress& ProgressEntry(const std::string& type);
    ActiveAchievementTime* SlotOf(std::string_view id);
};

}  // namespace ck
