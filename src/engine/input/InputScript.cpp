#include "casualkit/engine/input/InputScript.h"

#include "casualkit/engine/data/AssetFiles.h"
#include "casualkit/platform/Log.h"

#include <nlohmann/json.hpp>


namespace ck {
namespace {

using Json = nlohmann::json;

// Collects the problems of one script so that all of them are reported, not only the first.
class Reader {
public:
    explicit Reader(std::string_view source) : m_problems{source} {}

    void Fail(const std::string& place, const std::string& what) { m_problems.Fail(place, what); }
    bool Failed() const { return m_problems.failed; }

    std::optional<float> Number(const Json& object, const char* key, const std::string& place, bool required) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Fail(place, Format("\"{0}\" is missing", key));
            }
            return std::nullopt;
        }
        if (!it->is_number()) {
            Fail(place + "/" + key, "expected a number");
            return std::nullopt;
        }
        return it->get<float>();
    }

    std::optional<std::string> String(const Json& object, const char* key, const std::string& place) {
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(place, Format("\"{0}\" is missing", key));
            return std::nullopt;
        }
        if (!it->is_string()) {
            Fail(place + "/" + key, "expected a text");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    std::optional<Vec2> Position(const Json& object, const std::string& place, bool required) {
        const auto x = Number(object, "x", place, required);
        const auto y = Number(object, "y", place, required);
        if (x.has_value() != y.has_value()) {
            if (!required) {
                Fail(place, "\"x\" and \"y\" go together");
            }
            return std::nullopt;
        }
        return x ? std::optional(Vec2(*x, *y)) : std::nullopt;
    }

    std::optional<TouchPhase> Phase(const std::string& name, const std::string& place) {
        if (name == "began") return TouchPhase::Began;
        if (name == "moved") return TouchPhase::Moved;
        if (name == "stationary") return TouchPhase::Stationary;
        if (name == "ended") return TouchPhase::Ended;
        if (name == "canceled" || name == "cancelled") return TouchPhase::Canceled;
        Fail(place, Format("unknown touch phase \"{0}\" (began, moved, stationary, ended, canceled)", name));
        return std::nullopt;
    }

    std::optional<InputEvent> Event(const Json& item, const std::string& place);

private:
    assetfile::Problems m_problems;
};

std::optional<InputEvent> Reader::Event(const Json& item, const std::string& place) {
    InputEvent event;
    if (item.contains("pointer")) {
        const auto action = String(item, "pointer", place);
        if (!action) {
            return std::nullopt;
        }
        if (*action == "down") {
            event.kind = InputEventKind::PointerDown;
        } else if (*action == "move") {
            event.kind = InputEventKind::PointerMove;
        } else if (*action == "up") {
            event.kind = InputEventKind::PointerUp;
        } else {
            Fail(place + "/pointer", Format("unknown pointer action \"{0}\" (down, move, up)", *action));
            return std::nullopt;
        }
        event.position = Position(item, place, event.kind == InputEventKind::PointerMove);
        if (event.kind == InputEventKind::PointerMove && !event.position) {
            return std::nullopt;
        }
        return event;
    }
    if (item.contains("key")) {
        const auto action = String(item, "key", place);
        const auto code = String(item, "code", place);
        if (!action || !code) {
            return std::nullopt;
        }
        if (*action != "down" && *action != "up") {
            Fail(place + "/key", Format("unknown key action \"{0}\" (down, up)", *action));
            return std::nullopt;
        }
        const auto key = KeyCodeFromName(*code);
        if (!key) {
            Fail(place + "/code", Format("unknown key code \"{0}\"", *code));
            return std::nullopt;
        }
        event.kind = *action == "down" ? InputEventKind::KeyDown : InputEventKind::KeyUp;
        event.key = *key;
        return event;
    }
    if (item.contains("touches")) {
        const Json& list = item["touches"];
        if (!list.is_array()) {
            Fail(place + "/touches", "expected a list of touches");
            return std::nullopt;
        }
        event.kind = InputEventKind::Touches;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string touchPlace = place + "/touches/" + std::to_string(i);
            if (!list[i].is_object()) {
                Fail(touchPlace, "expected an object");
                continue;
            }
            const auto id = Number(list[i], "id", touchPlace, true);
            const auto phaseName = String(list[i], "phase", touchPlace);
            const auto position = Position(list[i], touchPlace, true);
            const auto phase = phaseName ? Phase(*phaseName, touchPlace + "/phase") : std::nullopt;
            if (id && phase && position) {
                Touch touch;
                touch.id = static_cast<int>(*id);
                touch.phase = *phase;
                touch.position = *position;
                event.touches.push_back(touch);
            }
        }
        return event;
    }
    if (item.contains("axis")) {
        const auto name = String(item, "axis", place);
        const auto value = Number(item, "value", place, true);
        if (!name || !value) {
            return std::nullopt;
        }
        event.kind = InputEventKind::Axis;
        event.name = *name;
        event.value = *value;
        return event;
    }
    const bool isClick = item.contains("click");
    if (isClick || item.contains("input")) {
        const auto path = String(item, isClick ? "click" : "input", place);
        if (!path) {
            return std::nullopt;
        }
        event.kind = isClick ? InputEventKind::Click : InputEventKind::Text;
        event.name = *path;
        if (item.contains("scene")) {
            const auto scene = String(item, "scene", place);
            event.scene = scene.value_or("");
        }
        if (!isClick) {
            const auto text = String(item, "text", place);
            if (!text) {
                return std::nullopt;
            }
            event.text = *text;
        }
        return event;
    }
    Fail(place, "expected one of \"pointer\", \"key\", \"touches\", \"axis\", \"click\", \"input\"");
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path) {
    const auto text = assetfile::Read(path, "input script");
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, path.string());
}

std::optional<InputScript> InputScript::Parse(std::string_view json, std::string_view source) {
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    Reader reader(source);
    if (root.is_discarded()) {
        reader.Fail("/", "not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        reader.Fail("/", "expected an object with a list \"events\"");
        return std::nullopt;
    }
    InputScript script;
    const Json& events = root["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string place = "/events/" + std::to_string(i);
        const Json& item = events[i];
        if (!item.is_object()) {
            reader.Fail(place, "expected an object");
            continue;
        }
        const bool real = item.contains("rt");
        const auto time = reader.Number(item, real ? "rt" : "t", place, true);
        if (time && *time < 0) {
            reader.Fail(place, "a time must not be negative");
        }
        auto event = reader.Event(item, place);
        if (time && event) {
            script.Add(*time, std::move(*event), real);
        }
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return script;
}

void InputScript::Add(double time, InputEvent event, bool realTime) {
    m_events.push_back({time, realTime, std::move(event)});
}

}  // namespace ck
