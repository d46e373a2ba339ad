/*
 * Turns a JSON timeline of input events into an InputScript. Load and Parse differ only in where
 * the text comes from: both let a RecordFile fill an InputScriptInfo, and FromInfo then has
 * ReadEvent convert each record into an InputEvent. A record cannot show whether a key was written
 * or left at its default, so the code asks the JSON what is present and the record for its value.
 * Problems are reported while reading goes on, and a failed file gives no script at all. The
 * Describe functions at the end declare the keys that the reader accepts.
 */
#include "casualkit/engine/input/InputScript.h"

#include "casualkit/engine/data/RecordFile.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/WallClock.h"

namespace ck {
namespace {

// Whether `object` has member `key`; when not, reports it missing.
bool Require(RecordFile& file, const JsonValue& object, const std::string& place, const char* key) {
    if (file.Member(object, key) != nullptr) {
        return true;
    }
    file.Error(object, place, std::string("\"").append(key).append("\" is missing"));
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const TypeRegistry& registry, const std::filesystem::path& path,
                                             Diagnostics& diagnostics) {
    RecordFile file(registry, path.string(), diagnostics);
    InputScriptInfo info;
    if (!file.Load(path, info)) {
        return std::nullopt;
    }
    return FromInfo(file, info);
}

// The caller's text is moved into the reader; from there on the steps are those of Load.
std::optional<InputScript> InputScript::Parse(const TypeRegistry& registry, std::string text,
                                              const std::string& file, Diagnostics& diagnostics) {
    RecordFile reader(registry, file, diagnostics);
    InputScriptInfo info;
    if (!reader.Read(std::move(text), info)) {
        return std::nullopt;
    }
    return FromInfo(reader, info);
}

std::optional<InputScript> InputScript::FromInfo(RecordFile& file, const InputScriptInfo& info) {
    // Only a missing key is reported here; an empty list passes and gives a script without events.
    // There is no early return, as the Failed check at the end refuses the script.
    if (file.Member(file.Root(), "events") == nullptr) {
        file.Error(file.Root(), {}, "expected an object with a list \"events\"");
    }
    InputScript script;
    // The reader sized the list by its array, so the JSON elements and the records pair up.
    const auto events = file.Elements(file.Root(), "events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const JsonValue& json = events[i];
        const InputEventInfo& event = info.events[i];
        const std::string place = RecordFile::ItemPlace("events", i);
        // An element that is no object has no keys to look up. The index still moves on, so later
        // elements keep matching their records.
        if (!json.IsObject()) {
            continue;
        }
        // "rt" (real time) wins over "t" (game time).
        const JsonValue* real = file.Member(json, "rt");
        // `time` is the JSON value really used, so that a message points at the right key. With
        // "t" 2 and "rt" 1, the event is due after 1 second of real time.
        const JsonValue* time = real != nullptr ? real : file.Member(json, "t");
        const float seconds = real != nullptr ? event.rt : event.t;
        if (time == nullptr) {
            file.Error(json, place, "\"t\" is missing");
        } else if (seconds < 0) {
            file.Error(*time, place + (real != nullptr ? ".rt" : ".t"), "a time must not be negative");
        }
        // The event is read even when its time is missing or negative, so that mistakes in both
        // are reported in one pass.
        std::optional<InputEvent> made = ReadEvent(file, json, event, place);
        if (made && time != nullptr) {
            script.Add(seconds, std::move(*made), real != nullptr);
        }
    }
    // One error anywhere refuses the whole script, including the events already added, so a
    // timeline is never played in part.
    if (file.Failed()) {
        return std::nullopt;
    }
    return script;
}

// The order of the tests decides when an event has the keys of several kinds: with both "key" and
// "axis" it is a key event, and the axis is ignored. Keep the order in step with the text in
// InputEventInfo::Describe. An empty result means the reason has been reported.
std::optional<InputEvent> InputScript::ReadEvent(RecordFile& file, const JsonValue& json,
                                                 const InputEventInfo& info, const std::string& place) {
    // The event's kind is the first of these keys that it has.
    InputEvent event;
    if (file.Member(json, "pointer") != nullptr) {
        event.kind = info.pointer == PointerAction::Down   ? InputEventKind::PointerDown
                     : info.pointer == PointerAction::Move ? InputEventKind::PointerMove
                                                           : InputEventKind::PointerUp;
        // Presence is tested, not the value, because 0 is a valid coordinate.
        const bool hasX = file.Member(json, "x") != nullptr;
        const bool hasY = file.Member(json, "y") != nullptr;
        if (event.kind == InputEventKind::PointerMove) {
            // Both reported, as they are two mistakes.
            const bool x = Require(file, json, place, "x");
            const bool y = Require(file, json, place, "y");
            if (!x || !y) {
                return std::nullopt;
            }
        } else if (hasX != hasY) {
            file.Error(json, place, "\"x\" and \"y\" go together");
            return std::nullopt;
        }
        // A press or release may have neither coordinate. The position is then left unassigned,
        // which stands for the place where the pointer already is.
        if (hasX && hasY) {
            event.position = Vec2(info.x, info.y);
        }
        return event;
    }
    if (file.Member(json, "key") != nullptr) {
        if (!Require(file, json, place, "code")) {
            return std::nullopt;
        }
        // "key" holds the action and "code" the key itself.
        event.kind = info.key == KeyAction::Down ? InputEventKind::KeyDown : InputEventKind::KeyUp;
        event.key = info.code;
        return event;
    }
    if (file.Member(json, "touches") != nullptr) {
        event.kind = InputEventKind::Touches;
        // An empty list is valid and makes a touches event with no fingers.
        const auto touches = file.Elements(json, "touches");
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const JsonValue& touchJson = touches[i];
            const std::string touchPlace = place + "." + RecordFile::ItemPlace("touches", i);
            if (!touchJson.IsObject()) {
                continue;
            }
            bool complete = true;
            for (const char* key : {"id", "phase", "x", "y"}) {
                // Require comes first in the && so that it runs for every key, even after one was
                // missing: a touch with only "id" gets three messages, for "phase", "x" and "y".
                complete = Require(file, touchJson, touchPlace, key) && complete;
            }
            if (complete) {
                // The record is found by the JSON index, not by the number of touches kept so far,
                // since incomplete ones are left out of the event.
                const InputTouchInfo& written = info.touches[i];
                Touch touch;
                touch.id = written.id;
                touch.phase = written.phase;
                touch.position = Vec2(written.x, written.y);
                event.touches.push_back(touch);
            }
        }
        return event;
    }
    if (file.Member(json, "axis") != nullptr) {
        // Without this check a forgotten value would pass for the record's default.
        if (!Require(file, json, place, "value")) {
            return std::nullopt;
        }
        event.kind = InputEventKind::Axis;
        event.name = info.axis;
        event.value = info.value;
        return event;
    }
    // Click and input events share their target: the object path goes into `name` and the scene to
    // search into `scene`. If both keys are there, the event is a click.
    const bool isClick = file.Member(json, "click") != nullptr;
    if (isClick || file.Member(json, "input") != nullptr) {
        event.kind = isClick ? InputEventKind::Click : InputEventKind::Text;
        event.name = isClick ? info.click : info.input;
        event.scene = info.scene;
        if (!isClick) {
            // Only a missing "text" is an error; an empty one is accepted.
            if (!Require(file, json, place, "text")) {
                return std::nullopt;
            }
            event.text = info.text;
        }
        return event;
    }
    // "placement" is optional, so its absence is not reported. An empty name stands for any
    // placement, or for every one when readiness changes.
    if (file.Member(json, "ad") != nullptr) {
        event.kind = InputEventKind::Ad;
        event.ad = info.ad;
        event.name = info.placement;
        return event;
    }
    // The record holds the shift as text, so it is parsed here and a bad one is reported at the
    // "clock" value with the parser's reason. "+10m" moves the clock ten minutes forward and "-1d"
    // one day back.
    if (const JsonValue* clock = file.Member(json, "clock")) {
        std::string why;
        const std::optional<WallClock::Duration> shift = WallClock::ParseShift(info.clock, why);
        if (!shift) {
            file.Error(*clock, place + ".clock", why);
            return std::nullopt;
        }
        event.kind = InputEventKind::Clock;
        event.clockShift = *shift;
        return event;
    }
    // Reached when none of the known keys is there, for instance because it is misspelt. A new
    // kind of event belongs in this list too.
    file.Error(json, place,
               "expected one of \"pointer\", \"key\", \"touches\", \"axis\", \"click\", \"input\", \"ad\", "
               "\"clock\"");
    return std::nullopt;
}

// Events are stored in the order of the calls, not sorted by time. `realTime` says which clock
// `time` is measured on: an "rt" of 1.5 is stored as 1.5 with true.
void InputScript::Add(double time, InputEvent event, bool realTime) {
    m_events.push_back({time, realTime, std::move(event)});
}

// The key names must match those that ReadEvent looks up: renaming "phase" only here would make
// every touch count as incomplete. That each key is required is enforced there too; here it is
// only documented.
void InputTouchInfo::Describe(TypeBuilder<InputTouchInfo>& type) {
    type.Doc("One finger of a touches event; every key is required.");
    type.Field("id", &InputTouchInfo::id).Doc("The finger's id; it keeps it from began to ended.");
    type.Field("phase", &InputTouchInfo::phase).Doc("began, moved, stationary, ended or canceled.");
    type.Field("x", &InputTouchInfo::x).Unit("px").Doc("Screen pixels from the left.");
    type.Field("y", &InputTouchInfo::y).Unit("px").Doc("Screen pixels from the bottom.");
}

// One flat record serves all kinds of event, so most keys mean nothing for a given one. Which keys
// must go together is checked in ReadEvent, not by this description.
void InputEventInfo::Describe(TypeBuilder<InputEventInfo>& type) {
    type.Doc(
        "One event at a time \"t\" (or \"rt\"); its kind is the first of \"pointer\", \"key\", "
        "\"touches\", \"axis\", \"click\", \"input\", \"ad\" and \"clock\" that it has.");
    type.Field("t", &InputEventInfo::t).Unit("s").Doc("Game seconds since the start of the run.");
    type.Field("rt", &InputEventInfo::rt)
        .Unit("s")
        .Doc("Real seconds since the start instead (while paused).");
    type.Field("pointer", &InputEventInfo::pointer).Doc("The primary pointer goes down, moves or goes up.");
    type.Field("x", &InputEventInfo::x)
        .Unit("px")
        .Doc(
            "Pointer position from the left; a move needs it, a press or release without it is where the "
            "pointer is.");
    type.Field("y", &InputEventInfo::y).Unit("px").Doc("Pointer position from the bottom; goes with \"x\".");
    type.Field("key", &InputEventInfo::key).Doc("The key of \"code\" goes down or up.");
    type.Field("code", &InputEventInfo::code).Doc("The key of a key event, by name (\"Escape\").");
    type.Field("touches", &InputEventInfo::touches).Doc("The fingers reported in that frame.");
    type.Field("axis", &InputEventInfo::axis).Doc("The axis (\"Horizontal\") that \"value\" sets.");
    type.Field("value", &InputEventInfo::value).Range(-1, 1).Doc("The axis value, until it is set again.");
    type.Field("click", &InputEventInfo::click).Doc("Presses the button at this object path.");
    type.Field("input", &InputEventInfo::input)
        .Doc("Types \"text\" into the text input at this object path.");
    type.Field("text", &InputEventInfo::text).Doc("What an input event types.");
    type.Field("scene", &InputEventInfo::scene)
        .Doc("The scene a click or input event searches; empty: every loaded scene.");
    type.Field("ad", &InputEventInfo::ad)
        .Doc(
            "Tells the ad simulator how the next ad ends (finished, skipped, failed) or that placements "
            "become ready or unready.");
    type.Field("placement", &InputEventInfo::placement)
        .Doc("The ad placement an ad event is about; empty: any (a result) or every (readiness).");
    type.Field("clock", &InputEventInfo::clock)
        .Doc("Moves the wall clock: a signed number and a unit s, m, h or d (\"+10m\", \"-1d\").");
}

// FromInfo is what reports a missing "events" list, and it looks the list up by this same name.
void InputScriptInfo::Describe(TypeBuilder<InputScriptInfo>& type) {
    type.Doc("An input script: a timeline of input events that plays the part of the player.");
    type.Field("events", &InputScriptInfo::events)
        .Doc("The events; those due in one frame apply in time order (required).");
}

}  // namespace ck
