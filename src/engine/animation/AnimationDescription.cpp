#include "casualkit/engine/animation/AnimationDescription.h"

#include "casualkit/engine/data/AssetFiles.h"
#include "casualkit/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ck {
namespace {

using Json = nlohmann::json;
using Reader = assetfile::Problems;

std::optional<ActionArg> ReadArg(const Json& value) {
    if (value.is_boolean()) {
        return ActionArg::Bool(value.get<bool>());
    }
    if (value.is_number_integer()) {
        return ActionArg::Int(value.get<std::int32_t>());
    }
    if (value.is_number()) {
        return ActionArg::Float(value.get<float>());
    }
    if (value.is_string()) {
        return ActionArg::String(value.get<std::string>());
    }
    return std::nullopt;
}

void ReadState(AnimationDescription& description, const Json& item, const std::string& place, Reader& reader) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        item["name"].get<std::string>().empty()) {
        reader.Fail(place, "a state needs a \"name\"");
        return;
    }
    AnimationStateInfo state;
    state.name = item["name"].get<std::string>();
    if (description.Find(state.name) != nullptr) {
        reader.Fail(place + "/name", Format("a second state \"{0}\"", state.name));
        return;
    }
    const auto number = [&](const char* key, float& out) {
        if (!item.contains(key)) {
            return;
        }
        if (!item[key].is_number() || item[key].get<float>() < 0) {
            reader.Fail(place + "/" + key, "expected a number, 0 or more");
            return;
        }
        out = item[key].get<float>();
    };
    const auto text = [&](const char* key, std::string& out) {
        if (!item.contains(key)) {
            return;
        }
        if (!item[key].is_string()) {
            reader.Fail(place + "/" + key, "expected a text");
            return;
        }
        out = item[key].get<std::string>();
    };
    number("length", state.length);
    number("speed", state.speed);
    text("speedParameter", state.speedParameter);
    text("next", state.next);
    if (item.contains("loop")) {
        if (!item["loop"].is_boolean()) {
            reader.Fail(place + "/loop", "expected true or false");
        } else {
            state.loop = item["loop"].get<bool>();
        }
    }
    const Json empty = Json::array();
    const Json& events = item.contains("events") ? item["events"] : empty;
    if (!events.is_array()) {
        reader.Fail(place + "/events", "expected a list of events");
    }
    for (std::size_t i = 0; events.is_array() && i < events.size(); ++i) {
        const std::string here = place + "/events/" + std::to_string(i);
        const Json& e = events[i];
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !e.contains("call") || !e["call"].is_string()) {
            reader.Fail(here, "an event needs \"t\" (seconds) and \"call\" (an operation name)");
            continue;
        }
        AnimationEventInfo event;
        event.time = e["t"].get<float>();
        event.call = e["call"].get<std::string>();
        if (event.time < 0 || event.time > state.length) {
            reader.Fail(here + "/t", Format("{0} is outside the state's length {1}", event.time, state.length));
            continue;
        }
        if (e.contains("arg")) {
            const auto arg = ReadArg(e["arg"]);
            if (!arg) {
                reader.Fail(here + "/arg", "expected a bool, a number or a text");
                continue;
            }
            event.arg = *arg;
        }
        state.events.push_back(std::move(event));
    }
    description.AddState(std::move(state));
}

void ReadParameter(AnimationDescription& description, const Json& item, const std::string& place, Reader& reader) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
        reader.Fail(place, "a parameter needs a \"name\"");
        return;
    }
    AnimationParameterInfo parameter;
    parameter.name = item["name"].get<std::string>();
    const std::string type = item.contains("type") && item["type"].is_string() ? item["type"].get<std::string>() : "float";
    if (type == "float") {
        parameter.type = AnimationParameterType::Float;
    } else if (type == "int") {
        parameter.type = AnimationParameterType::Int;
    } else if (type == "bool") {
        parameter.type = AnimationParameterType::Bool;
    } else {
        reader.Fail(place + "/type", Format("unknown parameter type \"{0}\" (float, int, bool)", type));
        return;
    }
    if (item.contains("value")) {
        const Json& value = item["value"];
        if (value.is_boolean()) {
            parameter.value = value.get<bool>() ? 1.f : 0.f;
        } else if (value.is_number()) {
            parameter.value = value.get<float>();
        } else {
            reader.Fail(place + "/value", "expected a number or true / false");
            return;
        }
    }
    description.AddParameter(std::move(parameter));
}

}  // namespace

std::shared_ptr<AnimationDescription> AnimationDescription::Load(const std::filesystem::path& file,
                                                                 std::string assetPath) {
    const auto text = assetfile::Read(file, "animation description");
    if (!text) {
        return nullptr;
    }
    auto description = Parse(*text, assetfile::BaseName(file), file.string());
    if (description) {
        description->m_assetPath = std::move(assetPath);
    }
    return description;
}

std::shared_ptr<AnimationDescription> AnimationDescription::Parse(std::string_view json, std::string name,
                                                                  std::string_view source) {
    Reader reader{source};
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("states") || !root["states"].is_array()) {
        reader.Fail("/", "expected an object with a list \"states\"");
        return nullptr;
    }
    auto description = std::make_shared<AnimationDescription>(std::move(name));
    const Json& states = root["states"];
    for (std::size_t i = 0; i < states.size(); ++i) {
        ReadState(*description, states[i], "/states/" + std::to_string(i), reader);
    }
    if (root.contains("parameters")) {
        const Json& parameters = root["parameters"];
        for (std::size_t i = 0; parameters.is_array() && i < parameters.size(); ++i) {
            ReadParameter(*description, parameters[i], "/parameters/" + std::to_string(i), reader);
        }
        if (!parameters.is_array()) {
            reader.Fail("/parameters", "expected a list of parameters");
        }
    }
    if (root.contains("defaultState")) {
        if (!root["defaultState"].is_string() || description->Find(root["defaultState"].get<std::string>()) == nullptr) {
            reader.Fail("/defaultState", "expected the name of one of the states");
        } else {
            description->m_defaultState = root["defaultState"].get<std::string>();
        }
    }
    for (std::size_t i = 0; i < description->m_states.size(); ++i) {
        const std::string& next = description->m_states[i].next;
        if (!next.empty() && description->Find(next) == nullptr) {
            reader.Fail("/states/" + std::to_string(i) + "/next", Format("no state \"{0}\"", next));
        }
    }
    return reader.failed ? nullptr : description;
}

const AnimationStateInfo* AnimationDescription::Find(std::string_view state) const {
    for (const AnimationStateInfo& info : m_states) {
        if (info.name == state) {
            return &info;
        }
    }
    return nullptr;
}

void AnimationDescription::AddState(AnimationStateInfo state) {
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEventInfo& a, const AnimationEventInfo& b) { return a.time < b.time; });
    m_states.push_back(std::move(state));
}

}  // namespace ck
