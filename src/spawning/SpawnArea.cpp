/*
 * Moves a given object to a random point of a box collider's world bounds and settles its physics.
 * The volume is read anew on each call, so a box that has moved or changed size is followed.
 */
#include "casualkit/spawning/SpawnArea.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void SpawnArea::MoveObjectToRandomPointInVolume(SceneObject* targetObj) {
    const BoxCollider* volume = spawnVolume.Get();
    if (volume == nullptr || targetObj == nullptr) {
        return;
    }
    // Each axis is drawn on its own between these two corners: with corners (0, 0, 0) and (2, 1,
    // 2), x and z fall in 0 to 2 and y in 0 to 1.
    const Bounds bounds = volume->WorldBounds();
    const Vec3 min = bounds.Min();
    const Vec3 max = bounds.Max();
    // Drawn x, then y, then z.
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    const float z = Random::Range(min.z, max.z);
    targetObj->GetTransform().SetPosition({x, y, z});
    // Sleep comes after the move, so the body comes to rest at the new point.
    if (RigidBody* body = targetObj->GetComponent<RigidBody>()) {
        body->Sleep();
    }
}

void SpawnArea::Describe(TypeBuilder<SpawnArea>& type) {
    type.Doc("A box volume into which objects are moved at random points.");
    type.Field("spawnVolume", &SpawnArea::spawnVolume)
        .Doc("The box that bounds the volume; none ignores moves.");
    type.Operation("MoveObjectToRandomPointInVolume", &SpawnArea::MoveObjectToRandomPointInVolume);
}

}  // namespace ck
