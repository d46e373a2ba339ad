/*
 * Loads the scenes, templates, data assets and settings of one game folder, and can check the
 * folder as a whole. GameFolder is a thin front for Impl, which holds the caches and is also the
 * resolver that file loaders call back for the paths they come across. A referenced path is
 * brought to normal form, looked up in a cache, checked to lie inside the folder and then read.
 * Problems are collected as diagnostics, or as a reason in `why` that the caller turns into one.
 * The engine's scene lookup reaches Impl through a weak pointer, so it may outlive the folder.
 */
#include "casualkit/engine/app/GameFolder.h"

#include "casualkit/engine/data/ActionLoops.h"
#include "casualkit/engine/data/DataAssetFile.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/SceneFile.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/data/ValueReader.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/scene/Engine.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

namespace ck {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSceneSuffix = ".scene.json";
constexpr std::string_view kAutoplayFile = "autoplay.json";

// 'text', built by appending (GCC 12 warns wrongly at -O3 about "'" + std::string(...)).
std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append("'").append(text).append("'");
    return out;
}

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Cuts the text to what was really read, in case the file became shorter after its size was
    // taken.
    out.resize(static_cast<std::size_t>(in.gcount()));
    // A read that comes up short sets the stream's fail bit but not its bad bit, so it still
    // counts as success, as does an empty file with empty text.
    return !in.bad();
}

// "templates/Coin.json" in normal form, or empty when the path leaves the folder or is absolute.
std::string NormalPath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos) {
        return {};
    }
    // Works on the text of the path alone and follows no links; Inside does that.
    // "templates/./Coin.json" and "templates/Coin.json" become the same cache key,
    // "templates/../data/a.json" becomes "data/a.json", and "../a.json" is refused.
    const fs::path normal = fs::path(std::string(path)).lexically_normal();
    if (normal.is_absolute() || normal.empty() || *normal.begin() == "..") {
        return {};
    }
    return normal.generic_string();
}

std::vector<std::string> ListFiles(const fs::path& root, std::string_view folder, std::string_view suffix,
                                   bool recursive) {
    std::vector<std::string> out;
    std::error_code error;
    const fs::path dir = root / folder;
    // A folder that does not exist gives an empty list and no error, so a game may leave it out.
    if (!fs::is_directory(dir, error)) {
        return out;
    }
    const auto visit = [&](const fs::directory_entry& entry) {
        std::error_code e;
        // A link is listed under its own name, whatever it leads to (or when it leads nowhere), so that
        // loading it reports what is wrong with it.
        if (!entry.is_regular_file(e) && !entry.is_symlink(e)) {
            return;
        }
        const std::string name = entry.path().filename().string();
        // Strictly longer, so that a file named just ".scene.json", with no scene name in front,
        // is left out. An empty suffix takes any file.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // The same form NormalPath gives, relative to the root with forward slashes, so
            // Validate can look these paths up in the caches.
            out.push_back(entry.path().lexically_relative(root).generic_string());
        }
    };
    if (recursive) {
        // The iterator does not walk into linked folders unless asked to, so a link that leads
        // back up cannot make it go round forever.
        for (const auto& entry :
             fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, error)) {
            visit(entry);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            visit(entry);
        }
    }
    // Directory order differs between systems; sorting makes lists and diagnostics come out the
    // same on each of them.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// The folder's state, shared with the engine's scene resolver through a weak pointer: a scene load
// after the folder has gone finds nothing instead of a dangling folder.
class GameFolder::Impl : public AssetResolver {
public:
    Impl(Engine& engine, const TypeRegistry& registry, fs::path root)
        : m_engine(engine), m_registry(registry), m_root(std::move(root)) {
        std::error_code error;
        // Inside compares real paths with this one. If the root was itself reached through a link,
        // comparing with m_root would make the folder's own files look as if they were outside.
        m_realRoot = fs::weakly_canonical(m_root, error);
    }

    // The file at `normal` (a path in normal form under the folder) when it is a file inside the game
    // folder once every link on the way is followed; otherwise nothing, with the reason in `why`. A
    // link must never lead a game folder's reference to a file elsewhere on the machine.
    std::optional<fs::path> Inside(const std::string& normal, std::string& why) const {
        const fs::path file = m_root / normal;
        std::error_code error;
        const fs::file_status status = fs::status(file, error);
        if (!fs::exists(status)) {
            // The first status follows links, so a broken link looks like a missing file. Asking
            // about the link itself tells the two apart.
            why = fs::is_symlink(fs::symlink_status(file, error))
                      ? Quoted(normal) + " is a link that leads nowhere"
                      : "cannot find " + Quoted(normal);
            return std::nullopt;
        }
        const fs::path real = fs::weakly_canonical(file, error);
        const fs::path relative = real.lexically_relative(m_realRoot);
        if (error || relative.empty() || *relative.begin() == "..") {
            why = Quoted(normal) + " is a link that leads out of the game folder";
            return std::nullopt;
        }
        if (!fs::is_regular_file(status)) {
            why = Quoted(normal) + " is not a file";
            return std::nullopt;
        }
        // The path as it was referenced, not the link's target, so a later look at the extension
        // sees the name used in the game folder.
        return file;
    }

