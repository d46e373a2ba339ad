/*
 * Builds a tree of mixer groups with named volumes in decibels and works out the gain of a group
 * from them. Load and Parse differ in their source, then both run Build, which adds the groups
 * before the parameters because each parameter has to find its group. The groups lie in one flat
 * list in tree order, linked upward by parent pointers, and parameters point at groups in that
 * list. SetFloat changes a stored volume, and Gain reads the volumes afresh on each call, so a
 * change shows in the next result.
 */
#include "casualkit/engine/audio/AudioMixer.h"

#include "casualkit/engine/data/RecordFile.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace ck {
namespace {

// Decibels to a factor: 0 gives 1, -20 gives 0.1. The lowest volume is cut to exactly 0, where the
// formula would still leave 0.0001 at -80.
float Linear(float decibels) {
    return decibels <= AudioMixer::kMinVolume ? 0.f : std::pow(10.f, decibels / 20);
}

}  // namespace

// A mixer has to be owned by a shared_ptr, since FindMatchingGroups locks weak_from_this to share
// that ownership.
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::make_shared<AudioMixer>(std::move(name));
}

// Problems are reported under the asset path, or under the file's own path when that is empty. A
// mixer whose Build fails is dropped, so callers get a complete mixer or null.
std::shared_ptr<AudioMixer> AudioMixer::Load(const TypeRegistry& registry, const std::filesystem::path& file,
                                             const std::string& assetPath, Diagnostics& diagnostics) {
    RecordFile reader(registry, assetPath.empty() ? file.string() : assetPath, diagnostics);
    AudioMixerInfo info;
    if (!reader.Load(file, info)) {
        return nullptr;
    }
    auto mixer = Create(RecordFile::BaseName(file));
    mixer->m_assetPath = assetPath;
    return mixer->Build(reader, info) ? mixer : nullptr;
}

// The same steps as Load for text in memory. The caller supplies the name, `file` only labels the
// diagnostics, and the asset path is left unset.
std::shared_ptr<AudioMixer> AudioMixer::Parse(const TypeRegistry& registry, std::string text,
                                              std::string name, const std::string& file,
                                              Diagnostics& diagnostics) {
    RecordFile reader(registry, file, diagnostics);
    AudioMixerInfo info;
    if (!reader.Read(std::move(text), info)) {
        return nullptr;
    }
    auto mixer = Create(std::move(name));
    return mixer->Build(reader, info) ? mixer : nullptr;
}

// Goes on after a bad entry, so that one pass reports as many problems as it can, and lets the
// reader's failure state decide the result.
bool AudioMixer::Build(RecordFile& file, const AudioMixerInfo& info) {
    AddGroups(file, file.Root(), info.groups, nullptr, "groups");
    // The reader sized each list by its array, so the JSON elements and the records pair up.
    const auto parameters = file.Elements(file.Root(), "parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const JsonValue& item = parameters[i];
        const AudioMixerParameterInfo& parameter = info.parameters[i];
        const std::string place = RecordFile::ItemPlace("parameters", i);
        if (!item.IsObject()) {
            continue;
        }
        if (file.LacksText(item, "name", parameter.name) || file.LacksText(item, "group", parameter.group)) {
            file.Error(item, place, "a parameter needs a \"name\" and a \"group\"");
            continue;
        }
        const auto groups = FindMatchingGroups(parameter.group);
        if (groups.empty()) {
            if (const JsonValue* group = file.Member(item, "group"); group != nullptr && group->IsString()) {
                file.Error(*group, place + ".group", "no group '" + parameter.group + "'");
            }
            continue;
        }
        // When several groups match, the first in tree order is driven. Giving a longer path in
        // the file picks another.
        ExposeParameter(parameter.name, *groups.front(), parameter.value);
    }
    return !file.Failed();
}

// Walks the JSON and the parsed records side by side, matching them by index. The JSON is needed
// to place errors and to tell whether a name was given. A group without a name is skipped together
// with everything below it.
void AudioMixer::AddGroups(RecordFile& file, const JsonValue& owner,
                           const std::vector<AudioMixerGroupInfo>& groups, const AudioMixerGroup* parent,
                           const std::string& place) {
    // As deep as the file nests: the reader refuses nesting past JsonDocument::kMaxDepth.
    const std::string_view key = parent == nullptr ? "groups" : "children";
    const auto items = file.Elements(owner, key);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonValue& item = items[i];
        const std::string here = RecordFile::ItemPlace(place, i);
        if (!item.IsObject()) {
            continue;
        }
        if (file.LacksText(item, "name", groups[i].name)) {
            file.Error(item, here, "a group needs a \"name\"");
            continue;
        }
        const AudioMixerGroup& group = AddGroup(groups[i].name, parent);
        AddGroups(file, item, groups[i].children, &group, here + ".children");
    }
}

