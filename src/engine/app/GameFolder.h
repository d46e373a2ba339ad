#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/Diagnostics.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Engine;
class GameSettings;
class Scene;
class TypeRegistry;

/// A game folder on disk, mounted on an engine:
///
///     settings.json              per-build settings (GameSettings)
///     scenes/NAME.scene.json     scenes, loaded by name through the engine's SceneManager
///     templates/NAME.json        object templates (one root object)
///     data/NAME.json             data assets ({ "type": ..., fields })
///     assets/...                 images, sounds, meshes, animation and mixer descriptions
///     autoplay.json              an input script that plays the game (`casualkit run --autoplay`)
///
/// Mounting installs the engine's TemplateLibrary with `registry` and adds a scene resolver, so
/// that `Scenes().Load("Level1")` finds `scenes/Level1.scene.json` when no builder of that name is
/// registered. Templates, data assets and other assets are loaded on first reference and shared
/// after that. Files name assets by their path under the folder ("templates/Coin.json").
///
/// Problems in files are logged with their file and place (and collected by Validate); a bad file
/// never stops the game. The folder may go before the engine; its scenes then no longer resolve.
class GameFolder {
public:
    GameFolder(Engine& engine, const TypeRegistry& registry, std::filesystem::path root);
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& Root() const;
    const GameSettings& Settings() const;

    /// Whether `scenes/NAME.scene.json` exists.
    bool HasScene(std::string_view name) const;
    /// Names of the scene files, sorted.
    std::vector<std::string> SceneNames() const;
    /// Paths ("templates/Coin.json") of the template and data files, sorted.
    std::vector<std::string> TemplatePaths() const;
    std::vector<std::string> DataPaths() const;

    /// Builds scene file `name` into `scene` (dormant: its hooks never run). False when the file is
    /// missing or not a scene.
    bool LoadScene(std::string_view name, Scene& scene, bool dormant, Diagnostics& diagnostics);
    /// Builds scene file text as if it were the file `file` of this folder (tools and tests).
    bool LoadSceneText(std::string text, std::string file, Scene& scene, bool dormant,
                       Diagnostics& diagnostics);
    /// The template at `path`, loaded on first use; null (and the reason in `diagnostics`) when it
    /// cannot be read.
    TemplateRef LoadTemplate(std::string_view path, Diagnostics& diagnostics);
    TemplateRef LoadTemplate(std::string_view path);
    /// The data asset at `path`, loaded on first use; null when it cannot be read.
    std::shared_ptr<DataAsset> LoadData(std::string_view path, Diagnostics& diagnostics);
    template <class T>
    std::shared_ptr<T> LoadData(std::string_view path) {
        Diagnostics diagnostics;
        std::shared_ptr<T> asset = std::dynamic_pointer_cast<T>(LoadData(path, diagnostics));
        diagnostics.LogAll();
        return asset;
    }

    /// Loads settings, every scene, template and data file, resolving every reference and wired
    /// operation, then every asset file whose name tells its class (AssetInfo::suffixes: ".anim.json",
    /// ".mixer.json", ".sound.json", ".wav") and autoplay.json, and returns every problem found (for
    /// `casualkit validate`). Scenes are built dormant and thrown away.
    Diagnostics Validate();

    class Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

}  // namespace ck