    ~Impl() override {
        // Data assets may refer to each other in rings; cut the references between cached assets
        // so that the ring goes with the folder.
        for (auto& entry : m_data) {
            // Null entries are files that failed to load. An asset still held elsewhere survives
            // the folder, but its references to other data assets are empty from here on.
            if (DataAsset* asset = entry.second.get()) {
                // typeid on the object gives its actual class, whose fields are the ones to walk;
                // an asset of a class the registry does not know is passed over.
                if (const TypeInfo* type = m_registry.Find(typeid(*asset))) {
                    void* self = type->Cast(*asset);
                    for (const FieldInfo& field : type->Fields()) {
                        ForEachLeafValue(
                            *field.type, field.Get(self), [](const ValueType& leaf, void* value) {
                                if (leaf.Kind() == FieldKind::DataAsset) {
                                    static_cast<const DataRefValueType&>(leaf).Set(value, nullptr);
                                }
                            });
                    }
                }
            }
        }
    }

    void LoadSettings(Diagnostics& diagnostics) {
        std::string text;
        std::error_code error;
        // Looks at the link and not its target, so a broken link is reported below instead of
        // passing for a missing file.
        if (!fs::exists(fs::symlink_status(m_root / "settings.json", error))) {
            return;  // every section is optional
        }
        std::string why;
        const std::optional<fs::path> file = Inside("settings.json", why);
        if (!file) {
            diagnostics.Error("settings.json", 0, 0, {}, why);
            return;
        }
        if (!ReadFile(*file, text)) {
            diagnostics.Error("settings.json", 0, 0, {}, "cannot be read");
            return;
        }
        m_settings.Load(m_registry, std::move(text), "settings.json", diagnostics);
    }

    SceneFileContext Context(std::string file) {
        // The loader gets this object as its resolver, which is how references inside a file come
        // back to ResolveTemplate, ResolveData and ResolveAsset. It also gets a pointer into
        // m_settings, so the context must not outlive the folder.
        return SceneFileContext{m_engine, m_registry, std::move(file), this, &m_settings.Layers()};
    }

    fs::path ScenePath(std::string_view name) const {
        return m_root / "scenes" / (std::string(name) + std::string(kSceneSuffix));
    }

    bool HasScene(std::string_view name) const {
        // A scene name is a bare file name: "Level1" stands for scenes/Level1.scene.json. Refusing
        // separators keeps a name from choosing another folder.
        if (name.empty() || name.find('/') != std::string_view::npos ||
            name.find('\\') != std::string_view::npos || name == "." || name == "..") {
            return false;
        }
        // A link counts as the scene, so that loading it says what is wrong with it.
        std::error_code error;
        return fs::exists(fs::symlink_status(ScenePath(name), error));
    }

    bool LoadScene(std::string_view name, Scene& scene, bool dormant, Diagnostics& diagnostics) {
        const std::string file = "scenes/" + std::string(name) + std::string(kSceneSuffix);
        std::string text;
        // Stands when no better reason is found, for an unknown scene or a failed read; Inside
        // replaces it when it refuses the file.
        std::string why = "cannot be read";
        const std::optional<fs::path> path = HasScene(name) ? Inside(file, why) : std::nullopt;
        if (!path || !ReadFile(*path, text)) {
            diagnostics.Error(file, 0, 0, {}, why);
            return false;
        }
        // Scenes are not cached: each load reads the file again and sees its current text.
        return SceneFile::Load(Context(file), std::move(text), scene, dormant, diagnostics);
    }

    TemplateRef ResolveTemplate(std::string_view path, Diagnostics& diagnostics, std::string& why) override {
        return Resolve(m_templates, path, "template", why, [&](const std::string& normal, std::string text) {
            // In the cache before it is read, so that templates referring to each other (or to
            // themselves) resolve; the root is bound once it exists.
            auto made = std::make_shared<ObjectTemplate>(normal);
            // Any reference met while reading shares this same object, so binding the root below
            // completes it for all of them at once. Until then such a reference has no root.
            m_templates[normal] = made;
            TemplateLibrary& library = TemplateLibrary::Install(m_engine, m_registry);
            SceneObject* root =
                SceneFile::LoadTemplate(Context(normal), std::move(text), library.Prototypes(), diagnostics);
            if (root == nullptr) {
                // Resolve answers a null with a failed entry, which replaces the unbound template
                // stored above.
                return std::shared_ptr<ObjectTemplate>();
            }
            library.Bind(*made, *root);
            return made;
        });
    }

