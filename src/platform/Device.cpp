/*
 * Counts vibrations and records opened links in one process-wide state; the link and identifier
 * getters return references into it, so later changes show through them.
 */
#include "casualkit/platform/Device.h"

#include "casualkit/platform/Log.h"

namespace ck {
namespace {

struct DeviceState {
    int vibrations = 0;
    std::vector<std::string> urls;
    std::string applicationId = "com.casualkit.sample";
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

void Device::Vibrate() {
    ++State().vibrations;
}
int Device::VibrationCount() {
    return State().vibrations;
}

void Device::OpenUrl(std::string_view url) {
    Log::Info("Opening {0}", url);
    State().urls.emplace_back(url);
}

const std::vector<std::string>& Device::OpenedUrls() {
    return State().urls;
}
const std::string& Device::ApplicationId() {
    return State().applicationId;
}
void Device::SetApplicationId(std::string id) {
    State().applicationId = std::move(id);
}

void Device::Reset() {
    // This must be a copy: the assignment below resets the identifier to its default, and a
    // reference would then read that default.
    const std::string id = State().applicationId;
    State() = DeviceState{};
    State().applicationId = id;
}

}  // namespace ck
