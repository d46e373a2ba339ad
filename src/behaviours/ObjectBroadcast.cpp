/*
 * Gathers listeners with a matching id once, in the creation hook, and calls them on demand. The
 * group is fixed from then on: changing `targetId` or a listener's `id` later doesn't regroup it.
 * Entries are references that are looked up again at each call.
 */
#include "casualkit/behaviours/ObjectBroadcast.h"

#include "casualkit/behaviours/ObjectListener.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ObjectBroadcast::OnCreate() {
    // A scene load makes every object before any creation hook runs, so the whole scene is seen.
    listeners.clear();
    for (ObjectListener* listener : GetEngine().FindAllOfType<ObjectListener>()) {
        if (listener->id == targetId) {
            listeners.emplace_back(listener);
        }
    }
}

void ObjectBroadcast::CallListeners() const {
    // Tests the collected group, not who is left: if all its listeners have since been destroyed,
    // the call does nothing and logs no error.
    if (listeners.empty()) {
        Log::Error("ObjectBroadcast: {0} found no ObjectListener with the id \"{1}\"", Name(), targetId);
        return;
    }
    for (const Ref<ObjectListener>& entry : listeners) {
        if (const ObjectListener* listener = entry.Get()) {
            listener->DoCall();
        }
    }
}

void ObjectBroadcast::Describe(TypeBuilder<ObjectBroadcast>& type) {
    type.Doc("Calls every ObjectListener whose id is targetId, collected when the broadcast is made.");
    type.Field("targetId", &ObjectBroadcast::targetId)
        .Doc("The listeners' id, compared exactly (case-sensitive). Default \"heart\".");
    type.Field("listeners", &ObjectBroadcast::listeners)
        .Doc("The listeners found when the broadcast was made, in the order called.");
    type.Operation("CallListeners", &ObjectBroadcast::CallListeners);
}

}  // namespace ck
