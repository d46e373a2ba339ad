/*
 * Describes the listener to the type builder and offers DoCall as an operation, which raises
 * `onCall` directly, without looking at `id`.
 */
#include "casualkit/behaviours/ObjectListener.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ObjectListener::Describe(TypeBuilder<ObjectListener>& type) {
    type.Doc("Receives the broadcasts of an ObjectBroadcast whose targetId is its id.");
    type.Field("id", &ObjectListener::id)
        .Doc("The broadcast id it answers, compared exactly (case-sensitive).");
    type.Field("onCall", &ObjectListener::onCall).Doc("Raised on each broadcast to its id, and by DoCall.");
    type.Operation("DoCall", &ObjectListener::DoCall);
}

}  // namespace ck
