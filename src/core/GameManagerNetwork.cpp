// The game manager's network check at boot: the network time, then the published version.

#include "casualkit/core/GameManager.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/ServiceSettings.h"
#include "casualkit/platform/WallClock.h"
#include "casualkit/platform/WebRequests.h"
#include "casualkit/services/FirebaseManager.h"

#include <cmath>
#include <memory>
#include <optional>

namespace ck {

std::chrono::system_clock::time_point GameManager::CurrTime() const {
    const auto elapsed = std::chrono::duration<double>(Time::RealNow());
    return serverTimeStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void GameManager::OpenScene(const std::string& sceneName, bool isPopup) {
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync(sceneName, isPopup);
    }
}

void GameManager::CheckTime() {
    if (dontContactServer) {
        OpenScene("LoadingScreen", false);
        return;
    }
    NetworkTime([this](const std::string& error, std::chrono::system_clock::time_point time) {
        TimeRetrieved(error, time);
    });
}

void GameManager::TimeRetrieved(const std::string& error, std::chrono::system_clock::time_point time) {
    if (error.empty()) {
        serverTimeStart = time;
        StartRoutine(CheckVersionCR());
        return;
    }
    Log::Error("{0}", error);
    OpenScene("NoConnectionPopup", true);
}

void GameManager::NetworkTime(OnTimeRetrieved result) {
    if (GameUtilities::Trim(timeServer).empty()) {
        Log::Error("No time server set!");
        if (result) {
            result("No time server set", WallClock::Now());
        }
        return;
    }
    StartRoutine(GetNetworkTimeCR(std::move(result)));
}

Routine GameManager::GetNetworkTimeCR(OnTimeRetrieved res) {
    if (DontContactServer()) {
        co_await WaitForSeconds{0};
        Log::Info("Using local time due to No server contact policy");
        if (res) {
            res("", WallClock::Now());
        }
        co_return;
    }
    // The reply lands in a slot of its own, so a reply after this manager is gone touches nothing.
    // The request has the settings' time-outs: a server that never answers fails like any other
    // network failure.
    auto reply = std::make_shared<std::optional<WebReply>>();
    WebRequests::Get(std::string(GameUtilities::Trim(timeServer)), ServiceSettings::Current().Timeouts(),
                     [reply](const WebReply& got) { *reply = got; });
    while (!reply->has_value()) {
        co_await NextFrame{};
    }
    const WebReply& got = **reply;
    if (!got.Ok()) {
        Log::Error("{0}", got.error);
        if (res) {
            res(got.error, std::chrono::system_clock::time_point{});
        }
        co_return;
    }
    std::string why;
    const std::optional<WallClock::Setting> time = WallClock::Parse(GameUtilities::Trim(got.body), why);
    if (!time) {
        Log::Warning("Unable to parse {0}", WebRequests::Excerpt(got.body));
        if (res) {
            res("Unable to parse dateTime", WallClock::Now());
        }
        co_return;
    }
    Log::Info("Time received (UTC): {0}", WebRequests::Excerpt(got.body));
    if (res) {
        res("", time->utc);
    }
}

Routine GameManager::CheckVersionCR() {
    // The cloud-data manager reports ready once its fetch of the version record is over (it has
    // time-outs too), so this wait ends. Without one in the boot scene there is no version to read.
    FirebaseManager* cloud = FirebaseManager::Instance();
    while (cloud != nullptr && !cloud->IsFirebaseReady()) {
        co_await NextFrame{};
        cloud = FirebaseManager::Instance();
    }
    if (cloud == nullptr) {
        Log::Error("No FirebaseManager in the boot scene: the published version cannot be read");
        VersionRetrieved("", false);
        co_return;
    }
    cloud->GetData("version",
                   [this](const std::string& data, bool success) { VersionRetrieved(data, success); });
}

void GameManager::VersionRetrieved(const std::string& data, bool success) {
    if (DontContactServer()) {
        Log::Info("Skipping version check due to no server contact");
        OpenScene("LoadingScreen", false);
        return;
    }
    // Versions compare as single decimal numbers: "1.10" is 1.1, older than "1.2".
    const std::optional<float> published = success ? GameUtilities::TryParseFloat(data) : std::nullopt;
    if (!published) {
        currAppState = AppState::NoNet;
        OpenScene("NoConnectionPopup", true);
        return;
    }
    std::optional<float> own = GameUtilities::TryParseFloat(AppVersion());
    if (!own || !std::isfinite(*own)) {
        Log::Error("The app version \"{0}\" is not a decimal number; it counts as 0", AppVersion());
        own = 0.f;
    }
    if (*published <= *own) {
        OpenScene("LoadingScreen", false);
        return;
    }
    currAppState = AppState::Outdated;
    OpenScene("NoConnectionPopup", true);
}

}  // namespace ck
