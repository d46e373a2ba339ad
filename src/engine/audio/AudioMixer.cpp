#include "casualkit/engine/audio/AudioMixer.h"

#include "casualkit/engine/data/AssetFiles.h"
#include "casualkit/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace ck {
namespace {

using Json = nlohmann::json;
using Reader = assetfile::Problems;

void ReadGroups(AudioMixer& mixer, const Json& list, const AudioMixerGroup* parent, const std::string& place,
                Reader& reader) {
    if (!list.is_array()) {
        reader.Fail(place, "expected a list of groups");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = place + "/" + std::to_string(i);
        const Json& item = list[i];
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty()) {
            reader.Fail(here, "a group needs a \"name\"");
            continue;
        }
        const AudioMixerGroup& group = mixer.AddGroup(item["name"].get<std::string>(), parent);
        if (item.contains("children")) {
            ReadGroups(mixer, item["children"], &group, here + "/children", reader);
        }
    }
}

float Linear(float decibels) { return decibels <= AudioMixer::kMinVolume ? 0.f : std::pow(10.f, decibels / 20); }

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) { return std::make_shared<AudioMixer>(std::move(name)); }

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& file, std::string assetPath) {
    const auto text = assetfile::Read(file, "audio mixer");
    if (!text) {
        return nullptr;
    }
    auto mixer = Parse(*text, assetfile::BaseName(file), file.string());
    if (mixer) {
        mixer->m_assetPath = std::move(assetPath);
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view json, std::string name, std::string_view source) {
    Reader reader{source};
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Fail("/", "not a JSON object");
        return nullptr;
    }
    auto mixer = Create(std::move(name));
    if (root.contains("groups")) {
        ReadGroups(*mixer, root["groups"], nullptr, "/groups", reader);
    }
    if (root.contains("parameters")) {
        const Json& list = root["parameters"];
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const std::string here = "/parameters/" + std::to_string(i);
            const Json& item = list[i];
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("group") ||
                !item["group"].is_string()) {
                reader.Fail(here, "a parameter needs a \"name\" and a \"group\"");
                continue;
            }
            const auto groups = mixer->FindMatchingGroups(item["group"].get<std::string>());
            if (groups.empty()) {
                reader.Fail(here + "/group", Format("no group \"{0}\"", item["group"].get<std::string>()));
                continue;
            }
            const float value = item.contains("value") && item["value"].is_number() ? item["value"].get<float>() : 0.f;
            mixer->ExposeParameter(item["name"].get<std::string>(), *groups.front(), value);
        }
        if (!list.is_array()) {
            reader.Fail("/parameters", "expected a list of parameters");
        }
    }
    return reader.failed ? nullptr : mixer;
}

const AudioMixerGroup& AudioMixer::AddGroup(std::string name, const AudioMixerGroup* parent) {
    std::string path = parent ? parent->Path() + "/" + name : name;
    auto group = std::make_unique<AudioMixerGroup>(*this, std::move(name), std::move(path), parent);
    // Keep tree order: after the parent's last descendant.
    auto at = m_groups.end();
    if (parent != nullptr) {
        const std::string prefix = parent->Path() + "/";
        at = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g.get() == parent; });
        if (at != m_groups.end()) {
            ++at;
            while (at != m_groups.end() && (*at)->Path().starts_with(prefix)) {
                ++at;
            }
        }
    }
    return **m_groups.insert(at, std::move(group));
}

void AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group, float decibels) {
    m_parameters.push_back({std::move(name), &group, std::clamp(decibels, kMinVolume, kMaxVolume)});
}

std::vector<std::shared_ptr<const AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view nameOrPath) const {
    std::vector<std::shared_ptr<const AudioMixerGroup>> out;
    if (nameOrPath.empty()) {
        return out;
    }
    // Each group handed out shares ownership of the mixer (aliasing), so a player's group never
    // outlives it.
    const std::shared_ptr<const AudioMixer> self = weak_from_this().lock();
    for (const auto& group : m_groups) {
        const std::string& path = group->Path();
        const bool matches = group->Name() == nameOrPath || path == nameOrPath ||
                             (path.size() > nameOrPath.size() && path.ends_with(nameOrPath) &&
                              path[path.size() - nameOrPath.size() - 1] == '/');
        if (matches) {
            out.emplace_back(self, group.get());
        }
    }
    return out;
}

std::vector<const AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<const AudioMixerGroup*> out;
    for (const auto& group : m_groups) {
        out.push_back(group.get());
    }
    return out;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (Parameter& p : m_parameters) {
        if (p.name == parameter) {
            p.decibels = std::clamp(decibels, kMinVolume, kMaxVolume);
            return true;
        }
    }
    Log::Warning("The audio mixer {0} exposes no parameter {1}", m_name, parameter);
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const Parameter& p : m_parameters) {
        if (p.name == parameter) {
            return p.decibels;
        }
    }
    return std::nullopt;
}

float AudioMixer::Gain(const AudioMixerGroup& group) const {
    float gain = 1;
    for (const AudioMixerGroup* g = &group; g != nullptr; g = g->Parent()) {
        for (const Parameter& p : m_parameters) {
            if (p.group == g) {
                gain *= Linear(p.decibels);
            }
        }
    }
    return gain;
}

}  // namespace ck
