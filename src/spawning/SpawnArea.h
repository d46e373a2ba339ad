#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class BoxCollider;
class SceneObject;

/// A box volume into which objects are thrown back at random points.
class SpawnArea : public Component {
public:
    // Designer fields: documented in Describe (SpawnArea.cpp).
    Ref<BoxCollider> spawnVolume;

    /// Moves `targetObj` to a point drawn uniformly, per axis, inside the volume's world box and puts
    /// its rigid body, when it has one, to sleep. Nothing without a volume or an object.
    void MoveObjectToRandomPointInVolume(SceneObject* targetObj);

    static void Describe(TypeBuilder<SpawnArea>& type);
};

}  // namespace ck
