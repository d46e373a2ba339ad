#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casualkit/engine/input/Input.h"

namespace ck {

/// What one input event does; see InputSystem for when it takes effect.
enum class InputEventKind : std::int32_t {
    PointerDown = 0,
    PointerMove = 1,
    PointerUp = 2,
    KeyDown = 3,
    KeyUp = 4,
    Touches = 5,
    Axis = 6,
    Click = 7,
    Text = 8,
};

/// One input event, from code or from a script.
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    /// Pointer position in screen pixels; a press or release without one happens where the pointer is.
    std::optional<Vec2> position{};
    KeyCode key = KeyCode::None;
    std::vector<Touch> touches{};
    /// Axis name, or the object path of a click or text event.
    std::string name{};
    /// Scene searched for a click or text event; empty: every loaded scene.
    std::string scene{};
    std::string text{};
    float value = 0;
};

/// One event of a script with its time.
struct ScriptedInput {
    /// Seconds since the start: game time, or real time when `realTime`.
    double time = 0;
    bool realTime = false;
    InputEvent event;
};

/// A timeline of input events read from a JSON file (`--input FILE`, tests); the format is in
/// docs/input-scripts.md:
///
///     { "events": [ { "t": 2.0, "pointer": "down", "x": 540, "y": 960 },
///                   { "t": 3.0, "pointer": "up" },
///                   { "t": 4.0, "key": "down", "code": "Escape" } ] }
class InputScript {
public:
    /// Reads a script file; logs every problem with the file name and the event's place, and gives
    /// nothing when there was any.
    static std::optional<InputScript> Load(const std::filesystem::path& path);
    /// Reads a script from JSON text; `source` names it in messages.
    static std::optional<InputScript> Parse(std::string_view json, std::string_view source = "input script");

    void Add(double time, InputEvent event, bool realTime = false);
    /// Events in file order.
    const std::vector<ScriptedInput>& Events() const { return m_events; }

private:
    std::vector<ScriptedInput> m_events;
};

}  // namespace ck
