#pragma once

#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/core/ReentryGuard.h"
#include "casualkit/engine/data/ActionArg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

struct OperationInfo;
class TypeRegistry;

/// Id of a listener added by code, for ActionList::RemoveListener.
using ListenerId = std::uint64_t;

/// One designer-wired listener: call operation `call` on `target` (a scene object or a component),
/// with the constant when there is one, otherwise with the list's own argument.
struct PersistentListener {
    /// The scene object or component called; the listener is skipped once it is gone.
    ObjectId target;
    /// The target as the file wrote it ("Main Camera:TrackObject"), for messages.
    std::string targetPath;
    /// Name of the operation.
    std::string call;
    /// The operation, bound when the listener was loaded or added.
    const OperationInfo* operation = nullptr;
    /// Passed instead of the list's argument when set.
    std::optional<ActionArg> constant;
};

/// Observer of every wired listener called (the run trace's `--trace-actions`): the list's name, the
/// listener, and the argument it is called with (null for none).
using ActionTap = void (*)(std::string_view list, const PersistentListener& listener, const ActionArg* arg);
void SetActionTap(ActionTap tap);

/// The part of an action list that does not depend on its argument type: the wired listeners.
class ActionListBase {
public:
    ActionListBase() = default;
    virtual ~ActionListBase() = default;
    /// A copy has the same wired listeners (and name); listeners added by code stay with the original.
    ActionListBase(const ActionListBase& other) : m_persistent(other.m_persistent), m_name(other.m_name) {}
    ActionListBase& operator=(const ActionListBase& other) {
        m_persistent = other.m_persistent;
        m_name = other.m_name;
        return *this;
    }

    /// What the list passes to its listeners.
    virtual ArgKind ListArg() const = 0;

    /// The wired listeners, in call order.
    const std::vector<PersistentListener>& Persistent() const;
    std::size_t PersistentCount() const { return m_persistent ? m_persistent->size() : 0; }
    /// Wires a listener that calls `operation` on `target` through `registry`, passing `constant`,
    /// or the list's own argument when there is none. False (and an error logged) when the target's
    /// class has no such operation or the argument does not fit it.
    bool AddPersistentListener(const TypeRegistry& registry, Object& target, std::string_view operation,
                               std::optional<ActionArg> constant = std::nullopt);
    /// Replaces the wired listeners (the file loader and the template cloner use this).
    void SetPersistent(std::vector<PersistentListener> listeners);
    void ClearPersistent() { m_persistent.reset(); }

    /// Where the list is, for messages ("Canvas/Play:Button.onClick"); the file loader sets it.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    /// Calls the wired listeners in order; `listArg` is null for a list without an argument.
    void InvokePersistent(const ActionArg* listArg) const;
    std::string_view Label() const { return m_name.empty() ? std::string_view("an action list") : m_name; }

private:
    std::shared_ptr<const std::vector<PersistentListener>> m_persistent;
    std::string m_name;
};

/// A designer-wired list of reactions (`onGameStart`, `onClick`): the listeners written in the
/// scene or template file, then the listeners added by code.
///
/// - Invoke calls the wired listeners first, in list order, each through the type registry: the
///   named operation on its target, with the listener's constant or, without one, the list's own
///   argument. Then the code listeners, in the order they were added.
/// - A listener whose target (or, for code listeners, guard object) has been destroyed is skipped.
/// - Both lists are walked as they were when Invoke began: listeners added or removed meanwhile
///   take part from the next Invoke.
/// - Copying a list (template instances) copies the wired listeners only.
/// - A list set off again from inside its own listeners (a button that presses itself, two that
///   press each other) is refused with an error naming the loop past ReentryGuard::kMaxDepth
///   nested calls.
///
/// `Args` is empty or one argument type of the kinds operations take (bool, int, float, string,
/// Vec3, an enumeration, a scene object or a component).
template <class... Args>
class ActionList : public ActionListBase {
    static_assert(sizeof...(Args) <= 1, "an action list passes at most one argument");

public:
    ActionList() = default;
    ActionList(const ActionList& other) : ActionListBase(other) {}
    ActionList& operator=(const ActionList& other) {
        ActionListBase::operator=(other);
        return *this;
    }

    ArgKind ListArg() const override {
        if constexpr (sizeof...(Args) == 0) {
            return ArgKind::None;
        } else {
            return (ArgKindOf<Args>(), ...);
        }
    }

    /// Adds a code listener, called after the wired ones; `guard`, when given, skips it once that
    /// object is destroyed.
    ListenerId AddListener(std::function<void(Args...)> listener, const Object* guard = nullptr) {
        const ListenerId id = ++m_nextId;
        auto next = m_code ? std::make_shared<std::vector<CodeListener>>(*m_code)
                           : std::make_shared<std::vector<CodeListener>>();
        next->push_back({id, guard ? guard->Id() : ObjectId{}, std::move(listener)});
        m_code = std::move(next);
        return id;
    }
    /// Removes a code listener; nothing when the id is unknown.
    void RemoveListener(ListenerId id) {
        if (!m_code) {
            return;
        }
        auto next = std::make_shared<std::vector<CodeListener>>(*m_code);
        std::erase_if(*next, [id](const CodeListener& l) { return l.id == id; });
        m_code = std::move(next);
    }
    /// Removes every code listener (the wired ones stay).
    void RemoveAllListeners() { m_code.reset(); }
    std::size_t ListenerCount() const { return m_code ? m_code->size() : 0; }

    /// Calls the wired listeners, then the code listeners.
    void Invoke(Args... args) const {
        const ReentryGuard guard(this, Label());
        if (guard.Refused()) {
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistent(nullptr);
        } else {
            const ActionArg arg = (ToActionArg(args), ...);
            InvokePersistent(&arg);
        }
        const std::shared_ptr<const std::vector<CodeListener>> snapshot = m_code;
        if (!snapshot) {
            return;
        }
        for (const CodeListener& listener : *snapshot) {
            if (!listener.guard.IsNull() && Object::Resolve(listener.guard) == nullptr) {
                continue;
            }
            listener.call(args...);
        }
    }

private:
    struct CodeListener {
        ListenerId id;
        ObjectId guard;
        std::function<void(Args...)> call;
    };
    std::shared_ptr<const std::vector<CodeListener>> m_code;
    ListenerId m_nextId = 0;
};

}  // namespace ck
