/*
 * Holds the one installed ad service and manages the listener list that each service owns. Current
 * fills an empty slot with a simulator, so callers get a service without installing one first.
 */
#include "casualkit/platform/AdService.h"

#include "casualkit/platform/AdSimulator.h"

#include <algorithm>

namespace ck {
namespace {

struct Installed {
    std::unique_ptr<AdService> service;
    AdSimulator* simulator = nullptr;  // the service, when it is the simulator
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

std::string ToText(AdResult result) {
    switch (result) {
        case AdResult::Failed:
            return "failed";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Finished:
            return "finished";
    }
    return std::to_string(static_cast<std::int32_t>(result));
}

void AdService::AddListener(AdListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end()) {
        // Only the address is kept: a listener must be removed before it is destroyed.
        m_listeners.push_back(&listener);
    }
}

void AdService::RemoveListener(AdListener& listener) {
    std::erase(m_listeners, &listener);
}

AdService& AdService::Current() {
    Installed& state = State();
    if (!state.service) {
        Install(nullptr);
    }
    return *state.service;
}

void AdService::Install(std::unique_ptr<AdService> service) {
    Installed& state = State();
    if (service) {
        state.simulator = nullptr;
        // Destroys the former service along with its listener list; listeners have to be added
        // again to the new one.
        state.service = std::move(service);
        return;
    }
    auto simulator = std::make_unique<AdSimulator>();
    state.simulator = simulator.get();
    state.service = std::move(simulator);
}

AdSimulator* AdService::Simulator() {
    // Makes sure a service is installed, as the simulator pointer is null until then.
    Current();
    return State().simulator;
}

}  // namespace ck
