#include "casualkit/services/FirebaseManager.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/ServiceSettings.h"
#include "casualkit/platform/VersionRecord.h"
#include "casualkit/platform/WebRequests.h"

#include <memory>

namespace ck {

void FirebaseManager::OnStart() {
    BaseManager::OnStart();
    const std::string& url = ServiceSettings::Current().versionServer;
    if (GameManager::DontContactServer() || url.empty()) {
        // Nothing to wait for: a version check then reads "no data" (or skips itself).
        isFirebaseReady = true;
        return;
    }
    StartRoutine(FetchVersionCR(url));
}

Routine FirebaseManager::FetchVersionCR(std::string url) {
    // The reply is kept apart from this component: a callback that comes after the manager is gone
    // writes into the shared slot, never into a destroyed object.
    auto reply = std::make_shared<std::optional<WebReply>>();
    WebRequests::Get(url, ServiceSettings::Current().Timeouts(),
                     [reply](const WebReply& got) { *reply = got; });
    while (!reply->has_value()) {
        co_await NextFrame{};
    }
    const WebReply& got = **reply;
    if (!got.Ok()) {
        Log::Warning("The published version could not be fetched: {0}", got.error);
    } else {
        std::string why;
        m_version = VersionRecord::Read(got.body, why);
        if (!m_version) {
            Log::Warning("The published version record from {0} is unusable: {1}: {2}", url, why,
                         WebRequests::Excerpt(got.body));
        }
    }
    isFirebaseReady = true;
}

void FirebaseManager::GetData(const std::string& tableName, const DataCallback& dataVal) const {
    if (!dataVal) {
        return;
    }
    if (tableName == "version" && m_version) {
        dataVal(*m_version, true);
    } else {
        dataVal("", false);
    }
}

void FirebaseManager::Describe(TypeBuilder<FirebaseManager>& type) {
    type.Doc("The cloud-data manager: fetches the published version record at start for the version check.");
}

}  // namespace ck
