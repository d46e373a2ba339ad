#pragma once

#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Scene;
class Engine;

/// An object in a scene: a name, a tag, a physics layer, an active flag, a transform and its
/// components. Made with Engine::CreateObject, destroyed with Engine::Destroy.
class SceneObject : public Object {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Physics layer, 0 to 31.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return m_activeSelf; }
    /// Own flag and every parent's.
    bool ActiveInHierarchy() const;
    /// Activates or deactivates the object; components below switch on or off at once, and the timed
    /// routines of deactivated components stop for good.
    void SetActive(bool active);
    /// Destroy has been called and the object goes away at the end of the frame.
    bool IsDestroyQueued() const { return m_destroyQueued; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return *m_scene; }
    Engine& GetEngine() const { return *m_engine; }
    /// Path of names from the scene root, "/"-separated.
    std::string Path() const;

    /// Adds a component of type T. On an active object it is created and enabled inside this call.
    template <class T>
    T& AddComponent() {
        auto component = MakeComponent<T>();
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    /// Adds a component made by MakeComponent (the data layer's factories use this).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyQueued) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyQueued) {
                out.push_back(typed);
            }
        }
        return out;
    }
    /// First T on this object or below it, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : m_transform.Children()) {
            if (T* found = child->GetObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// First T on this object or above it.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t != nullptr; t = t->Parent()) {
            const SceneObject& object = t->GetObject();
            if (!includeInactive && !object.ActiveInHierarchy()) {
                continue;
            }
            if (T* found = object.GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Engine;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            out.push_back(own);
        }
        for (const Transform* child : m_transform.Children()) {
            child->GetObject().CollectInChildren(out, includeInactive);
        }
    }

    Engine* m_engine;
    Scene* m_scene;
    std::string m_name;
    std::string m_tag{kUntagged};
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::size_t m_storageIndex = 0;  // position in the engine's object list
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyQueued = false;
    bool m_dormant = false;
    bool m_tornDown = false;  // its destroy hooks have run; freed at the end of the batch
};

/// Sets the active flag of the referenced object when it is set and still exists; nothing otherwise
/// (for optional panels and buttons in designer fields).
void SetActive(const Ref<SceneObject>& object, bool active);

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

}  // namespace ck
