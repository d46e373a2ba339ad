#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/scene/EngineSystem.h"
#include "casualkit/engine/scene/Scene.h"

#include <memory>
#include <string>

namespace ck {

class Engine;
class SceneObject;
class TypeRegistry;

/// An object template: a prototype object tree that Instantiate copies (engine/TemplateInstance.h).
/// The prototype is a dormant object of the template library's own scene: its components hold their
/// field values but never run, and engine searches do not see it. Loaded from `templates/NAME.json`
/// by a game folder, or made in code with TemplateLibrary::Create. The prototype goes when the last
/// TemplateRef to it does.
class ObjectTemplate {
public:
    /// A template without its prototype yet; TemplateLibrary::Bind gives it one. A game folder hands
    /// it out to files that refer to it (itself included) while it is still being read.
    explicit ObjectTemplate(std::string assetPath) : m_assetPath(std::move(assetPath)) {}
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    /// Path of its file under the game folder ("templates/Coin.json"); empty for one made in code.
    const std::string& AssetPath() const { return m_assetPath; }
    /// The prototype's root; null once its engine has gone.
    SceneObject* Root() const { return m_root.Get(); }
    /// The root's name, which instances take with the suffix "(Clone)".
    const std::string& Name() const { return m_name; }

private:
    friend class TemplateLibrary;
    Ref<SceneObject> m_root;
    std::string m_assetPath;
    std::string m_name;
    // Expires with the library (first thing an engine's destructor takes down): a template freed
    // after that leaves its prototype to the engine.
    std::weak_ptr<const bool> m_libraryAlive;
};

/// The engine's store of template prototypes, and the type registry that instantiating and saving
/// go through. One per engine, made by Install (a game folder installs it).
class TemplateLibrary : public EngineSystem {
public:
    TemplateLibrary(Engine& engine, const TypeRegistry& registry);
    ~TemplateLibrary() override;

    /// The engine's library, made when it has none; an existing one takes `registry`.
    static TemplateLibrary& Install(Engine& engine, const TypeRegistry& registry);
    /// The engine's library; null before Install.
    static TemplateLibrary* Of(const Engine& engine);

    const TypeRegistry& Registry() const { return *m_registry; }
    Engine& GetEngine() const { return m_engine; }
    /// The scene that holds the prototypes. It is not one of the engine's loaded scenes.
    Scene& Prototypes() { return m_prototypes; }

    /// A new template for code and tests: an empty dormant root named `name` to fill with children
    /// and components (their hooks never run), ready for TemplateRef fields.
    std::shared_ptr<ObjectTemplate> Create(std::string name);
    /// A new dormant child of a prototype object, for templates built in code.
    SceneObject& AddChild(SceneObject& parent, std::string name);
    /// A template whose prototype is `root`, a root object of Prototypes().
    std::shared_ptr<ObjectTemplate> Adopt(SceneObject& root, std::string assetPath);
    /// Gives `made` its prototype `root` (a root object of Prototypes()).
    void Bind(ObjectTemplate& made, SceneObject& root) const;

private:
    friend class TypeRegistry;
    Engine& m_engine;
    const TypeRegistry* m_registry;
    Scene m_prototypes;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace ck
