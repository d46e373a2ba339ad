/*
 * Keeps grants, requests and the preset prompt answer in one static state; Request settles at once
 * by passing that answer to SetGranted.
 */
#include "casualkit/platform/Permissions.h"

#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {
namespace {

struct PermissionState {
    std::vector<std::string> granted;
    std::vector<std::string> requested;
    bool answer = true;
};

PermissionState& State() {
    static PermissionState state;
    return state;
}

}  // namespace

bool Permissions::IsGranted(std::string_view permission) {
    const std::vector<std::string>& granted = State().granted;
    return std::find(granted.begin(), granted.end(), permission) != granted.end();
}

void Permissions::Request(std::string_view permission) {
    Log::Info("Requesting permission {0}", permission);
    // Recorded whatever the answer is, and again for each repeated request.
    State().requested.emplace_back(permission);
    SetGranted(permission, State().answer);
}

const std::vector<std::string>& Permissions::Requested() {
    return State().requested;
}

void Permissions::SetGranted(std::string_view permission, bool granted) {
    std::vector<std::string>& list = State().granted;
    // Erasing first keeps a permission from being listed twice and makes a refusal withdraw an
    // earlier grant.
    std::erase(list, permission);
    if (granted) {
        list.emplace_back(permission);
    }
}

void Permissions::SetAnswer(bool grant) {
    State().answer = grant;
}

void Permissions::Reset() {
    // The answer returns to true as well, and a reference obtained from Requested now shows an
    // empty list.
    State() = PermissionState{};
}

}  // namespace ck