    std::shared_ptr<DataAsset> ResolveData(std::string_view path, Diagnostics& diagnostics,
                                           std::string& why) override {
        return Resolve(m_data, path, "data asset", why, [&](const std::string& normal, std::string text) {
            // Cached as soon as it is made, before its fields are read, so that assets referring to
            // each other resolve.
            return DataAssetFile::Load(
                m_registry, std::move(text), normal, this, diagnostics,
                [&](const std::shared_ptr<DataAsset>& made) { m_data[normal] = made; });
        });
    }

    std::shared_ptr<const void> ResolveAsset(const AssetInfo& asset, std::string_view path,
                                             Diagnostics& diagnostics, std::string& why) override {
        const std::string normal = NormalPath(path);
        if (normal.empty()) {
            why = Quoted(path) + " is no path under the game folder";
            return nullptr;
        }
        // The class is part of the key because one file may be asked for as different classes,
        // each with its own loaded object. Validate builds the same key by hand, so the two must
        // change together.
        const std::string key = normal + "|" + asset.name;
        if (const auto it = m_assets.find(key); it != m_assets.end()) {
            // A failed load is not tried again: the caller gets the reason once more, but the
            // loader's own diagnostics are not repeated.
            if (!it->second) {
                why = "'" + normal + "' could not be loaded as " + asset.name;
            }
            return it->second;
        }
        const std::optional<fs::path> inside = Inside(normal, why);
        if (!inside) {
            return nullptr;
        }
        const fs::path& file = *inside;
        if (!asset.extensions.empty()) {
            // Just the last part counts, so "hero.anim.json" has the extension ".json". The
            // comparison is exact, upper and lower case included, and an empty list accepts any
            // file.
            const std::string extension = file.extension().string();
            if (std::find(asset.extensions.begin(), asset.extensions.end(), extension) ==
                asset.extensions.end()) {
                std::string list;
                for (const std::string& e : asset.extensions) {
                    list += (list.empty() ? "" : ", ") + e;
                }
                why = "'" + normal + "' is no " + std::string(AssetKindName(asset.kind)) + " file (" + list +
                      ")";
                return nullptr;
            }
        }
        std::shared_ptr<const void> loaded = asset.load ? asset.load(file, normal, diagnostics) : nullptr;
        // Stored even when null. A missing file or a wrong extension returned earlier and left no
        // entry, so those are checked afresh on the next request.
        m_assets[key] = loaded;
        if (!loaded) {
            why = "'" + normal + "' could not be loaded as " + asset.name;
        }
        return loaded;
    }

    // The cached file at `path`, or the file read and made by `load(normalPath, text)`; null with
    // the reason in `why` when it cannot be had. A file that fails stays cached as failed.
    template <class T, class Load>
    std::shared_ptr<T> Resolve(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache,
                               std::string_view path, std::string_view what, std::string& why, Load&& load) {
        const std::string normal = NormalPath(path);
        if (normal.empty()) {
            why = Quoted(path) + " is no path under the game folder";
            return nullptr;
        }
        const auto unusable = [&] { why = Quoted(normal) + " holds no usable " + std::string(what); };
        // A null entry means the file failed before or is being read right now; both are reported
        // as unusable.
        if (const auto it = cache.find(normal); it != cache.end()) {
            if (!it->second) {
                unusable();
            }
            return it->second;
        }
        std::string text;
        const std::optional<fs::path> file = Inside(normal, why);
        // Nothing is cached for a file that is missing or cannot be read, so one added later is
        // found by the next request.
        if (!file) {
            return nullptr;
        }
        if (!ReadFile(*file, text)) {
            why = "cannot read " + Quoted(normal);
            return nullptr;
        }
        cache[normal] = nullptr;  // while it is read, a file that refers back to itself finds nothing
        std::shared_ptr<T> made = load(normal, std::move(text));
        // Success needs no store here, since the load functions put the object in the cache
        // themselves. On failure the entry has to be reset, as they may have stored an object that
        // never got finished.
        if (made == nullptr) {
            cache[normal] = nullptr;
            unusable();
        }
        return made;
    }

