#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "casualkit/engine/data/ActionArg.h"

namespace ck {

/// A moment in a state that calls an operation by name on the components of the player's object.
struct AnimationEventInfo {
    /// Seconds from the state's start, within its length.
    float time = 0;
    /// Operation name ("TriggerEvent").
    std::string call;
    /// What it passes: nothing, a bool, an int, a float or a text.
    ActionArg arg;
};

/// One state of an animation: a clip of a given length, looping or not.
struct AnimationStateInfo {
    std::string name;
    /// Seconds at speed 1. Default 1.
    float length = 1;
    bool loop = false;
    /// Rate of this state. Default 1.
    float speed = 1;
    /// A float parameter that multiplies the rate when set ("speedMultiplier"); empty for none.
    std::string speedParameter;
    /// The state a non-looping state goes on to at its end; empty: it holds its last frame.
    std::string next;
    /// Events in time order.
    std::vector<AnimationEventInfo> events;
};

/// Type of an animation parameter.
enum class AnimationParameterType : std::int32_t { Float = 0, Int = 1, Bool = 2 };

/// A parameter with its starting value.
struct AnimationParameterInfo {
    std::string name;
    AnimationParameterType type = AnimationParameterType::Float;
    float value = 0;  ///< bools as 0 / 1
};

/// An animation description asset (`assets/anim/Rider.anim.json`): the states an AnimationPlayer
/// can play, the state it starts in, and its parameters. The file:
///
///     { "defaultState": "idle",
///       "states": [ { "name": "idle", "length": 1, "loop": true },
///                   { "name": "trickA", "length": 0.333, "next": "idle",
///                     "events": [ { "t": 0.2, "call": "TriggerEvent" } ] } ],
///       "parameters": [ { "name": "speedMultiplier", "type": "float", "value": 1 } ] }
class AnimationDescription {
public:
    /// Reads a description file; logs every problem with the file and place, and gives null when
    /// there was any. The name is the file name up to its first dot.
    static std::shared_ptr<AnimationDescription> Load(const std::filesystem::path& file, std::string assetPath = {});
    static std::shared_ptr<AnimationDescription> Parse(std::string_view json, std::string name,
                                                       std::string_view source);

    AnimationDescription() = default;
    explicit AnimationDescription(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    const std::string& AssetPath() const { return m_assetPath; }
    /// The state played when the player starts; empty for none.
    const std::string& DefaultState() const { return m_defaultState; }
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }
    const std::vector<AnimationStateInfo>& States() const { return m_states; }
    const std::vector<AnimationParameterInfo>& Parameters() const { return m_parameters; }
    /// The state of that name; null when there is none.
    const AnimationStateInfo* Find(std::string_view state) const;

    /// Adds a state (its events are sorted by time).
    void AddState(AnimationStateInfo state);
    void AddParameter(AnimationParameterInfo parameter) { m_parameters.push_back(std::move(parameter)); }

private:
    std::string m_name;
    std::string m_assetPath;
    std::string m_defaultState;
    std::vector<AnimationStateInfo> m_states;
    std::vector<AnimationParameterInfo> m_parameters;
};

}  // namespace ck
