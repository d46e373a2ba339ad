/*
 * Sits between the game and the ad service: it registers as a listener at start, drives the
 * service from its frame tick and passes results on. Interstitials are paced by a counter of game
 * seconds that runs while isCounting is set and returns to zero when one is shown. Rewarded ads
 * are matched to their requesters by position: each one shown adds an entry to a queue, and each
 * one finished takes the oldest entry off, so both sides must stay in step.
 */
#include "casualkit/services/AdManager.h"

#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/AdSettings.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdFormat.h"

#include <algorithm>

namespace ck {

AdManager::~AdManager() {
    // The service outlives every engine; it must not keep a listener that is gone.
    if (m_listening) {
        AdService::Current().RemoveListener(*this);
    }
}

void AdManager::OnStart() {
    BaseManager::OnStart();
    // Ads always run in production mode, whatever the scene file says.
    testMode = false;
    // Starting at the full cooldown lets ShowAd show an interstitial right away instead of after a
    // first wait.
    currAdCooldown = adCooldownTime;
    AdService& service = AdService::Current();
    // Listening starts before Initialize, so that whatever the service reports while starting up
    // has a receiver.
    service.AddListener(*this);
    m_listening = true;
    service.Initialize(googleId.empty() ? AdSettings::Current().gameId : googleId, testMode);
}

void AdManager::OnTick() {
    if (m_listening) {
        AdService::Current().Update();
    }
    if (isCounting) {
        currAdCooldown += Time::Delta();
    }
}

// Clearing m_listening keeps the destructor from removing the listener a second time and stops
// later ticks from updating the service.
void AdManager::OnDestroy() {
    if (m_listening) {
        AdService::Current().RemoveListener(*this);
        m_listening = false;
    }
    BaseManager::OnDestroy();
}

std::string AdManager::PlacementOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstatial:
            return interstatialId;
        case AdFormat::Rewarded:
            return rewardedId;
        case AdFormat::Banner:
            return bannerId;
    }
    // Reached only by a value outside the enum, for instance one cast from a number; callers treat
    // the empty id as no ad.
    return {};
}

// The comparison is strict: with a cooldown of 60, exactly 60 counted seconds are not enough. The
// cooldown applies to whichever id is asked about, not just the interstitial.
bool AdManager::IsAdReady(const std::string& id, bool ignoreCooldown) const {
    if (disableAds) {
        return false;
    }
    const bool ready = AdService::Current().IsReady(id);
    return ignoreCooldown ? ready : ready && adCooldownTime < currAdCooldown;
}

bool AdManager::IsAdReady(AdFormat format, bool ignoreCooldown) const {
    const std::string id = PlacementOf(format);
    return !id.empty() && IsAdReady(id, ignoreCooldown);
}

// Looks at neither disableAds nor the service's readiness. Without ignoreCooldown a rewarded or
// banner id is held back by the interstitial cooldown as well.
void AdManager::ShowAd(const std::string& adId, bool ignoreCooldown) {
    // At equal values (as right after start) this shows while IsAdReady says not ready.
    if (!ignoreCooldown && currAdCooldown < adCooldownTime) {
        return;
    }
    // The cooldown restarts when the ad is asked for, even if it later fails or was shown with the
    // cooldown ignored.
    if (adId == interstatialId) {
        currAdCooldown = 0;
    }
    if (adId == rewardedId) {
        // A null id holds this ad's place in the queue; without it, its result would be taken for
        // that of the next requester.
        m_rewardedShown.emplace_back();
    }
    AdService::Current().Show(adId);
}

void AdManager::ShowAd(AdFormat adType, bool ignoreCooldown) {
    const std::string id = PlacementOf(adType);
    if (!id.empty()) {
        ShowAd(id, ignoreCooldown);
    }
}

// Both refusals come before the queue is touched, so a false return means no entry was added and
// OnAdFinished will not be raised for this call.
bool AdManager::RequestRewarded(const Component& requester) {
    if (rewardedId.empty()) {
        Log::Warning("AdManager: no rewarded placement id; {0} gets no ad", requester.Name());
        return false;
    }
    if (IsRewardPending(requester)) {
        Log::Warning("AdManager: {0} already waits for a rewarded ad", requester.Name());
        return false;
    }
    // Queued in the same order as the Show calls, since OnAdFinish pairs results with requesters
    // by position alone.
    m_rewardedShown.push_back(requester.Id());
    AdService::Current().Show(rewardedId);
    return true;
}

