/*
 * Holds an object's own state and decides when a change has to reach the engine. Whether an object
 * is active is worked out by walking up its transform's parents on demand, with nothing cached, so
 * SetActive and AddComponent both consult ActiveInHierarchy before hooks run. The object owns its
 * components, but switching them on or off goes through the engine.
 */
#include "casualkit/engine/scene/SceneObject.h"

#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

namespace ck {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : m_engine(&engine), m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {0} of {1} is outside 0..31", layer, m_name);
        return;
    }
    m_layer = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &m_transform; t != nullptr; t = t->Parent()) {
        if (!t->GetObject().m_activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    const Transform* parent = m_transform.Parent();
    // Under an inactive parent the object is off whichever way its own flag goes, so the flag is
    // stored and the engine is not called.
    const bool parentActive = parent == nullptr || parent->GetObject().ActiveInHierarchy();
    m_activeSelf = active;
    if (!parentActive) {
        return;
    }
    if (active) {
        m_engine->Awaken(*this);
    } else {
        m_engine->Deactivate(*this);
    }
}

std::string SceneObject::Path() const {
    std::string path = m_name;
    for (const Transform* t = m_transform.Parent(); t != nullptr; t = t->Parent()) {
        path = t->GetObject().m_name + "/" + path;
    }
    return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // The owner is set before OnCreate, since GetComponent reads through it.
    component->m_object = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    if (!m_destroyQueued && !m_dormant && !m_scene->m_building && ActiveInHierarchy()) {
        ref.m_created = true;
        ref.OnCreate();
        // OnCreate may disable the component or deactivate the object, so both are checked again.
        if (ref.m_enabled && ActiveInHierarchy()) {
            m_engine->Switch(ref, true);
        }
    }
    return ref;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace ck
