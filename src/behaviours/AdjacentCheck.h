#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// Lists, once at creation, the objects whose colliders lie within 0.6 world units of this object
/// (its own included when it has a collider), for grid pieces that need their neighbours.
class AdjacentCheck : public Component {
public:
    /// Filled at creation; each object once.
    std::vector<Ref<SceneObject>> adjacentObjects;

    /// World units around the object's position searched for colliders.
    static constexpr float kReach = 0.6f;

    static void Describe(TypeBuilder<AdjacentCheck>& type);

protected:
    void OnCreate() override;
};

}  // namespace ck
