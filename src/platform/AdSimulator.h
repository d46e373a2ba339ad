#pragma once

#include "casualkit/platform/AdService.h"
#include "casualkit/platform/AdSettings.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// The ad service of tests, headless runs and the viewer: no network, and every answer is chosen
/// beforehand. Its placements, whether each is ready, and how an ad ends come from the "ads" section
/// of settings.json (AdSettings); an input script's "ad" events change them during a run.
///
/// - Show of a ready placement: logs "Ad shown: ID"; at the next Update its listeners hear start,
///   then finish with the first queued result for that placement (QueueResult), else the settings'
///   result. Show of a placement that is unknown or not ready: an error "ID is not ready" and a
///   failed finish at the next Update.
/// - The banner is a visible state: ShowBanner logs "Banner shown: ID", HideBanner logs "Banner
///   hidden" (and "Banner destroyed" with destroy), so a run's trace shows when it is on screen.
class AdSimulator final : public AdService {
public:
    explicit AdSimulator(const AdSettings& settings = AdSettings::Current());

    /// Takes the placements and the default result (the game id is the manager's business).
    void Configure(const AdSettings& settings);
    /// The next ad shown of `placement` (of any placement when empty) ends with `result`. Queued
    /// results are used oldest first.
    void QueueResult(AdResult result, std::string placement = {});
    /// Marks a placement ready or not (every placement when empty); an unknown id is added.
    void SetReady(std::string_view placement, bool ready);

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement) override;
    bool IsBannerLoaded() const override { return m_bannerLoaded; }
    void HideBanner(bool destroy) override;
    void SetBannerPosition(BannerPosition position) override { m_bannerPosition = position; }
    void ShowBanner(std::string_view placement, std::function<void()> onShown) override;
    void Update() override;

    bool IsInitialized() const { return m_initialized; }
    const std::string& GameId() const { return m_gameId; }
    bool TestMode() const { return m_testMode; }
    /// The placements shown so far (Show, not banners), in order.
    const std::vector<std::string>& Shown() const { return m_shown; }
    bool IsBannerVisible() const { return m_bannerVisible; }
    /// The placement of the banner loaded last.
    const std::string& BannerPlacement() const { return m_bannerPlacement; }
    BannerPosition GetBannerPosition() const { return m_bannerPosition; }

private:
    struct QueuedResult {
        AdResult result;
        std::string placement;  // empty: any
    };

    AdResult TakeResult(std::string_view placement);

    std::vector<AdPlacementSetting> m_placements;
    AdResult m_defaultResult = AdResult::Finished;
    std::deque<QueuedResult> m_results;
    std::vector<std::function<void()>> m_due;  // callbacks for the next Update, in order
    std::vector<std::string> m_shown;
    std::string m_gameId;
    bool m_testMode = false;
    bool m_initialized = false;
    bool m_bannerLoaded = false;
    bool m_bannerVisible = false;
    std::string m_bannerPlacement;
    BannerPosition m_bannerPosition = BannerPosition::BottomCenter;
};

}  // namespace ck
