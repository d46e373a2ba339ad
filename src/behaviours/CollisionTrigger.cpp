/*
 * Fires a row's wired reactions when the other party's tag matches. The tag arrives separately
 * from the object, so a caller can read it once and go through many rows with it. `otherObj` is
 * passed on without a check, so listeners may get null.
 */
#include "casualkit/behaviours/CollisionTrigger.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

void CollisionTrigger::DoTrigger(std::string_view otherTag, SceneObject* otherObj) const {
    if (Matches(otherTag)) {
        onObjectCollide.Invoke(otherObj);
    }
}

void CollisionTrigger::Describe(TypeBuilder<CollisionTrigger>& type) {
    type.Doc("One row of a trigger list: reactions for the objects of one tag.");
    type.Field("targetTag", &CollisionTrigger::targetTag)
        .Doc("The tag the other object must carry, compared exactly (case-sensitive, whole text).");
    type.Field("onObjectCollide", &CollisionTrigger::onObjectCollide)
        .Doc("Called with the other object when its tag is targetTag; listeners in the order wired.");
}

}  // namespace ck
