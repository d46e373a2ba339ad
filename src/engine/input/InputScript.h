#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/input/Input.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Diagnostics;
class RecordFile;
struct JsonValue;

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
    Ad = 9,
    /// Moves the wall clock (WallClock::Advance) by `clockShift`.
    Clock = 10,
};

/// What a script's "ad" event tells the ad simulator: how the next ad ends, or that placements
/// become ready or not ("finished", "skipped", "failed", "ready", "unready" in files).
enum class AdAction : std::int32_t { Finished = 0, Skipped = 1, Failed = 2, Ready = 3, Unready = 4 };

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
    /// An ad event's action; its placement is `name` (empty: any placement).
    AdAction ad = AdAction::Finished;
    /// How far a clock event moves the wall clock.
    std::chrono::system_clock::duration clockShift{0};
};

/// One event of a script with its time.
struct ScriptedInput {
    /// Seconds since the start: game time, or real time when `realTime`.
    double time = 0;
    bool realTime = false;
    InputEvent event;
};

/// What a script's pointer event does ("down", "move", "up" in files).
enum class PointerAction : std::int32_t { Down = 0, Move = 1, Up = 2 };
/// What a script's key event does ("down", "up" in files).
enum class KeyAction : std::int32_t { Down = 0, Up = 1 };

/// One finger of a script's "touches" event as the file writes it.
struct InputTouchInfo {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0;
    float y = 0;

    static void Describe(TypeBuilder<InputTouchInfo>& type);
};

/// One event as a script writes it: its time and the keys of its kind. Which kind it is follows
/// from which key is there ("pointer", "key", "touches", "axis", "click", "input", "ad" or "clock"), which a
/// record
/// cannot say: InputScript checks it when it reads the file.
struct InputEventInfo {
    // Times are floats, as scripts have always been read: an event lands in the frame it always did.
    float t = 0;
    float rt = 0;
    PointerAction pointer = PointerAction::Down;
    float x = 0;
    float y = 0;
    KeyAction key = KeyAction::Down;
    KeyCode code = KeyCode::None;
    std::vector<InputTouchInfo> touches;
    std::string axis;
    float value = 0;
    std::string click;
    std::string input;
    std::string text;
    std::string scene;
    AdAction ad = AdAction::Finished;
    std::string placement;
    std::string clock;

    static void Describe(TypeBuilder<InputEventInfo>& type);
};

/// The record an input script file is (RegisterInputTypes registers it as format "input").
struct InputScriptInfo {
    std::vector<InputEventInfo> events;

    static void Describe(TypeBuilder<InputScriptInfo>& type);
};

/// A timeline of input events read from a JSON file (`--input FILE`, autoplay.json, tests); the
/// format is in docs/input-scripts.md:
///
///     { "events": [ { "t": 2.0, "pointer": "down", "x": 540, "y": 960 },
///                   { "t": 3.0, "pointer": "up" },
///                   { "t": 4.0, "key": "down", "code": "Escape" } ] }
class InputScript {
public:
    /// Reads a script file with `registry`; every problem goes to `diagnostics` with the file's
    /// path, line and column. Nothing when there was an error.
    static std::optional<InputScript> Load(const TypeRegistry& registry, const std::filesystem::path& path,
                                           Diagnostics& diagnostics);
    /// Reads a script from JSON text; `file` names it in messages.
    static std::optional<InputScript> Parse(const TypeRegistry& registry, std::string text,
                                            const std::string& file, Diagnostics& diagnostics);

    void Add(double time, InputEvent event, bool realTime = false);
    /// Events in file order.
    const std::vector<ScriptedInput>& Events() const { return m_events; }

private:
    // Turns the file's events into input events, checking what their record cannot say.
    static std::optional<InputScript> FromInfo(RecordFile& file, const InputScriptInfo& info);
    static std::optional<InputEvent> ReadEvent(RecordFile& file, const JsonValue& json,
                                               const InputEventInfo& info, const std::string& place);

    std::vector<ScriptedInput> m_events;
};

}  // namespace ck
