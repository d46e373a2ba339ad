#pragma once

#include <string>

namespace ck {

class AudioMixer;

/// A channel of an audio mixer ("Master/SFX"): players routed to it are scaled by its volume and its
/// parents'.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string path, const AudioMixerGroup* parent)
        : m_mixer(&mixer), m_name(std::move(name)), m_path(std::move(path)), m_parent(parent) {}

    const std::string& Name() const { return m_name; }
    /// Names from the top group down, "/"-separated ("Master/SFX").
    const std::string& Path() const { return m_path; }
    /// The group above; null for a top group.
    const AudioMixerGroup* Parent() const { return m_parent; }
    const AudioMixer& Mixer() const { return *m_mixer; }

private:
    AudioMixer* m_mixer;
    std::string m_name;
    std::string m_path;
    const AudioMixerGroup* m_parent;
};

}  // namespace ck
