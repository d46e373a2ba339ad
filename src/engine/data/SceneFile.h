#pragma once

#include "casualkit/engine/data/Diagnostics.h"

#include <string>
#include <string_view>

namespace ck {

class AssetResolver;
class Engine;
class LayerNames;
class Scene;
class SceneObject;
class TypeRegistry;

/// What reading a scene or template file needs besides its text.
struct SceneFileContext {
    Engine& engine;
    const TypeRegistry& registry;
    /// The file's name in messages (its path under the game folder).
    std::string file;
    /// Where templates, data assets and other assets come from; null: the file may not name any.
    AssetResolver* assets = nullptr;
    /// Layer names; null: the default names.
    const LayerNames* layers = nullptr;
};

/// Reads scene files (`{ "objects": [ ... ] }`) and template files (one object) into scene objects.
///
/// Every object of the file is made first, with its components (from the registry's factories), so
/// that references between them resolve; then the fields are set. The objects' hooks wait until the
/// scene finishes building (a scene load), or stay asleep in dormant objects (templates,
/// validation). Problems are reported with the file, line, column and object path, and reading goes
/// on: a bad component or object is left out, a bad field keeps its default.
class SceneFile {
public:
    /// Builds the objects of scene file text `text` into `scene`. False when the text is not JSON
    /// or not a scene at all (nothing was made); problems inside go to `diagnostics` either way.
    static bool Load(const SceneFileContext& context, std::string text, Scene& scene, bool dormant,
                     Diagnostics& diagnostics);
    /// Builds the object of template file text `text` as a dormant root of `scene`; null when the
    /// text holds no object.
    static SceneObject* LoadTemplate(const SceneFileContext& context, std::string text, Scene& scene,
                                     Diagnostics& diagnostics);
};

}  // namespace ck
