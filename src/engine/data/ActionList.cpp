/*
 * Stores, checks and calls the wired listeners of an action list. They sit in a shared constant
 * vector: copies of a list share it, and a change swaps in a new one instead of editing it. Adding
 * a listener looks up its operation and checks the argument kind, so calling it only has to
 * resolve and cast the target.
 */
#include "casualkit/engine/data/ActionList.h"

#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/Log.h"

namespace ck {

// The reference can dangle once this list is rewired, so don't keep it across a change.
const std::vector<PersistentListener>& ActionListBase::Persistent() const {
    static const std::vector<PersistentListener> kNone;
    return m_persistent ? *m_persistent : kNone;
}

void ActionListBase::SetPersistent(std::vector<PersistentListener> listeners) {
    if (listeners.empty()) {
        m_persistent.reset();
    } else {
        m_persistent = std::make_shared<const std::vector<PersistentListener>>(std::move(listeners));
    }
}

bool ActionListBase::AddPersistentListener(const TypeRegistry& registry, Object& target,
                                           std::string_view operation, std::optional<ActionArg> constant) {
    const TypeInfo* type = registry.TypeOf(target);
    if (type == nullptr) {
        Log::Error("Cannot wire {0}: the class of its target is not described", operation);
        return false;
    }
    const OperationInfo* op = type->FindOperation(operation);
    if (op == nullptr) {
        Log::Error("Cannot wire {0}: {1} has no such operation", operation, type->Name());
        return false;
    }
    // Without a constant the listener will receive the list's own argument, so that kind is the
    // one checked.
    const ArgKind given = constant ? constant->kind : ListArg();
    if (!TypeRegistry::ArgFits(op->arg, given)) {
        Log::Error("Cannot wire {0}.{1}: it takes {2}, the listener passes {3}", type->Name(), operation,
                   ArgKindName(op->arg), ArgKindName(given));
        return false;
    }
    std::vector<PersistentListener> next = Persistent();
    PersistentListener listener;
    listener.target = target.Id();
    listener.targetPath = type->Name();
    listener.call = std::string(operation);
    // A raw pointer, so the operation's description must outlive the listener.
    listener.operation = op;
    listener.constant = std::move(constant);
    next.push_back(std::move(listener));
    SetPersistent(std::move(next));
    return true;
}

namespace {
ActionTap g_actionTap = nullptr;
}  // namespace

void SetActionTap(ActionTap tap) {
    g_actionTap = tap;
}

void ActionListBase::InvokePersistent(const ActionArg* listArg) const {
    // Walk the list as it was on entry: a call that rewires this list changes the next Invoke.
    const std::shared_ptr<const std::vector<PersistentListener>> snapshot = m_persistent;
    if (!snapshot) {
        return;
    }
    static const ActionArg kNoArg;
    for (const PersistentListener& listener : *snapshot) {
        // Resolved just before its own call, because an earlier listener may have destroyed this
        // target.
        Object* target = Object::Resolve(listener.target);
        if (target == nullptr || listener.operation == nullptr) {
            continue;
        }
        // The operation takes an untyped self, so the target is first cast to the class that owns
        // the operation.
        void* self = listener.operation->owner->Cast(*target);
        if (self == nullptr) {
            continue;
        }
        // A constant wins: a list invoked with 5 passes 2 to a listener wired with 2.
        const ActionArg& arg = listener.constant ? *listener.constant : (listArg ? *listArg : kNoArg);
        if (g_actionTap != nullptr) {
            g_actionTap(Label(), listener, listener.constant || listArg ? &arg : nullptr);
        }
        const ReentryGuard named(nullptr, listener.targetPath, listener.call);  // names the call in a loop
        listener.operation->invoke(self, arg);
    }
}

}  // namespace ck
