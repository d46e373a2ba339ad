#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/platform/AdService.h"
#include "casualkit/platform/WallClock.h"

#include <string>

namespace ck {

class AchievementData;
class AnimatorController;
class Button;
class Image;
class Text;

/// One quest row of the quest panel: the record's description, reward and progress, a claim
/// button while it can be claimed, and after a claim a ten-minute wait ("Next quest in 09:59")
/// after which the slot moves on to the next tier. The wait is read from the wall clock, so it goes
/// on while the app is closed.
///
/// The wait can be cut short by a rewarded ad (AdSkip, the skip button): an ad this row asked for
/// that is watched to the end ends the wait; a skipped or failed one leaves it running.
///
/// A row claims once: ClaimReward does nothing for a record already claimed, while the wait runs,
/// or before the day's progress has reached the goal.
class AchievementDisplay : public Component {
public:
    /// Seconds between a claim and the slot's next tier.
    static constexpr int kWaitSeconds = 10 * 60;

    // Designer fields: documented in Describe (AchievementDisplay.cpp).
    Ref<AnimatorController> animController;
    Ref<Text> achievementDesc;
    Ref<Text> rewardValText;
    Ref<Text> progressText;
    Ref<Text> timerText;
    Ref<Image> progressFill;
    Ref<Button> claimDisplay;
    Ref<Button> skipButton;
    Ref<SceneObject> claimedDisplay;
    Ref<SceneObject> inProgressDisplay;
    /// The record shown (one of the manager's database).
    const AchievementData* currData = nullptr;
    Ref<AchievementManager> aManager;
    Ref<AchievmentLog> aLog;
    /// When the post-claim wait ends (UTC).
    WallClock::TimePoint refreshTime{};
    /// A post-claim wait runs.
    bool isCounting = false;
    /// This row asked for the rewarded ad now showing.
    bool requestedAd = false;

    const std::string& AchievementId() const;
    const std::string& AchievementType() const;

    /// Shows `newData` for the log `newLog`; a non-empty `deadline` (as the wall clock writes dates)
    /// is a wait still running from an earlier claim. An unreadable one counts as passed, with a
    /// warning.
    void Initialize(const AchievementData& newData, AchievmentLog& newLog, const std::string& deadline);
    /// Shows another record (the slot moved on).
    void UpdateData(const AchievementData& newData);
    /// Shows every part of the row for the current state.
    void UpdateDisplay();
    /// Shows the texts and the progress bar.
    void UpdateText();
    /// Once no wait runs: plays "aRefreshClaim" when the record can be claimed, else "aRefresh", and
    /// shows the row again.
    void Refresh();
    /// Pays the reward, counts an "achieve", and starts the wait.
    void ClaimReward();
    /// Asks for a rewarded ad that ends the running wait (cooldown ignored). Nothing while no wait
    /// runs or while this row's ad is still showing, so two taps ask for one ad.
    void AdSkip();
    /// Seconds until the wait ends; negative once it has.
    double GetTimeRemaining() const;

    static void Describe(TypeBuilder<AchievementDisplay>& type);

protected:
    void OnTick() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The end of a rewarded ad: ends the wait for a finished ad of this row's own asking.
    void OnAdFinish(AdResult result, ObjectId requester);
    AchievementManager* Manager() const;
    void ShowTimer(double remaining);

    ScopedConnection m_adFinished;  // while enabled
    std::string m_reportedGoal;     // the record whose goal of 0 was reported, so it is said once
};

}  // namespace ck
