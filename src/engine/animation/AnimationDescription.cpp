/*
 * Turns description files or text into checked AnimationDescription objects. Load and Parse let a
 * RecordFile fill the fields that the Describe functions name, then Check compares the JSON with
 * the filled records for rules the fields cannot express; a failure in either step gives null.
 * Check relies on records and JSON elements having the same order, so it sorts a state's events
 * only once they are checked. Descriptions can also be built in code with AddState, which sorts
 * the events but checks nothing.
 */
#include "casualkit/engine/animation/AnimationDescription.h"

#include "casualkit/engine/data/RecordFile.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Text.h"

#include <algorithm>

namespace ck {
namespace {

std::string Quoted(std::string_view text) {
    return std::string("'").append(text).append("'");
}

void SortEvents(AnimationStateInfo& state) {
    // The sort is stable, so events at the same time keep their written order: a at 0.5, b at 0.2,
    // c at 0.5 become b, a, c.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimationEventInfo& a, const AnimationEventInfo& b) { return a.time < b.time; });
}

}  // namespace

std::shared_ptr<AnimationDescription> AnimationDescription::Load(const TypeRegistry& registry,
                                                                 const std::filesystem::path& file,
                                                                 const std::string& assetPath,
                                                                 Diagnostics& diagnostics) {
    RecordFile reader(registry, assetPath.empty() ? file.string() : assetPath, diagnostics);
    auto description = std::make_shared<AnimationDescription>(RecordFile::BaseName(file));
    // Check runs only after a successful read, because it indexes the records by the positions of
    // the JSON elements.
    if (!reader.Load(file, *description) || !description->Check(reader)) {
        return nullptr;
    }
    // The path is not part of the file's record, so it is set here; Parse leaves it empty.
    description->m_assetPath = assetPath;
    return description;
}

// Follows the same steps as Load, but the caller supplies both the text and the name.
std::shared_ptr<AnimationDescription> AnimationDescription::Parse(const TypeRegistry& registry,
                                                                  std::string text, std::string name,
                                                                  const std::string& file,
                                                                  Diagnostics& diagnostics) {
    RecordFile reader(registry, file, diagnostics);
    auto description = std::make_shared<AnimationDescription>(std::move(name));
    if (!reader.Read(std::move(text), *description) || !description->Check(reader)) {
        return nullptr;
    }
    return description;
}

// Goes on after an error, so one load can report several problems. The result comes from the
// reader's failure flag at the end, not from the single checks.
bool AnimationDescription::Check(RecordFile& file) {
    const JsonValue& root = file.Root();
    if (file.Member(root, "states") == nullptr) {
        file.Error(root, {}, "an animation description needs \"states\": a list of states");
    }
    // The reader sized each list by its array, so the JSON elements and the records pair up.
    const auto states = file.Elements(root, "states");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const JsonValue& item = states[i];
        AnimationStateInfo& state = m_states[i];
        const std::string place = RecordFile::ItemPlace("states", i);
        if (!item.IsObject()) {
            // Skipping keeps i in step with the JSON, so the later states still pair with their
            // own records.
            continue;
        }
        if (file.LacksText(item, "name", state.name)) {
            file.Error(item, place, "a state needs a \"name\"");
        }
        // Looks at earlier states only, so of two states named "idle" the second is reported. The
        // break keeps a third one from being reported twice, and empty names are not compared, so
        // nameless states do not count as duplicates.
        for (std::size_t j = 0; j < i && !state.name.empty(); ++j) {
            if (m_states[j].name == state.name) {
                file.Error(*file.Member(item, "name"), place + ".name",
                           "a second state " + Quoted(state.name));
                break;
            }
        }
        // The JSON number is checked rather than the record so that the message can point at its
        // place in the file. A key left out is fine, as the record then keeps its default of 1; 0
        // is accepted.
        for (const char* key : {"length", "speed"}) {
            const JsonValue* number = file.Member(item, key);
            if (number != nullptr && number->IsNumber() && number->Number() < 0) {
                file.Error(*number, place + "." + key, "expected a number, 0 or more");
            }
        }
        const auto events = file.Elements(item, "events");
        for (std::size_t j = 0; j < events.size(); ++j) {
            const JsonValue& eventJson = events[j];
            const AnimationEventInfo& event = state.events[j];
            const std::string eventPlace = place + "." + RecordFile::ItemPlace("events", j);
            if (!eventJson.IsObject()) {
                continue;
            }
            const JsonValue* time = file.Member(eventJson, "t");
            // The JSON is asked for "t" because the record's time is 0 both when the key is
            // missing and when 0 is written.
            if (time == nullptr || (event.call.empty() && !file.Member(eventJson, "call"))) {
                file.Error(eventJson, eventPlace,
                           "an event needs \"t\" (seconds) and \"call\" (an operation name)");
                continue;
            }
            // Both ends are allowed: in a state of length 2, events at 0 and 2 pass and one at 2.5
            // is an error. A state without a "length" is measured against the default of 1.
            if (time->IsNumber() && (event.time < 0 || event.time > state.length)) {
                file.Error(*time, eventPlace + ".t",
                           FormatNumber(event.time) + " is outside the state's length " +
                               FormatNumber(state.length));
            }
        }
        // Must come after the loop above, which pairs state.events[j] with the j-th JSON event;
        // sorting earlier would put messages on the wrong events.
        SortEvents(state);
    }
    const auto parameters = file.Elements(root, "parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const JsonValue& item = parameters[i];
        const std::string place = RecordFile::ItemPlace("parameters", i);
        if (!item.IsObject()) {
            continue;
        }
        if (file.LacksText(item, "name", m_parameters[i].name)) {
            file.Error(item, place, "a parameter needs a \"name\"");
        }
        const JsonValue* value = file.Member(item, "value");
        // ActionArg can also hold a text, so a text is refused here; StartValue would turn it into
        // 0. A missing value is fine and starts at 0 as well.
        if (value != nullptr && value->IsString()) {
            file.Error(*value, place + ".value", "expected a number or true / false, got a string");
        }
    }
    // A missing "defaultState" means that no state is played at the start, so only a written one
    // has to match a state.
    if (const JsonValue* state = file.Member(root, "defaultState"); state != nullptr && state->IsString()) {
        if (Find(m_defaultState) == nullptr) {
            file.Error(*state, "defaultState",
                       "expected the name of one of the states, got " + Quoted(m_defaultState));
        }
    }
    // Find searches the whole list, so a state may name a later state or itself as its next one.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string& next = m_states[i].next;
        if (!next.empty() && Find(next) == nullptr) {
            // The member can be dereferenced because next is empty by default: a non-empty one was
            // read from this JSON key.
            file.Error(*file.Member(states[i], "next"), RecordFile::ItemPlace("states", i) + ".next",
                       "no state " + Quoted(next));
        }
    }
    return !file.Failed();
}

