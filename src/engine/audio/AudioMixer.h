#pragma once

#include "casualkit/engine/audio/AudioMixerGroup.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Diagnostics;
class RecordFile;
struct JsonValue;

/// One group as a mixer file writes it, with the groups below it.
struct AudioMixerGroupInfo {
    std::string name;
    std::vector<AudioMixerGroupInfo> children;

    static void Describe(TypeBuilder<AudioMixerGroupInfo>& type);
};

/// One exposed parameter as a mixer file writes it.
struct AudioMixerParameterInfo {
    std::string name;
    std::string group;
    float value = 0;

    static void Describe(TypeBuilder<AudioMixerParameterInfo>& type);
};

/// The record a mixer file is (RegisterAudioTypes registers it as format "mixer").
struct AudioMixerInfo {
    std::vector<AudioMixerGroupInfo> groups;
    std::vector<AudioMixerParameterInfo> parameters;

    static void Describe(TypeBuilder<AudioMixerInfo>& type);
};

/// An audio mixer asset (`assets/audio/Main.mixer.json`): a tree of groups and the volume
/// parameters it exposes to the game, in decibels. Each exposed parameter drives the volume of one
/// group. The file is an AudioMixerInfo:
///
///     { "groups": [ { "name": "Master", "children": [ { "name": "SFX" }, { "name": "Music" } ] } ],
///       "parameters": [ { "name": "sfxVol", "group": "SFX", "value": 0 },
///                       { "name": "musicVol", "group": "Music", "value": 0 } ] }
///
/// Make mixers with Load, Parse or Create (they hand out groups that keep the mixer alive).
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    /// Lowest and highest volume in decibels; -80 dB is silence.
    static constexpr float kMinVolume = -80;
    static constexpr float kMaxVolume = 20;

    /// An empty mixer named `name`.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    /// Reads a mixer file with `registry`; every problem goes to `diagnostics` with the file's name
    /// (`assetPath`, or else its path), line and column. Null when there was an error. The name is
    /// the file name up to its first dot.
    static std::shared_ptr<AudioMixer> Load(const TypeRegistry& registry, const std::filesystem::path& file,
                                            const std::string& assetPath, Diagnostics& diagnostics);
    /// Reads mixer text; `file` names it in messages.
    static std::shared_ptr<AudioMixer> Parse(const TypeRegistry& registry, std::string text, std::string name,
                                             const std::string& file, Diagnostics& diagnostics);

    explicit AudioMixer(std::string name) : m_name(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& AssetPath() const { return m_assetPath; }

    /// Adds a group under `parent` (null: a top group); returns it.
    const AudioMixerGroup& AddGroup(std::string name, const AudioMixerGroup* parent = nullptr);
    /// Exposes a volume parameter in decibels driving `group`'s volume.
    void ExposeParameter(std::string name, const AudioMixerGroup& group, float decibels = 0);

    /// Groups whose name is `nameOrPath`, whose path is it, or whose path ends with "/" and it, in
    /// tree order. Empty for an empty text.
    std::vector<std::shared_ptr<const AudioMixerGroup>> FindMatchingGroups(std::string_view nameOrPath) const;
    /// Every group in tree order.
    std::vector<const AudioMixerGroup*> Groups() const;

    /// Sets an exposed parameter (clamped to [-80, 20] dB). False, with a warning, when the mixer
    /// exposes no parameter of that name.
    bool SetFloat(std::string_view parameter, float decibels);
    /// The value of an exposed parameter; nothing when there is none of that name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// Linear gain of a group: the product of its and its parents' parameters converted from
    /// decibels (0 dB is 1, -80 dB is 0).
    float Gain(const AudioMixerGroup& group) const;

private:
    // Builds the mixer from its file's record; false after reporting what does not fit.
    bool Build(RecordFile& file, const AudioMixerInfo& info);
    void AddGroups(RecordFile& file, const JsonValue& owner, const std::vector<AudioMixerGroupInfo>& groups,
                   const AudioMixerGroup* parent, const std::string& place);

    struct Parameter {
        std::string name;
        const AudioMixerGroup* group;
        float decibels;
    };

    std::string m_name;
    std::string m_assetPath;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;  // in tree order; addresses stay put
    std::vector<Parameter> m_parameters;
};

}  // namespace ck
