/*
 * Records the object's own position when it enters a trigger with the respawn tag, and moves it
 * back there on request. Each new entry replaces the last.
 */
#include "casualkit/level/RespawnSave.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

namespace {
constexpr const char* kRespawnTag = "Respawn";
}  // namespace

void RespawnSave::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kRespawnTag)) {
        lastSpawnPoint = GetTransform().Position();
    }
}

void RespawnSave::MoveToRespawn() {
    Transform& place = GetTransform();
    // With (4, 1, 9) saved and a current height of 6, the object goes to (4, 6, 9).
    place.SetPosition(Vec3(lastSpawnPoint.x, place.Position().y, lastSpawnPoint.z));
}

void RespawnSave::Describe(TypeBuilder<RespawnSave>& type) {
    type.Doc("Remembers where its object last entered a trigger tagged \"Respawn\" and moves it back there.");
    type.Field("lastSpawnPoint", &RespawnSave::lastSpawnPoint)
        .Unit("m")
        .Doc("The object's position when it last entered a trigger tagged \"Respawn\".");
    type.Operation("MoveToRespawn", &RespawnSave::MoveToRespawn);
}

}  // namespace ck
