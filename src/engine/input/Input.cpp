/*
 * Answers the static input queries of game code from the state of the current InputSystem. Every
 * query goes through State(), which falls back to an idle state, so callers need not check that a
 * system exists. SetCursorVisible is the one call that changes something, and it hands the change
 * to the system.
 */
#include "casualkit/engine/input/Input.h"

#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <set>
#include <string>

namespace ck {
namespace {

// The idle state is static so that the returned reference stays valid after the call.
const InputState& State() {
    static const InputState idle;
    const InputSystem* system = InputSystem::Current();
    return system ? system->State() : idle;
}

bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Each direction counts once, however many of its keys are held: D and right arrow together give
// 1, not 2. Opposite directions cancel out to 0.
float KeyAxis(const InputState& state, KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    float value = 0;
    if (Has(state.keysHeld, plus) || Has(state.keysHeld, plusAlt)) {
        value += 1;
    }
    if (Has(state.keysHeld, minus) || Has(state.keysHeld, minusAlt)) {
        value -= 1;
    }
    return value;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Has(State().keysHeld, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Has(State().keysDown, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Has(State().keysUp, key);
}

bool Input::GetPointer() {
    return State().pointerHeld;
}
bool Input::GetPointerDown() {
    return State().pointerDown;
}
bool Input::GetPointerUp() {
    return State().pointerUp;
}
Vec3 Input::PointerPosition() {
    return Vec3(State().pointerPosition, 0);
}
Vec2 Input::PointerDelta() {
    return State().pointerDelta;
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    const InputState& state = State();
    const auto set = state.axes.find(std::string(name));
    const float setValue = set != state.axes.end() ? set->second : 0.f;
    float keys = 0;
    if (name == "Horizontal") {
        keys = KeyAxis(state, KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    } else if (name == "Vertical") {
        keys = KeyAxis(state, KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    } else if (set == state.axes.end()) {
        // Reached only for a name that is neither built in nor set. The names last for the whole
        // run, so an axis polled each frame does not flood the log.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(name)).second) {
            Log::Warning("Input axis {0} is not set up", name);
        }
        return 0;
    }
    return std::clamp(setValue + keys, -1.f, 1.f);
}

bool Input::CursorVisible() {
    return State().cursorVisible;
}

void Input::SetCursorVisible(bool visible) {
    // With no current system the request is dropped, not remembered.
    if (InputSystem* system = InputSystem::Current()) {
        system->SetCursorVisible(visible);
    }
}

}  // namespace ck
