#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class LineRenderer;
class Transform;

/// Keeps a two-point line from this object to a target, on every physics tick.
class LineRendererHandler : public Component {
public:
    // Designer fields: documented in Describe (LineRendererHandler.cpp).
    Ref<LineRenderer> lineRenderer;
    Ref<Transform> targetPoint;

    /// Gives the line two points and follows `newTargetPoint` from now on.
    void SetTargetPoint(Transform* newTargetPoint);

    static void Describe(TypeBuilder<LineRendererHandler>& type);

protected:
    void OnPhysicsTick() override;
};

}  // namespace ck