// A linear search that returns the first match. The pointer leads into m_states, so a later
// AddState may invalidate it when the vector grows.
const AnimationStateInfo* AnimationDescription::Find(std::string_view state) const {
    for (const AnimationStateInfo& info : m_states) {
        if (info.name == state) {
            return &info;
        }
    }
    return nullptr;
}

void AnimationDescription::AddState(AnimationStateInfo state) {
    SortEvents(state);
    m_states.push_back(std::move(state));
}

float AnimationParameterInfo::StartValue() const {
    // The kind of the written value decides, not the declared type: true gives 1, the integer 3
    // gives 3, and nothing or a text gives 0.
    switch (value.kind) {
        case ArgKind::Bool:
            return value.boolValue ? 1.f : 0.f;
        case ArgKind::Int:
            return static_cast<float>(value.intValue);
        case ArgKind::Float:
            return value.floatValue;
        default:
            return 0;
    }
}

void AnimationEventInfo::Describe(TypeBuilder<AnimationEventInfo>& type) {
    type.Doc("A moment of a state that calls an operation on the components of the player's object.");
    // The file's key is "t" while the member is called time; Check looks the key up by the same
    // text.
    type.Field("t", &AnimationEventInfo::time)
        .Unit("s")
        .Doc("Seconds from the state's start, within its length.");
    type.Field("call", &AnimationEventInfo::call).Doc("The operation it calls (\"TriggerEvent\").");
    type.Field("arg", &AnimationEventInfo::arg)
        .Doc("What it passes: true / false, a number or a text; none by default.");
}

// Check asks the JSON for "name", "length", "speed", "next" and "events" by these same texts, so a
// field renamed here must be renamed there too.
void AnimationStateInfo::Describe(TypeBuilder<AnimationStateInfo>& type) {
    type.Doc("A state: a clip of a given length, looping or not.");
    type.Field("name", &AnimationStateInfo::name).Doc("The state's name, which Play takes (required).");
    type.Field("length", &AnimationStateInfo::length)
        .Unit("s")
        .Doc("Seconds at speed 1, 0 or more. Default 1.");
    type.Field("loop", &AnimationStateInfo::loop).Doc("Starts over at its end. Default false.");
    type.Field("speed", &AnimationStateInfo::speed).Doc("Rate of this state, 0 or more. Default 1.");
    type.Field("speedParameter", &AnimationStateInfo::speedParameter)
        .Doc("A float parameter that multiplies the rate when set (\"speedMultiplier\"); empty for none.");
    type.Field("next", &AnimationStateInfo::next)
        .Doc("The state a non-looping state goes on to at its end; empty: it holds its last frame.");
    type.Field("events", &AnimationStateInfo::events)
        .Doc("Operations called as the playhead passes their time.");
}

void AnimationParameterInfo::Describe(TypeBuilder<AnimationParameterInfo>& type) {
    type.Doc("A parameter of the player with its starting value.");
    type.Field("name", &AnimationParameterInfo::name).Doc("The name SetFloat, GetBool ... take (required).");
    type.Field("type", &AnimationParameterInfo::type).Doc("float, int or bool. Default float.");
    type.Field("value", &AnimationParameterInfo::value)
        .Doc("The starting value: a number, or true / false. Default 0.");
}

// The name and asset path are left out on purpose of the record: Load and Parse supply them, so a
// file has no field for either. The three keys below are the ones Check looks up.
void AnimationDescription::Describe(TypeBuilder<AnimationDescription>& type) {
    type.Doc("An animation description (assets/anim/NAME.anim.json): the states an AnimationPlayer plays.");
    type.Field("defaultState", &AnimationDescription::m_defaultState)
        .Doc("The state played when the player starts; empty for none.");
    type.Field("states", &AnimationDescription::m_states)
        .Doc("The states, each with a name of its own (required).");
    type.Field("parameters", &AnimationDescription::m_parameters)
        .Doc("Parameters with their starting values.");
}

}  // namespace ck
