#include "casualkit/engine/data/TemplateInstance.h"

#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ck {
namespace {

std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// A template that makes itself (a clone whose creation or start instantiates the template again)
// would grow without end inside one frame. Every copy made in a frame has a depth, one more than
// the copy whose hook made it; past kMaxSpawnDepth the copy is refused. A copy made in an earlier
// frame counts as depth 0, so a track that adds a piece as the player passes the last one goes on
// for ever.
constexpr int kMaxSpawnDepth = 64;

class SpawnDepths {
public:
    // The depth of a copy made now: one more than the copy whose hook is running.
    int Next(const Engine& engine) {
        Forget(engine);
        SceneObject* hook = engine.HookObject();
        if (hook == nullptr) {
            return 1;
        }
        const auto found = m_roots.find(Key(hook->GetTransform().Root().GetObject().Id()));
        return found != m_roots.end() ? found->second + 1 : 1;
    }
    void Made(const SceneObject& root, int depth) { m_roots.emplace(Key(root.Id()), depth); }
    // True the first time `name` is refused this frame, so a runaway spawner logs once a frame.
    bool FirstRefusal(const std::string& name) {
        if (std::find(m_refused.begin(), m_refused.end(), name) != m_refused.end()) {
            return false;
        }
        m_refused.push_back(name);
        return true;
    }

private:
    void Forget(const Engine& engine) {
        const std::int64_t frame = engine.GetClock().frameCount;
        if (frame != m_frame) {
            m_frame = frame;
            m_roots.clear();
            m_refused.clear();
        }
    }

    std::int64_t m_frame = -1;
    std::unordered_map<std::uint64_t, int> m_roots;  // copies made this frame, with their depth
    std::vector<std::string> m_refused;
};

SpawnDepths& Depths() {
    static SpawnDepths depths;
    return depths;
}

// Copies one object tree. The copy is built dormant: every object and component exists and every
// field is set (references remapped) before the first creation hook runs.
class ObjectCloner {
public:
    ObjectCloner(Engine& engine, const TypeRegistry& registry) : m_engine(engine), m_registry(registry) {}

    SceneObject* Clone(const SceneObject& original, Transform* parent, const Vec3* position,
                       const Quat* rotation, int depth) {
        SceneObject& root = CopyTree(original, parent, nullptr, original.Name() + "(Clone)");
        Depths().Made(root, depth);  // before its hooks run: they may instantiate again
        if (position != nullptr) {
            root.GetTransform().SetPositionAndRotation(*position, *rotation);
        }
        std::sort(m_map.begin(), m_map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [source, copy] : m_components) {
            CopyFields(*source, *copy);
        }
        m_engine.Wake(root);
        return &root;
    }

private:
    SceneObject& CopyTree(const SceneObject& source, Transform* parent, Scene* scene, std::string name) {
        // A child starts in the staging scene, whose root list stays short, and moves under its
        // parent at once: made in the destination scene it would cost a search of that scene's
        // (possibly long) root list to take it out again.
        Scene* home = parent != nullptr ? &m_staging : scene;
        SceneObject& copy = m_engine.CreateObject(std::move(name), home, /*dormant=*/true);
        if (parent != nullptr) {
            copy.GetTransform().SetParent(parent, /*worldPositionStays=*/false);
        }
        copy.SetTag(source.Tag());
        copy.SetLayer(source.Layer());
        copy.SetActive(source.ActiveSelf());
        const Transform& from = source.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        m_map.emplace_back(Key(source.Id()), &copy);
        m_map.emplace_back(Key(from.Id()), &to);
        for (const auto& owned : source.Components()) {
            Component* component = owned.get();
            const TypeInfo* type = m_registry.TypeOf(*component);
            std::unique_ptr<Component> made = type ? type->MakeComponent() : nullptr;
            if (made == nullptr) {
                Log::Error("{0}: a component of class {1} cannot be copied (its class is not described)",
                           source.Path(), m_registry.NameOf(typeid(*component)));
                continue;
            }
            made->SetEnabled(component->IsEnabled());
            Component& added = copy.AddComponent(std::move(made));
            m_map.emplace_back(Key(component->Id()), &added);
            m_components.emplace_back(component, &added);
            m_types.push_back(type);
        }
        for (const Transform* child : from.Children()) {
            CopyTree(child->GetObject(), &to, nullptr, child->GetObject().Name());
        }
        return copy;
    }

