/*
 * Runs one quest row as a cycle around two shared values, isCounting and refreshTime. Initialize
 * binds a record and perhaps a wait already running; ClaimReward pays, sets a new deadline and
 * raises the flag; OnTick counts down, then lowers the flag and asks the manager to time the
 * record out. AdSkip and OnAdFinish shorten the wait by moving the deadline to the present.
 * UpdateDisplay decides which parts are visible and calls UpdateText for the words and the bar,
 * both asking the manager afresh for progress and claims.
 */
#include "casualkit/economy/AchievementDisplay.h"

#include "casualkit/data/AchievementData.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/economy/AchievmentLog.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/Text.h"
#include "casualkit/services/AdManager.h"
#include "casualkit/visuals/AnimatorController.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace ck {
namespace {

// The id and type accessors return references, so without a record they need a string that
// outlives the call; a temporary would dangle.
const std::string kNoId;

void SetActive(SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

const std::string& AchievementDisplay::AchievementId() const {
    return currData != nullptr ? currData->id : kNoId;
}

const std::string& AchievementDisplay::AchievementType() const {
    return currData != nullptr ? currData->type : kNoId;
}

// Prefers the manager stored by Initialize and otherwise looks up the current instance without
// storing it. The result can still be null, which is why callers test it.
AchievementManager* AchievementDisplay::Manager() const {
    if (AchievementManager* manager = aManager.Get()) {
        return manager;
    }
    return AchievementManager::Instance();
}

void AchievementDisplay::Initialize(const AchievementData& newData, AchievmentLog& newLog,
                                    const std::string& deadline) {
    // Only the address is kept, so the record must stay alive and in place until UpdateData or
    // another Initialize rebinds the row.
    currData = &newData;
    aManager = AchievementManager::Instance();
    aLog = &newLog;
    // Starting from the present means no time is left unless a readable deadline replaces this
    // value below.
    refreshTime = WallClock::Now();
    if (!deadline.empty()) {
        std::string why;
        if (const std::optional<WallClock::Setting> end = WallClock::Parse(deadline, why)) {
            refreshTime = end->utc;
        } else {
            // The wait is over rather than never ending: the next tick moves the slot on.
            Log::Warning(
                "AchievementDisplay on {0}: the wait of {1} cannot be read ({2}); it counts as passed",
                GetObject().Path(), newData.id, why);
        }
        // Set for an unreadable deadline too, because OnTick times the record out only while this
        // flag is up.
        isCounting = true;
    }
    UpdateDisplay();
}

// The texts are set before Refresh because Refresh returns early while time remains; the new
// record's words must appear even then. isCounting is left alone.
void AchievementDisplay::UpdateData(const AchievementData& newData) {
    currData = &newData;
    UpdateText();
    Refresh();
}

void AchievementDisplay::UpdateDisplay() {
    const AchievementManager* manager = Manager();
    if (currData == nullptr || manager == nullptr) {
        return;
    }
    UpdateText();
    const bool claimed = manager->HasCompleted(currData->id);
    if (Image* fill = progressFill.Get()) {
        if (Transform* parent = fill->GetTransform().Parent()) {
            parent->GetObject().SetActive(!claimed);
        }
    }
    if (Button* claim = claimDisplay.Get()) {
        // This tests the flag and not the clock, so the button stays hidden between the end of the
        // wait and the tick that handles it.
        claim->GetObject().SetActive(manager->CanComplete(currData->id) && !isCounting);
    }
    SetActive(claimedDisplay.Get(), claimed);
    SetActive(inProgressDisplay.Get(), !claimed);
    if (Text* timer = timerText.Get()) {
        timer->GetObject().SetActive(GetTimeRemaining() > 0);
    }
}

void AchievementDisplay::UpdateText() {
    const AchievementManager* manager = Manager();
    if (currData == nullptr || manager == nullptr) {
        return;
    }
    // Progress is counted per type while the goal belongs to the record, so records of one type
    // share a single count.
    const int progress = manager->GetAchievementProgress(currData->type);
    const int goal = currData->goal;
    if (Text* reward = rewardValText.Get()) {
        reward->SetText(std::to_string(currData->reward));
    }
    if (Text* desc = achievementDesc.Get()) {
        desc->SetText(Format(currData->description, goal));
    }
    if (Image* fill = progressFill.Get()) {
        if (goal > 0) {
            // Both values are cast first because integer division would turn 9 of 10 into 0
            // instead of 0.9.
            fill->SetFillAmount(static_cast<float>(progress) / static_cast<float>(goal));
        } else {
            // A goal of 0 is met at once: a full bar, and the designer hears of it once.
            if (m_reportedGoal != currData->id) {
                // Only the last reported id is remembered. Repeated redraws of this record stay
                // quiet, while another record whose goal is 0 or negative gets its own error.
                m_reportedGoal = currData->id;
                Log::Error(
                    "AchievementDisplay on {0}: the achievement {1} has a goal of {2}; its bar shows full",
                    GetObject().Path(), currData->id, goal);
            }
            fill->SetFillAmount(1);
        }
    }
    if (Text* text = progressText.Get()) {
        text->SetText(std::to_string(progress) + "/" + std::to_string(goal));
    }
}

void AchievementDisplay::Refresh() {
    // Asks the clock and not isCounting, so a wait that has just run out no longer holds the row
    // back.
    if (GetTimeRemaining() > 0) {
        return;
    }
    const AchievementManager* manager = Manager();
    if (AnimatorController* anim = animController.Get(); anim != nullptr && manager != nullptr && currData) {
        anim->PlayAnimation(manager->CanComplete(currData->id) ? "aRefreshClaim" : "aRefresh");
    }
    // The whole row, not only its texts: the claimed marks and the claim button follow the new record.
    UpdateDisplay();
}

void AchievementDisplay::ClaimReward() {
    AchievementManager* manager = Manager();
    if (currData == nullptr || manager == nullptr) {
        return;
    }
    // One claim per record, none during the wait, none before the goal: a wired button pressed
    // twice, or pressed through a stale row, pays nothing more.
    if (manager->HasCompleted(currData->id) || isCounting || !manager->CanComplete(currData->id)) {
        return;
    }
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->UpdateCurrency(CurrencyType::Coins, currData->reward, true);
    }
    // The deadline is fixed before the claim is recorded because the manager receives it as text.
    // A claim at 12:00:00 stores 12:10:00, in the wall clock's own format, which Initialize can
    // parse to resume the wait.
    refreshTime = WallClock::Now() + std::chrono::seconds(kWaitSeconds);
    manager->IncrementAchievementCount("achieve", 1);
    manager->ClaimAchievement(currData->id, WallClock::Format(refreshTime, WallClock::ZoneOffset()));
    // Saving comes after both the count and the claim so that the two are included.
    manager->SaveProgress();
    if (AnimatorController* anim = animController.Get()) {
        anim->PlayAnimation(manager->CompletedAllOfType(currData->type) ? "aClaimMax" : "aClaim");
    }
    if (AchievmentLog* log = aLog.Get()) {
        log->UpdateDisplay();
    }
    // Must be raised before the redraw, which hides the claim button on this flag. It also lets
    // OnTick start counting and makes a second ClaimReward return early.
    isCounting = true;
    UpdateDisplay();
}

void AchievementDisplay::OnEnable() {
    m_adFinished = AdManager::OnAdFinished.Connect(this, &AchievementDisplay::OnAdFinish);
}

void AchievementDisplay::OnDisable() {
    m_adFinished.Release();
}

void AchievementDisplay::AdSkip() {
    // An ad is worth asking for only while a wait runs, and one at a time: a second tap while this
    // row's ad shows would otherwise be refused by the ad manager with a warning.
    if (!isCounting || requestedAd) {
        return;
    }
    if (AdManager* ads = AdManager::Instance()) {
        // Keeps the manager's answer, so a request it turns down leaves the flag false and a later
        // tap can ask again.
        requestedAd = ads->RequestRewarded(*this);
    }
}

void AchievementDisplay::OnAdFinish(AdResult result, ObjectId requester) {
    // The signal is shared by all enabled rows, so each one drops results that belong to another
    // requester or that it is not waiting for.
    if (requester != Id() || !requestedAd) {
        return;
    }
    // Cleared before the result is examined, so that after a skipped or failed ad the player can
    // ask for another.
    requestedAd = false;
    // Only an ad watched to the end pays: a skipped or failed one leaves the wait as it was.
    if (result != AdResult::Finished || !isCounting) {
        return;
    }
    // Moves the deadline and leaves isCounting up: OnTick needs the flag to time the record out,
    // and clearing it here would strand the slot on its claimed record.
    refreshTime = WallClock::Now();
    if (AchievementManager* manager = Manager()) {
        manager->SaveProgress();
    }
    // The next frame tick sees the wait over and moves the slot on.
}

double AchievementDisplay::GetTimeRemaining() const {
    // The result keeps fractions of a second, so with 0.4 seconds left the wait still runs
    // although the timer already reads 00:00.
    return std::chrono::duration<double>(refreshTime - WallClock::Now()).count();
}

void AchievementDisplay::ShowTimer(double remaining) {
    Text* timer = timerText.Get();
    if (timer == nullptr) {
        return;
    }
    // Rounds down to whole seconds and treats a passed deadline as 0. With 599.7 seconds left the
    // total is 599, which splits into 9 minutes and 59 seconds and prints as "09:59".
    const long long total = remaining > 0 ? static_cast<long long>(std::floor(remaining)) : 0;
    char clock[32];
    // The width of two is a minimum, so 6000 seconds would print as "100:00"; there is no hours
    // part.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld", total / 60, total % 60);
    timer->SetText(std::string("Next quest in ") + clock);
}

void AchievementDisplay::OnTick() {
    if (!isCounting) {
        return;
    }
    // Read once, so that the timer text and the test below agree on the same moment.
    const double remaining = GetTimeRemaining();
    ShowTimer(remaining);
    if (remaining > 0) {
        return;
    }
    // Lowered before the manager is called, because that call can come back into this row and
    // redraw it, and the claim button stays hidden while the flag is up. It also keeps the
    // time-out from repeating on the next tick.
    isCounting = false;
    if (AchievementManager* manager = Manager(); manager != nullptr && currData != nullptr) {
        // Moves the slot to its next tier; through OnFilled the log rebinds this row.
        manager->TimeOutAchievement(currData->id);
    }
}

// Registers the references a designer wires up and the operations. The record, deadline and flags
// are left out because they are run-time state, set by Initialize and by the claim, tick and ad
// methods.
void AchievementDisplay::Describe(TypeBuilder<AchievementDisplay>& type) {
    type.Doc("One quest row: description, reward, progress, claim button and the wait after a claim.");
    type.Field("animController", &AchievementDisplay::animController)
        .Doc(
            "Plays aClaim / aClaimMax on a claim, aRefresh / aRefreshClaim when the row refreshes. "
            "Optional.");
    type.Field("achievementDesc", &AchievementDisplay::achievementDesc)
        .Doc("The record's description, {0} replaced by its goal. Optional.");
    type.Field("rewardValText", &AchievementDisplay::rewardValText).Doc("The coin reward. Optional.");
    type.Field("progressText", &AchievementDisplay::progressText)
        .Doc("The day's progress and the goal (\"9/10\"). Optional.");
    type.Field("timerText", &AchievementDisplay::timerText)
        .Doc("\"Next quest in mm:ss\" during the wait after a claim; shown only then. Optional.");
    type.Field("progressFill", &AchievementDisplay::progressFill)
        .Doc("Filled by progress / goal; its parent object is hidden once the record is claimed. Optional.");
    type.Field("claimDisplay", &AchievementDisplay::claimDisplay)
        .Doc("The claim button, shown while the record can be claimed and no wait runs. Optional.");
    type.Field("skipButton", &AchievementDisplay::skipButton)
        .Doc("Wire its click to AdSkip: a rewarded ad watched to the end ends the wait after a claim.");
    type.Field("claimedDisplay", &AchievementDisplay::claimedDisplay).Doc("Shown once claimed. Optional.");
    type.Field("inProgressDisplay", &AchievementDisplay::inProgressDisplay)
        .Doc("Shown until claimed. Optional.");
    type.Operation("ClaimReward", &AchievementDisplay::ClaimReward);
    type.Operation("AdSkip", &AchievementDisplay::AdSkip,
                   "Asks for a rewarded ad that ends the wait after a claim when it is watched to the end.");
    type.Operation("Refresh", &AchievementDisplay::Refresh);
    type.Operation("UpdateDisplay", &AchievementDisplay::UpdateDisplay);
}

}  // namespace ck