    Diagnostics Validate() {
        Diagnostics diagnostics;
        // Reads the settings again, because the problems found by the constructor went to the log
        // and not into this result.
        LoadSettings(diagnostics);
        TemplateLibrary& library = TemplateLibrary::Install(m_engine, m_registry);
        Scene& scratch = library.Prototypes();
        for (const std::string& path : ListFiles(m_root, "scenes", kSceneSuffix, false)) {
            const std::string fileName = fs::path(path).filename().string();
            const std::string name = fileName.substr(0, fileName.size() - kSceneSuffix.size());
            // The scratch scene may already hold objects, so the count marks where the new roots
            // begin: with 3 before and 5 after, roots 3 and 4 are the ones to check and destroy.
            const std::size_t before = scratch.Roots().size();
            // The result is not needed: an unreadable file already has its entry, and roots left
            // by a load that failed are cleared away below like the others.
            LoadScene(name, scratch, /*dormant=*/true, diagnostics);
            // Throw the scene's objects away again (they go at the end of the next frame, or with
            // the engine).
            const std::vector<SceneObject*> roots(
                scratch.Roots().begin() + static_cast<std::ptrdiff_t>(before), scratch.Roots().end());
            WarnAboutActionLoops(m_registry, roots, path, diagnostics);
            for (SceneObject* root : roots) {
                m_engine.Destroy(*root);
            }
        }
        // Files already loaded through a scene have had their problems reported.
        std::string why;
        for (const std::string& path : ListFiles(m_root, "templates", ".json", true)) {
            if (m_templates.contains(path)) {
                continue;
            }
            why.clear();
            // The reason is added only when loading reported nothing itself. A template with two
            // reported mistakes keeps its two entries and gets no third saying it is unusable.
            const std::size_t before = diagnostics.Entries().size();
            if (!ResolveTemplate(path, diagnostics, why) && diagnostics.Entries().size() == before) {
                diagnostics.Error(path, 0, 0, {}, why);
            }
        }
        // Goes through the cache and not the file list, so templates reached by reference are
        // checked too, wherever they lie. It runs after the loop above, which still adds to the
        // map.
        for (const auto& [path, made] : m_templates) {
            if (SceneObject* root = made ? made->Root() : nullptr) {
                WarnAboutActionLoops(m_registry, {root}, path, diagnostics);
            }
        }
        for (const std::string& path : ListFiles(m_root, "data", ".json", true)) {
            if (m_data.contains(path)) {
                continue;
            }
            why.clear();
            const std::size_t before = diagnostics.Entries().size();
            if (!ResolveData(path, diagnostics, why) && diagnostics.Entries().size() == before) {
                diagnostics.Error(path, 0, 0, {}, why);
            }
        }
        // Asset files whose name tells their class (".anim.json"); those a scene named are done.
        const std::vector<const AssetInfo*> assets = m_registry.Assets();
        // The empty suffix lists all files. One that no class claims by suffix, such as a picture
        // known by its extension alone, is checked only if something refers to it.
        for (const std::string& path : ListFiles(m_root, "assets", "", true)) {
            for (const AssetInfo* asset : assets) {
                const bool claimed =
                    std::any_of(asset->suffixes.begin(), asset->suffixes.end(),
                                [&](const std::string& suffix) { return path.ends_with(suffix); });
                if (!claimed || m_assets.contains(path + "|" + asset->name)) {
                    continue;
                }
                why.clear();
                const std::size_t before = diagnostics.Entries().size();
                if (!ResolveAsset(*asset, path, diagnostics, why) && diagnostics.Entries().size() == before) {
                    diagnostics.Error(path, 0, 0, {}, why);
                }
            }
        }
        ValidateAutoplay(diagnostics);
        return diagnostics;
    }

    // The folder's own input script, which `casualkit run --autoplay` plays.
    void ValidateAutoplay(Diagnostics& diagnostics) const {
        std::error_code error;
        if (!fs::exists(m_root / kAutoplayFile, error)) {
            return;
        }
        std::string text;
        if (!ReadFile(m_root / kAutoplayFile, text)) {
            diagnostics.Error(std::string(kAutoplayFile), 0, 0, {}, "cannot be read");
            return;
        }
        // The parsed script is dropped; parsing it here serves to collect its problems.
        InputScript::Parse(m_registry, std::move(text), std::string(kAutoplayFile), diagnostics);
    }

    Engine& m_engine;
    // Not owned, and used by the destructor as well, so the registry must outlive this object.
    const TypeRegistry& m_registry;
    fs::path m_root;
    fs::path m_realRoot;  // m_root with every link followed
    GameSettings m_settings;
    // Keyed by normal path. A null value marks a file that failed or is still being read.
    std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> m_templates;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> m_data;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> m_assets;
};

