#pragma once

#include "casualkit/engine/data/ActionArg.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Diagnostics;
class RecordFile;

/// A moment in a state that calls an operation by name on the components of the player's object.
/// The texts of these records' fields are in their Describe functions, where the schema reads them.
struct AnimationEventInfo {
    float time = 0;
    std::string call;
    ActionArg arg;

    static void Describe(TypeBuilder<AnimationEventInfo>& type);
};

/// One state of an animation: a clip of a given length, looping or not.
struct AnimationStateInfo {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::string speedParameter;
    std::string next;
    /// In time order.
    std::vector<AnimationEventInfo> events;

    static void Describe(TypeBuilder<AnimationStateInfo>& type);
};

/// Type of an animation parameter ("float", "int" or "bool" in files).
enum class AnimationParameterType : std::int32_t { Float = 0, Int = 1, Bool = 2 };

/// A parameter with its starting value.
struct AnimationParameterInfo {
    std::string name;
    AnimationParameterType type = AnimationParameterType::Float;
    /// As written: a number, true / false, or nothing.
    ActionArg value;

    /// The starting value as the player keeps it: bools as 0 / 1, nothing as 0.
    float StartValue() const;
    static void Describe(TypeBuilder<AnimationParameterInfo>& type);
};

/// An animation description asset (`assets/anim/Rider.anim.json`): the states an AnimationPlayer
/// can play, the state it starts in, and its parameters. The file is this described record
/// (RegisterAnimationTypes registers it):
///
///     { "defaultState": "idle",
///       "states": [ { "name": "idle", "length": 1, "loop": true },
///                   { "name": "trickA", "length": 0.333, "next": "idle",
///                     "events": [ { "t": 0.2, "call": "TriggerEvent" } ] } ],
///       "parameters": [ { "name": "speedMultiplier", "type": "float", "value": 1 } ] }
class AnimationDescription {
public:
    /// Reads a description file with `registry`; every problem goes to `diagnostics` with the
    /// file's name (`assetPath`, or else its path), line and column. Null when there was an error.
    /// The name is the file name up to its first dot.
    static std::shared_ptr<AnimationDescription> Load(const TypeRegistry& registry,
                                                      const std::filesystem::path& file,
                                                      const std::string& assetPath, Diagnostics& diagnostics);
    /// Reads description text; `file` names it in messages.
    static std::shared_ptr<AnimationDescription> Parse(const TypeRegistry& registry, std::string text,
                                                       std::string name, const std::string& file,
                                                       Diagnostics& diagnostics);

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

    static void Describe(TypeBuilder<AnimationDescription>& type);

private:
    // What the record cannot say: names that must be there and match, times within a state.
    bool Check(RecordFile& file);

    std::string m_name;
    std::string m_assetPath;
    std::string m_defaultState;
    std::vector<AnimationStateInfo> m_states;
    std::vector<AnimationParameterInfo> m_parameters;
};

}  // namespace ck