const AudioMixerGroup& AudioMixer::AddGroup(std::string name, const AudioMixerGroup* parent) {
    // Built before the name is moved away below. "Steps" under "Master/Effects" gets the path
    // "Master/Effects/Steps".
    std::string path = parent ? parent->Path() + "/" + name : name;
    auto group = std::make_unique<AudioMixerGroup>(*this, std::move(name), std::move(path), parent);
    // Keep tree order: after the parent's last descendant.
    auto at = m_groups.end();
    if (parent != nullptr) {
        // The closing slash keeps a neighbour such as "Master2" from passing for a descendant of
        // "Master".
        const std::string prefix = parent->Path() + "/";
        at = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g.get() == parent; });
        if (at != m_groups.end()) {
            ++at;
            // Relies on the descendants of a group lying directly after it, which this insertion
            // also preserves. With Master, Master/Music, Other in the list, a new child of Master
            // steps over Master/Music and lands before Other.
            while (at != m_groups.end() && (*at)->Path().starts_with(prefix)) {
                ++at;
            }
        }
    }
    // The list holds owning pointers, so the group keeps its address when the list grows or
    // shifts; child groups and parameters depend on that.
    return **m_groups.insert(at, std::move(group));
}

// Keeps the address of the group, which must belong to this mixer. Names are not checked for
// repeats: SetFloat and GetFloat use the first entry of a name, while Gain counts each entry.
void AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group, float decibels) {
    m_parameters.push_back({std::move(name), &group, std::clamp(decibels, kMinVolume, kMaxVolume)});
}

std::vector<std::shared_ptr<const AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view nameOrPath) const {
    std::vector<std::shared_ptr<const AudioMixerGroup>> out;
    if (nameOrPath.empty()) {
        return out;
    }
    // Each group handed out shares ownership of the mixer (aliasing), so a player's group never
    // outlives it.
    const std::shared_ptr<const AudioMixer> self = weak_from_this().lock();
    for (const auto& group : m_groups) {
        const std::string& path = group->Path();
        // A partial path matches only at a name boundary: "Effects/Steps" finds
        // "Master/Effects/Steps", where index 20 - 13 - 1 = 6 holds a slash, but "ffects/Steps"
        // does not. The size test comes first so that the index cannot wrap below zero.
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
            // Values beyond the limits are stored as the nearest limit, and the call still returns
            // true.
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

// Multiplies the factors of the group and its ancestors: -20 dB on a group and -20 dB on its
// parent give 0.1 * 0.1 = 0.01. A group without a parameter leaves the product as it is, and one
// silent ancestor makes it 0.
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

// The keys "name" and "children" are also spelled out in AddGroups, which reads the JSON directly;
// a renamed field must change in both places.
void AudioMixerGroupInfo::Describe(TypeBuilder<AudioMixerGroupInfo>& type) {
    type.Doc("A group of a mixer: players routed to it are scaled by its volume and its parents'.");
    type.Field("name", &AudioMixerGroupInfo::name)
        .Doc("The group's name; paths join names with \"/\" (required).");
    type.Field("children", &AudioMixerGroupInfo::children).Doc("The groups below this one.");
}

void AudioMixerParameterInfo::Describe(TypeBuilder<AudioMixerParameterInfo>& type) {
    type.Doc("A volume the game sets by name (SetFloat), driving one group.");
    type.Field("name", &AudioMixerParameterInfo::name).Doc("The name SetFloat and GetFloat take (required).");
    type.Field("group", &AudioMixerParameterInfo::group)
        .Doc("The group it drives: a name, a path, or the end of a path (required).");
    // States the same limits to which ExposeParameter clamps the value.
    type.Field("value", &AudioMixerParameterInfo::value)
        .Unit("dB")
        .Range(AudioMixer::kMinVolume, AudioMixer::kMaxVolume)
        .Doc("The starting volume; -80 is silence. Default 0.");
}

// Build and AddGroups look up "parameters" and "groups" by these same keys and expect one record
// for each array element.
void AudioMixerInfo::Describe(TypeBuilder<AudioMixerInfo>& type) {
    type.Doc("An audio mixer (assets/audio/NAME.mixer.json): a tree of groups and the volumes it exposes.");
    type.Field("groups", &AudioMixerInfo::groups).Doc("The top groups, each with the groups below it.");
    type.Field("parameters", &AudioMixerInfo::parameters).Doc("The volumes the game can set, in decibels.");
}

}  // namespace ck