GameFolder::GameFolder(Engine& engine, const TypeRegistry& registry, std::filesystem::path root)
    : m_impl(std::make_shared<Impl>(engine, registry, std::move(root))) {
    TemplateLibrary::Install(engine, registry);
    Diagnostics diagnostics;
    m_impl->LoadSettings(diagnostics);
    // Problems in the settings are logged and do not stop the folder from opening.
    diagnostics.LogAll();
    if (PhysicsSystem* physics = PhysicsSystem::Of(engine)) {
        physics->SetLayerNames(m_impl->m_settings.Layers());
    }
    std::weak_ptr<Impl> weak = m_impl;
    // The resolver stays with the engine after the folder has gone. An empty builder is its answer
    // for a scene this folder does not have, and also once the folder no longer exists.
    engine.Scenes().AddResolver([weak](std::string_view name) -> SceneBuilder {
        const std::shared_ptr<Impl> impl = weak.lock();
        if (!impl || !impl->HasScene(name)) {
            return {};
        }
        // The builder may run later than the lookup, so it keeps its own copy of the name and
        // locks the folder again. Holding that lock during the load keeps alive the resolver that
        // the scene file refers back to.
        return [weak, sceneName = std::string(name)](Engine&, Scene& scene) {
            const std::shared_ptr<Impl> folder = weak.lock();
            if (!folder) {
                return false;
            }
            Diagnostics problems;
            const bool built = folder->LoadScene(sceneName, scene, /*dormant=*/false, problems);
            problems.LogAll();
            return built;
        };
    });
}

GameFolder::~GameFolder() = default;

const std::filesystem::path& GameFolder::Root() const {
    return m_impl->m_root;
}
const GameSettings& GameFolder::Settings() const {
    // Belongs to the folder's state, so the reference must not be kept beyond the folder.
    return m_impl->m_settings;
}
bool GameFolder::HasScene(std::string_view name) const {
    return m_impl->HasScene(name);
}

std::vector<std::string> GameFolder::SceneNames() const {
    std::vector<std::string> names;
    // Takes the files directly in "scenes" and not those in subfolders, which matches the names
    // HasScene accepts.
    for (const std::string& path : ListFiles(m_impl->m_root, "scenes", kSceneSuffix, false)) {
        const std::string fileName = fs::path(path).filename().string();
        names.push_back(fileName.substr(0, fileName.size() - kSceneSuffix.size()));
    }
    return names;
}

std::vector<std::string> GameFolder::TemplatePaths() const {
    return ListFiles(m_impl->m_root, "templates", ".json", true);
}
std::vector<std::string> GameFolder::DataPaths() const {
    return ListFiles(m_impl->m_root, "data", ".json", true);
}

bool GameFolder::LoadScene(std::string_view name, Scene& scene, bool dormant, Diagnostics& diagnostics) {
    return m_impl->LoadScene(name, scene, dormant, diagnostics);
}

bool GameFolder::LoadSceneText(std::string text, std::string file, Scene& scene, bool dormant,
                               Diagnostics& diagnostics) {
    // The text need not exist on disk: `file` stands where LoadScene passes the scene's own path,
    // and references inside the text still resolve against this folder.
    return SceneFile::Load(m_impl->Context(std::move(file)), std::move(text), scene, dormant, diagnostics);
}

TemplateRef GameFolder::LoadTemplate(std::string_view path, Diagnostics& diagnostics) {
    std::string why;
    TemplateRef found = m_impl->ResolveTemplate(path, diagnostics, why);
    // The reason is added even when loading has reported problems of its own, so a broken template
    // gives those entries and then one saying that it is unusable.
    if (!found && !why.empty()) {
        diagnostics.Error(std::string(path), 0, 0, {}, why);
    }
    return found;
}

TemplateRef GameFolder::LoadTemplate(std::string_view path) {
    Diagnostics diagnostics;
    TemplateRef found = LoadTemplate(path, diagnostics);
    diagnostics.LogAll();
    return found;
}

std::shared_ptr<DataAsset> GameFolder::LoadData(std::string_view path, Diagnostics& diagnostics) {
    std::string why;
    std::shared_ptr<DataAsset> found = m_impl->ResolveData(path, diagnostics, why);
    if (!found && !why.empty()) {
        diagnostics.Error(std::string(path), 0, 0, {}, why);
    }
    return found;
}

Diagnostics GameFolder::Validate() {
    // Works on the live caches: a template or data file this folder has already loaded is not read
    // again, so its loading problems appear just in the diagnostics of that first load. Scenes and
    // settings are read afresh.
    return m_impl->Validate();
}

}  // namespace ck
