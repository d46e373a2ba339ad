#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class AdSimulator;

/// How an ad ended, as the ad network reports it.
enum class AdResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// "failed", "skipped" or "finished" (event traces, messages).
std::string ToText(AdResult result);

/// Where a banner sits on the screen.
enum class BannerPosition : std::int32_t { BottomCenter = 0, TopCenter = 1 };

/// What an ad service tells its listeners. Every call arrives on the main thread, from
/// AdService::Update.
class AdListener {
public:
    virtual ~AdListener() = default;
    /// A placement has an ad loaded and can show it.
    virtual void OnAdReady(std::string_view placement) = 0;
    /// Something went wrong; `message` is the service's own text.
    virtual void OnAdError(std::string_view message) = 0;
    /// A placement's ad has started playing.
    virtual void OnAdStart(std::string_view placement) = 0;
    /// A placement's ad has ended. Every Show gets exactly one finish, in the order of the shows.
    virtual void OnAdFinish(std::string_view placement, AdResult result) = 0;
};

/// The advertisement network's client: placements by id (a rewarded video, an interstitial, a
/// banner), each ready or not, shown on request, and a banner that stays on screen until hidden.
/// Results come back through the listeners, never from inside the call that asked: the service keeps
/// them until Update, which the game calls once a frame on the main thread. A network whose SDK
/// answers on its own threads queues the answers and hands them over in Update (docs/platform.md).
///
/// One service is installed at a time (Current); by default it is the AdSimulator, which tests,
/// headless runs and the viewer steer through settings.json and input scripts.
class AdService {
public:
    virtual ~AdService() = default;

    /// Adds a listener; it is told about everything from the next Update on. Adding one twice adds it once.
    void AddListener(AdListener& listener);
    void RemoveListener(AdListener& listener);

    /// Starts the client for this app (`gameId`, the network's numeric id of the game).
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    /// Whether the placement has an ad ready to show now.
    virtual bool IsReady(std::string_view placement) const = 0;
    /// Plays the placement's ad full screen; its start and finish follow through the listeners (a
    /// placement that cannot show finishes as failed).
    virtual void Show(std::string_view placement) = 0;
    /// Whether a banner is loaded (shown or hidden but kept).
    virtual bool IsBannerLoaded() const = 0;
    /// Takes the banner off the screen; `destroy` also unloads it.
    virtual void HideBanner(bool destroy) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    /// Loads and shows the banner of `placement`; `onShown` runs (from Update) once it is on screen.
    virtual void ShowBanner(std::string_view placement, std::function<void()> onShown) = 0;
    /// Delivers, on the calling thread, every callback that came due since the last call.
    virtual void Update() = 0;

    /// The installed service.
    static AdService& Current();
    /// Installs `service`; null installs a fresh simulator (between tests).
    static void Install(std::unique_ptr<AdService> service);
    /// The installed service when it is the simulator, else null.
    static AdSimulator* Simulator();

protected:
    /// The listeners as they are now; a copy, so a listener may remove itself while being told.
    std::vector<AdListener*> Listeners() const { return m_listeners; }

private:
    std::vector<AdListener*> m_listeners;
};

}  // namespace ck
