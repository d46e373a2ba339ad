/*
 * Takes a single snapshot of the surrounding objects at creation; objects that arrive or move
 * later do not change the list.
 */
#include "casualkit/behaviours/AdjacentCheck.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

#include <algorithm>

namespace ck {

// The reach is measured from this object's position to the colliders. On a grid of unit cubes a
// side neighbour's face is 0.5 away and is found, while a diagonal neighbour's nearest edge, about
// 0.71 away, is not.
void AdjacentCheck::OnCreate() {
    for (Collider* collider : Physics::OverlapSphere(GetObject().GetTransform().Position(), kReach)) {
        SceneObject& object = collider->GetObject();
        // An object with two colliders is one neighbour.
        const bool listed =
            std::any_of(adjacentObjects.begin(), adjacentObjects.end(),
                        [&object](const Ref<SceneObject>& ref) { return ref.Get() == &object; });
        if (!listed) {
            adjacentObjects.emplace_back(object);
        }
    }
}

void AdjacentCheck::Describe(TypeBuilder<AdjacentCheck>& type) {
    type.Doc("Lists the objects with colliders within 0.6 units of this one when it is created.");
    type.Field("adjacentObjects", &AdjacentCheck::adjacentObjects)
        .Doc("Set at creation: the neighbouring objects, this one included when it has a collider.");
}

}  // namespace ck
