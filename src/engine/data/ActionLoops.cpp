/*
 * Builds a graph of the action lists wired into a set of objects, with an edge wherever a listener
 * calls an operation that runs another list, and searches it depth first for ways back to the
 * start. Add collects the lists of one object tree; Report then links and numbers them all before
 * it walks from each one. It must therefore come after the last Add, and the objects must stay
 * alive until it ends, since the graph holds plain pointers into their components.
 */
#include "casualkit/engine/data/ActionLoops.h"

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/FieldKinds.h"
#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

#include <algorithm>
#include <map>

namespace ck {
namespace {

// Longer loops are not looked for: the walk would grow with every path through many lists.
constexpr std::size_t kMaxLoopLength = 16;

// One wired list of one component, and the lists its listeners set off.
struct ListNode {
    const ActionListBase* list = nullptr;
    std::vector<std::pair<std::string, const ActionListBase*>> next;  // the listener's label, its list
};

class LoopFinder {
public:
    explicit LoopFinder(const TypeRegistry& registry) : m_registry(registry) {}

    void Add(SceneObject& object) {
        // An object's own lists are collected before those of its children, and this order later
        // decides which list of a loop reports it. A component without a usable type adds no
        // lists, but its children are still visited.
        for (const auto& component : object.Components()) {
            const TypeInfo* type = m_registry.TypeOf(*component);
            void* self = type != nullptr ? type->Cast(*component) : nullptr;
            if (self == nullptr) {
                continue;
            }
            for (const FieldInfo& field : type->Fields()) {
                if (field.type->Kind() == FieldKind::ActionList) {
                    const auto& listType = static_cast<const ActionListValueType&>(*field.type);
                    // The cast to const void* picks the read-only overload of Get.
                    m_lists.push_back(&listType.Get(static_cast<const void*>(field.Get(self))));
                }
            }
        }
        for (Transform* child : object.GetTransform().Children()) {
            Add(child->GetObject());
        }
    }

    void Report(const std::string& file, Diagnostics& diagnostics) {
        // Every node and number must exist before the first walk, which may reach any list.
        // Numbers count up from 0 in the order of collection.
        for (const ActionListBase* list : m_lists) {
            m_nodes[list] = Follow(*list);
            m_order.emplace(list, m_order.size());
        }
        for (const ActionListBase* list : m_lists) {
            std::vector<std::string> path{Label(*list)};
            std::vector<const ActionListBase*> onPath{list};
            Walk(list, path, onPath, file, diagnostics);
        }
    }

private:
    static std::string Label(const ActionListBase& list) {
        return list.Name().empty() ? std::string("an action list") : list.Name();
    }

    // The lists that `list`'s listeners run, through the operations they call.
    ListNode Follow(const ActionListBase& list) const {
        ListNode node{&list, {}};
        // Each lookup passes null on to the next, so a listener whose target is gone, is no
        // component, or whose call runs no list simply adds no edge.
        for (const PersistentListener& listener : list.Persistent()) {
            Object* target = Object::Resolve(listener.target);
            auto* component = dynamic_cast<Component*>(target);
            const TypeInfo* type = component != nullptr ? m_registry.TypeOf(*component) : nullptr;
            const std::string* runs = type != nullptr ? type->ListRunBy(listener.call) : nullptr;
            const FieldInfo* field = runs != nullptr ? type->FindField(*runs) : nullptr;
            if (field == nullptr || field->type->Kind() != FieldKind::ActionList) {
                continue;
            }
            void* self = type->Cast(*component);
            const auto& listType = static_cast<const ActionListValueType&>(*field->type);
            node.next.emplace_back(listener.targetPath + "." + listener.call,
                                   &listType.Get(static_cast<const void*>(field->Get(self))));
        }
        return node;
    }

    // Depth first from the list at the start of `onPath`; a loop is reported from its list that comes
    // first in the file only, so that each loop is one warning.
    void Walk(const ActionListBase* at, std::vector<std::string>& path,
              std::vector<const ActionListBase*>& onPath, const std::string& file, Diagnostics& diagnostics) {
        // A listener may lead to a list outside the collected objects; the path ends there. This
        // also means that each list on the path has a number by the time m_order.at is asked for
        // it.
        const auto found = m_nodes.find(at);
        if (found == m_nodes.end()) {
            return;
        }
        for (const auto& [label, next] : found->second.next) {
            if (next == onPath.front()) {
                const auto earlier = [this](const ActionListBase* a, const ActionListBase* b) {
                    return m_order.at(a) < m_order.at(b);
                };
                // With A numbered 0 and B numbered 1, the loop A, B is reported from A; the walk
                // from B meets the same loop with A as the smallest, not at the front, and stays
                // silent.
                if (std::min_element(onPath.begin(), onPath.end(), earlier) == onPath.begin()) {
                    std::string loop;
                    for (const std::string& link : path) {
                        loop += link + " -> ";
                    }
                    loop += label + " -> " + path.front();
                    diagnostics.Warning(
                        file, 0, 0, path.front(),
                        "its listeners set it off again, which a run refuses after a few turns: " + loop);
                }
                continue;
            }
            // Without the first test the walk would circle inside an inner loop up to the length
            // limit. The return to the start is tested above, so a loop of exactly 16 lists is
            // still found.
            if (std::find(onPath.begin(), onPath.end(), next) != onPath.end() ||
                onPath.size() >= kMaxLoopLength) {
                continue;  // a loop that does not pass the start is found from its own start
            }
            // One step adds two texts, the call and the list it runs, but one list to onPath. Both
            // are undone after the call so that the next listener starts from the same path.
            path.push_back(label);
            path.push_back(Label(*next));
            onPath.push_back(next);
            Walk(next, path, onPath, file, diagnostics);
            onPath.pop_back();
            path.pop_back();
            path.pop_back();
        }
    }

    const TypeRegistry& m_registry;
    std::vector<const ActionListBase*> m_lists;
    std::map<const ActionListBase*, ListNode> m_nodes;
    std::map<const ActionListBase*, std::size_t> m_order;  // place in the file
};

}  // namespace

void WarnAboutActionLoops(const TypeRegistry& registry, const std::vector<SceneObject*>& roots,
                          const std::string& file, Diagnostics& diagnostics) {
    LoopFinder finder(registry);
    for (SceneObject* root : roots) {
        finder.Add(*root);
    }
    finder.Report(file, diagnostics);
}

}  // namespace ck
