/*
 * Switches a named group of objects on or off in one pass and describes the group's fields for the
 * designer data.
 */
#include "casualkit/behaviours/ObjectSet.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ObjectSet::EnableSet(bool newActive) const {
    if (objects.empty()) {
        Log::Error("ObjectSet: the set \"{0}\" has no objects", id);
        return;
    }
    for (const Ref<SceneObject>& entry : objects) {
        // An entry whose reference yields no object is skipped without a message, so the rest of
        // the set still switches; only a list with no entries is an error.
        if (SceneObject* object = entry.Get()) {
            object->SetActive(newActive);
        }
    }
}

void ObjectSet::Describe(TypeBuilder<ObjectSet>& type) {
    type.Doc("A weighted, named group of objects switched on or off together.");
    type.Field("id", &ObjectSet::id).Doc("The set's name.");
    type.Field("weight", &ObjectSet::weight).Doc("The set's chance weight against the other sets.");
    type.Field("objects", &ObjectSet::objects).Doc("The objects of the set.");
}

}  // namespace ck