    Object* Mapped(ObjectId id) const {
        const std::uint64_t key = Key(id);
        const auto it = std::lower_bound(m_map.begin(), m_map.end(), key,
                                         [](const auto& entry, std::uint64_t k) { return entry.first < k; });
        return it != m_map.end() && it->first == key ? it->second : nullptr;
    }

    void CopyFields(Component& source, Component& copy) {
        const TypeInfo* type = m_types[m_next++];
        void* from = type->Cast(source);
        void* to = type->Cast(copy);
        for (const FieldInfo& field : type->Fields()) {
            void* value = field.Get(to);
            field.type->Copy(value, field.Get(from));
            if (field.type->HasRefs()) {
                Remap(*field.type, value);
            }
        }
    }

    // Points references into the original at the matching part of the copy.
    void Remap(const ValueType& type, void* value) {
        ForEachLeafValue(type, value, [this](const ValueType& leaf, void* at) {
            switch (leaf.Kind()) {
                case FieldKind::ObjectRef:
                case FieldKind::TransformRef:
                case FieldKind::ComponentRef: {
                    const auto& ref = static_cast<const RefValueType&>(leaf);
                    if (Object* target = Mapped(ref.Get(at))) {
                        ref.Set(at, target);
                    }
                    return;
                }
                case FieldKind::ActionList:
                    RemapListeners(static_cast<const ActionListValueType&>(leaf).Get(at));
                    return;
                default:
                    return;
            }
        });
    }

    void RemapListeners(ActionListBase& list) {
        bool changed = false;
        std::vector<PersistentListener> listeners = list.Persistent();
        for (PersistentListener& listener : listeners) {
            if (Object* target = Mapped(listener.target)) {
                listener.target = target->Id();
                changed = true;
            }
            const bool objectArg = listener.constant && (listener.constant->kind == ArgKind::Object ||
                                                         listener.constant->kind == ArgKind::Component);
            if (objectArg) {
                if (Object* target = Mapped(listener.constant->objectValue)) {
                    listener.constant->objectValue = target->Id();
                    changed = true;
                }
            }
        }
        if (changed) {
            list.SetPersistent(std::move(listeners));
        }
    }

    Engine& m_engine;
    const TypeRegistry& m_registry;
    std::vector<std::pair<std::uint64_t, Object*>> m_map;
    std::vector<std::pair<Component*, Component*>> m_components;
    std::vector<const TypeInfo*> m_types;
    std::size_t m_next = 0;
    Scene m_staging{"(staging)", 0};
};

SceneObject* CloneWithLibrary(const SceneObject& original, Transform* parent, const Vec3* position,
                              const Quat* rotation) {
    Engine& engine = original.GetEngine();
    const TemplateLibrary* library = TemplateLibrary::Of(engine);
    if (library == nullptr) {
        Log::Error("Cannot instantiate {0}: the engine has no template library (TemplateLibrary::Install)",
                   original.Name());
        return nullptr;
    }
    const int depth = Depths().Next(engine);
    if (depth > kMaxSpawnDepth) {
        if (Depths().FirstRefusal(original.Name())) {
            Log::Error(
                "Cannot instantiate {0}: it is being copied {1} copies deep in one frame (does it make "
                "itself?); refused",
                original.Name(), depth);
        }
        return nullptr;
    }
    ObjectCloner cloner(engine, library->Registry());
    return cloner.Clone(original, parent, position, rotation, depth);
}

SceneObject* TemplateRoot(const TemplateRef& original) {
    if (!original) {
        Log::Error("Cannot instantiate a template that is not set");
        return nullptr;
    }
    SceneObject* root = original->Root();
    if (root == nullptr) {
        Log::Error("Cannot instantiate {0}: its engine has gone", original->Name());
    }
    return root;
}

}  // namespace

SceneObject* Instantiate(const TemplateRef& original, Transform* parent) {
    SceneObject* root = TemplateRoot(original);
    return root ? CloneWithLibrary(*root, parent, nullptr, nullptr) : nullptr;
}

SceneObject* Instantiate(const TemplateRef& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    SceneObject* root = TemplateRoot(original);
    return root ? CloneWithLibrary(*root, parent, &position, &rotation) : nullptr;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return CloneWithLibrary(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    return CloneWithLibrary(original, parent, &position, &rotation);
}

}  // namespace ck