bool AdManager::IsRewardPending(const Component& requester) const {
    return std::find(m_rewardedShown.begin(), m_rewardedShown.end(), requester.Id()) != m_rewardedShown.end();
}

void AdManager::ShowBannerAd() {
    if (!IsAdReady(AdFormat::Banner, true)) {
        return;  // not ready, no banner id, or ads switched off
    }
    // Without a player record the game counts as never launched before.
    SaveManager* save = SaveManager::Instance();
    const PlayerSave* player = save != nullptr ? save->PlayerSave() : nullptr;
    const int sessions = player != nullptr ? player->sessionCount : 0;
    // With the threshold at 3, session counts 0 to 2 show nothing and 3 shows the banner; the
    // default 0 lets every launch through.
    if (sessions < sessionsBeforeShowingBanner) {
        return;
    }
    AdService& service = AdService::Current();
    // A banner that is already loaded is taken down and unloaded first, so the position set below
    // applies to a new one.
    if (service.IsBannerLoaded()) {
        service.HideBanner(true);
    }
    service.SetBannerPosition(BannerPosition::BottomCenter);
    service.ShowBanner(bannerId, [] {});
}

void AdManager::HideBannerAd(bool isDestroy) {
    AdService::Current().HideBanner(isDestroy);
}

void AdManager::OnAdError(std::string_view message) {
    Log::Write(LogLevel::Error, std::string(message));
}

// Interstitials and banners go no further than the log; only the rewarded placement touches the
// queue and raises the event.
void AdManager::OnAdFinish(std::string_view placement, AdResult result) {
    if (result == AdResult::Skipped) {
        Log::Info("{0} ad skipped", placement);
    } else if (result == AdResult::Failed) {
        Log::Error("{0} ad failed!", placement);
    }
    if (placement != rewardedId) {
        return;
    }
    // The request ends before anyone hears of it, so a requester may ask again from its handler.
    ObjectId requester;
    // The front entry belongs to the ad shown longest ago. If the queue is empty, the event still
    // goes out, with a null requester.
    if (!m_rewardedShown.empty()) {
        requester = m_rewardedShown.front();
        m_rewardedShown.pop_front();
    }
    OnAdFinished.Raise(result, requester);
}

void AdManager::Describe(TypeBuilder<AdManager>& type) {
    type.Doc(
        "Shows rewarded, interstitial and banner ads through the ad service, with an interstitial cooldown.");
    type.Field("testMode", &AdManager::testMode)
        .Doc("Test-mode flag for the ad service; set to false at start (ads always run in production mode).");
    type.Field("adCooldownTime", &AdManager::adCooldownTime)
        .Unit("s")
        .Min(0)
        .Doc("Least counted game seconds between two interstitials. Default 60.");
    type.Field("currAdCooldown", &AdManager::currAdCooldown)
        .Unit("s")
        .Doc("Seconds counted since the last interstitial; adCooldownTime at start.");
    type.Field("sessionsBeforeShowingBanner", &AdManager::sessionsBeforeShowingBanner)
        .Doc("Launches of the game (the player record's sessionCount) before the banner shows. Default 0.");
    type.Field("googleId", &AdManager::googleId)
        .Doc("The ad network's id of this game; empty takes settings.json \"ads\" gameId.");
    type.Field("bannerId", &AdManager::bannerId).Doc("Placement id of the banner. Default \"banner\".");
    type.Field("rewardedId", &AdManager::rewardedId)
        .Doc("Placement id of rewarded videos. Default \"rewardedVideo\".");
    type.Field("interstatialId", &AdManager::interstatialId)
        .Doc("Placement id of interstitials. Default \"interstatial\".");
    type.Field("disableAds", &AdManager::disableAds)
        .Doc("Ads switched off for this run (no banner, IsAdReady false); not saved. Default false.");
    type.Field("isCounting", &AdManager::isCounting)
        .Doc("The interstitial cooldown clock runs (game time). Default false.");
    // Besides the fields, the event and three methods are registered by name; the names are
    // strings, so renaming a C++ member does not change them.
    type.ClassEvent("OnAdFinished", OnAdFinished);
    type.Operation("SetCounting", &AdManager::SetCounting);
    type.Operation("ShowBannerAd", &AdManager::ShowBannerAd);
    type.Operation("HideBannerAd", &AdManager::HideBannerAd);
}

}  // namespace ck
