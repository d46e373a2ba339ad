#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/platform/AdService.h"

#include <deque>
#include <string>

namespace ck {

enum class AdFormat : std::int32_t;

/// The one component that talks to the ad service (AdService::Current()): it maps the three ad
/// formats to placement ids, keeps a cooldown between interstitials, lets the player switch ads off
/// for the rest of the run, and hands every rewarded ad's result to the game.
///
/// Rewarded ads are asked for on behalf of a requester (RequestRewarded): each requester has at most
/// one ad pending, and OnAdFinished carries the requester with the result, so a component pays its
/// reward only for its own ad and only once per ad. A rewarded ad shown without one (ShowAd) finishes
/// with a null requester, which no requester takes for its own. docs/ads.md shows the pattern.
///
/// The service answers once a frame, from this manager's frame tick: an ad asked for in one frame ends
/// at the earliest in the next.
class AdManager : public BaseManager<AdManager>, public AdListener {
public:
    ~AdManager() override;

    // Designer fields: documented in Describe (AdManager.cpp).
    bool testMode = true;
    float adCooldownTime = 60;
    float currAdCooldown = 0;
    int sessionsBeforeShowingBanner = 0;
    std::string googleId;
    std::string bannerId = "banner";
    std::string rewardedId = "rewardedVideo";
    std::string interstatialId = "interstatial";
    /// Raised for every rewarded ad that ends: its result, and the requester that asked for it (null
    /// for one shown without a requester). Skipped and failed ads are raised too; each requester
    /// decides what they earn.
    static inline ManagerEvent<AdResult, ObjectId> OnAdFinished{"AdManager.OnAdFinished"};
    bool disableAds = false;
    bool isCounting = false;

    /// Seconds counted since the last interstitial.
    float CurrAdCooldown() const { return currAdCooldown; }
    /// Runs or stops the interstitial cooldown clock (designers wire it to the game's start and end).
    void SetCounting(bool newCounting) { isCounting = newCounting; }

    /// False while ads are switched off; otherwise whether the service has `id` ready and, unless
    /// `ignoreCooldown`, more than adCooldownTime seconds have been counted since the last interstitial.
    bool IsAdReady(const std::string& id, bool ignoreCooldown) const;
    /// IsAdReady of the format's placement id; false when that id is empty.
    bool IsAdReady(AdFormat format, bool ignoreCooldown) const;
    /// Shows the placement unless the cooldown forbids it (counted time below adCooldownTime, when
    /// not `ignoreCooldown`); an interstitial restarts the cooldown. Ads switched off do not stop it:
    /// callers that respect that ask IsAdReady first. A rewarded ad shown here has no requester.
    void ShowAd(const std::string& adId, bool ignoreCooldown);
    /// ShowAd of the format's placement id; nothing when that id is empty.
    void ShowAd(AdFormat adType, bool ignoreCooldown);
    /// Shows a rewarded ad (cooldown ignored) for `requester`, whose id OnAdFinished will carry.
    /// Refused (false, with a warning) while that requester already has one pending, and when there
    /// is no rewarded placement id.
    bool RequestRewarded(const Component& requester);
    /// Whether `requester` waits for the end of a rewarded ad it asked for.
    bool IsRewardPending(const Component& requester) const;
    /// The placement id of a format (empty for none).
    std::string PlacementOf(AdFormat format) const;

    /// Shows the banner at the bottom centre, unless it is not ready, ads are switched off, or the
    /// player has launched the game fewer than sessionsBeforeShowingBanner times.
    void ShowBannerAd();
    /// Takes the banner off the screen; `isDestroy` also unloads it.
    void HideBannerAd(bool isDestroy);

    /// Reporting hooks of rewarded and interstitial ads; no effect in this build.
    void LogReward(AdResult /*result*/, const std::string& /*rewardType*/, int /*customizationId*/) {}
    void LogInterstitial(AdResult /*result*/) {}

    static void Describe(TypeBuilder<AdManager>& type);

protected:
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    void OnAdReady(std::string_view /*placement*/) override {}
    void OnAdError(std::string_view message) override;
    void OnAdStart(std::string_view /*placement*/) override {}
    void OnAdFinish(std::string_view placement, AdResult result) override;

private:
    // The requester of each rewarded ad shown and not yet finished, oldest first (the service finishes
    // ads in the order they were shown); a null id for one shown without a requester.
    std::deque<ObjectId> m_rewardedShown;
    bool m_listening = false;
};

}  // namespace ck
