/*
 * Stretches a line between its own object and a target by rewriting points 0 and 1 on each physics
 * tick. SetTargetPoint sizes the line for both points and stores the target the tick reads.
 */
#include "casualkit/mechanics/LineRendererHandler.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/LineRenderer.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

void LineRendererHandler::SetTargetPoint(Transform* newTargetPoint) {
    if (LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(2);
    }
    targetPoint = newTargetPoint;
}

void LineRendererHandler::OnPhysicsTick() {
    LineRenderer* line = lineRenderer.Get();
    const Transform* target = targetPoint.Get();
    // A target placed straight in the field bypasses SetTargetPoint, so the point count is checked
    // before index 1 is written. With no target, the points simply stay as last written.
    if (line == nullptr || target == nullptr || line->PositionCount() < 2) {
        return;
    }
    line->SetPosition(0, GetTransform().Position());
    line->SetPosition(1, target->Position());
}

void LineRendererHandler::Describe(TypeBuilder<LineRendererHandler>& type) {
    type.Doc("Draws a line from this object to a target point, kept up to date every physics step.");
    type.Field("lineRenderer", &LineRendererHandler::lineRenderer).Doc("The line drawn.");
    type.Field("targetPoint", &LineRendererHandler::targetPoint).Doc("Where the line ends.");
    type.Operation("SetTargetPoint", &LineRendererHandler::SetTargetPoint);
}

}  // namespace ck
