#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Collider;

/// Remembers where its object last entered a respawn point (a trigger tagged "Respawn") and puts
/// it back there on request, at its current height.
class RespawnSave : public Component {
public:
    // Designer fields: documented in Describe (RespawnSave.cpp).
    Vec3 lastSpawnPoint{0};

    /// Moves the object to the last respawn point's x and z, keeping its height.
    void MoveToRespawn();

    static void Describe(TypeBuilder<RespawnSave>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
