#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace ck {

/// At first activation, copies its objects into the prediction scene "Simulator" (whose own physics
/// world the aim predictor steps), each copy at its source's world placement. Without that scene
/// nothing is copied and a warning names this object.
class MoveToPhysicsScene : public Component {
public:
    // Designer fields: documented in Describe (MoveToPhysicsScene.cpp).
    std::vector<Ref<SceneObject>> toBeDuped;
    /// Handle of the prediction scene found; 0 until then.
    std::uint32_t simScene = 0;

    static void Describe(TypeBuilder<MoveToPhysicsScene>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
