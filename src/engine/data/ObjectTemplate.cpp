#include "casualkit/engine/data/ObjectTemplate.h"

#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

ObjectTemplate::~ObjectTemplate() {
    // The prototype lives in its library's scene. While the library lives the engine does too, and
    // the prototype goes at the end of the frame; once the library has gone, the engine is being
    // taken down and frees the prototype itself.
    if (m_libraryAlive.expired()) {
        return;
    }
    if (SceneObject* root = m_root.Get()) {
        root->GetEngine().Destroy(*root);
    }
}

void TemplateLibrary::Bind(ObjectTemplate& made, SceneObject& root) const {
    made.m_root = Ref<SceneObject>(&root);
    made.m_name = root.Name();
    made.m_libraryAlive = m_alive;
}

TemplateLibrary::TemplateLibrary(Engine& engine, const TypeRegistry& registry)
    : m_engine(engine), m_registry(&registry), m_prototypes("(templates)", 0) {}

TemplateLibrary::~TemplateLibrary() = default;

TemplateLibrary& TemplateLibrary::Install(Engine& engine, const TypeRegistry& registry) {
    if (TemplateLibrary* existing = engine.GetSystem<TemplateLibrary>()) {
        existing->m_registry = &registry;
        return *existing;
    }
    return engine.AddSystem(std::make_unique<TemplateLibrary>(engine, registry));
}

TemplateLibrary* TemplateLibrary::Of(const Engine& engine) {
    return engine.GetSystem<TemplateLibrary>();
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::Create(std::string name) {
    SceneObject& root = m_engine.CreateObject(std::move(name), &m_prototypes, /*dormant=*/true);
    return Adopt(root, std::string());
}

SceneObject& TemplateLibrary::AddChild(SceneObject& parent, std::string name) {
    SceneObject& child = m_engine.CreateObject(std::move(name), &m_prototypes, /*dormant=*/true);
    child.GetTransform().SetParent(&parent.GetTransform(), /*worldPositionStays=*/false);
    return child;
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::Adopt(SceneObject& root, std::string assetPath) {
    auto made = std::make_shared<ObjectTemplate>(std::move(assetPath));
    Bind(*made, root);
    return made;
}

}  // namespace ck
