/*
 * Stands in for an ad network: readiness comes from a placement list, outcomes from queued results
 * or a default. Calls change the simulator's own state at once but put the callbacks in m_due, and
 * Update delivers them in the order they were queued. Showing does not depend on Initialize, which
 * records its arguments and announces the placements that are ready.
 */
#include "casualkit/platform/AdSimulator.h"

#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

AdSimulator::AdSimulator(const AdSettings& settings) {
    Configure(settings);
}

void AdSimulator::Configure(const AdSettings& settings) {
    // Replaces the whole list, so placements added or changed through SetReady are lost; results
    // already queued stay.
    m_placements = settings.placements;
    m_defaultResult = settings.result;
}

void AdSimulator::QueueResult(AdResult result, std::string placement) {
    m_results.push_back({result, std::move(placement)});
}

void AdSimulator::SetReady(std::string_view placement, bool ready) {
    // An empty name sets the known placements together and queues no OnAdReady.
    if (placement.empty()) {
        for (AdPlacementSetting& known : m_placements) {
            known.ready = ready;
        }
        return;
    }
    auto known = std::find_if(m_placements.begin(), m_placements.end(),
                              [placement](const AdPlacementSetting& p) { return p.id == placement; });
    if (known == m_placements.end()) {
        m_placements.push_back({std::string(placement), ready});
    } else {
        known->ready = ready;
    }
    if (ready) {
        // The name is copied into the callback, as the view's text may be gone by the time Update
        // runs.
        m_due.push_back([this, id = std::string(placement)] {
            for (AdListener* listener : Listeners()) {
                listener->OnAdReady(id);
            }
        });
    }
}

void AdSimulator::Initialize(std::string_view gameId, bool testMode) {
    m_gameId = gameId;
    m_testMode = testMode;
    m_initialized = true;
    // A network reports each placement that has loaded an ad once it is up.
    for (const AdPlacementSetting& placement : m_placements) {
        if (placement.ready) {
            m_due.push_back([this, id = placement.id] {
                for (AdListener* listener : Listeners()) {
                    listener->OnAdReady(id);
                }
            });
        }
    }
}

bool AdSimulator::IsReady(std::string_view placement) const {
    return std::any_of(m_placements.begin(), m_placements.end(),
                       [placement](const AdPlacementSetting& p) { return p.id == placement && p.ready; });
}

void AdSimulator::Show(std::string_view placement) {
    std::string id(placement);
    if (!IsReady(placement)) {
        // The queued result stays for the next ad that does play.
        m_due.push_back([this, id] {
            for (AdListener* listener : Listeners()) {
                listener->OnAdError(id + " is not ready");
            }
            for (AdListener* listener : Listeners()) {
                listener->OnAdFinish(id, AdResult::Failed);
            }
        });
        return;
    }
    Log::Info("Ad shown: {0}", id);
    m_shown.push_back(id);
    // Taken now and not in Update, so results pair with shows in the order of the Show calls.
    const AdResult result = TakeResult(placement);
    m_due.push_back([this, id, result] {
        for (AdListener* listener : Listeners()) {
            listener->OnAdStart(id);
        }
        // The list is fetched again, so a listener that removed itself in OnAdStart is not told of
        // the finish.
        for (AdListener* listener : Listeners()) {
            listener->OnAdFinish(id, result);
        }
    });
}

AdResult AdSimulator::TakeResult(std::string_view placement) {
    // The oldest match wins, and a result queued without a placement fits any ad. With Skipped
    // queued for no placement and then Failed for "video", showing "video" takes Skipped and
    // leaves Failed for the next show.
    auto queued = std::find_if(m_results.begin(), m_results.end(), [placement](const QueuedResult& q) {
        return q.placement.empty() || q.placement == placement;
    });
    if (queued == m_results.end()) {
        return m_defaultResult;
    }
    const AdResult result = queued->result;
    m_results.erase(queued);
    return result;
}

void AdSimulator::HideBanner(bool destroy) {
    if (m_bannerVisible) {
        m_bannerVisible = false;
        Log::Info("Banner hidden");
    }
    if (destroy && m_bannerLoaded) {
        m_bannerLoaded = false;
        Log::Info("Banner destroyed");
    }
}

void AdSimulator::ShowBanner(std::string_view placement, std::function<void()> onShown) {
    std::string id(placement);
    if (!IsReady(placement)) {
        m_due.push_back([this, id] {
            for (AdListener* listener : Listeners()) {
                listener->OnAdError("Banner " + id + " is not ready");
            }
        });
        return;
    }
    m_bannerLoaded = true;
    m_bannerPlacement = id;
    // A banner already on screen only changes its placement; it is not logged again, yet onShown
    // is still queued.
    if (!m_bannerVisible) {
        m_bannerVisible = true;
        Log::Info("Banner shown: {0}", id);
    }
    if (onShown) {
        m_due.push_back(std::move(onShown));
    }
}

void AdSimulator::Update() {
    // Callbacks may show more ads; those wait for the next Update, as a network's answers would.
    std::vector<std::function<void()>> due;
    // Swapping also keeps the loop valid: a callback that appends to m_due does not touch the
    // vector being walked.
    due.swap(m_due);
    for (const std::function<void()>& callback : due) {
        callback();
    }
}

}  // namespace ck
