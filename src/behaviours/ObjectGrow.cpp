/*
 * Advances scale and position together on physics ticks, gated by `canGrow` and the inherited
 * `isGameActive`. OnStart records the scale and position that ResetScale restores, so a reset
 * belongs after it; until then both fields default to zero. The optional label is written at the
 * start and after each growth step.
 */
#include "casualkit/behaviours/ObjectGrow.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Renderer.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/NumberFormat.h"
#include "casualkit/platform/Text.h"

namespace ck {

void ObjectGrow::OnStart() {
    ObjectTool::OnStart();
    const Transform& transform = GetTransform();
    startScale = transform.LocalScale();
    startPos = transform.Position();
    if (Text* label = currScaleText.Get()) {
        label->SetText("0");
    }
}

void ObjectGrow::OnPhysicsTick() {
    if (!isGameActive || !canGrow) {
        return;
    }
    Transform& transform = GetTransform();
    const Vec3& scale = transform.LocalScale();
    // Strictly below on all three axes, so one axis at its limit stops growth on the others as
    // well. The test comes before the step, so the last step can pass the limit: at 14.99 with a
    // limit of 15 and a step of 0.02, Y ends at 15.01.
    if (!glm::all(glm::lessThan(scale, scaleLimit))) {
        return;
    }
    const Vec3 step = growRate * Time::Delta();
    transform.SetLocalScale(scale + step);
    transform.SetPosition(transform.Position() + step);
    if (Text* label = currScaleText.Get()) {
        label->SetText(FormatPattern(transform.LocalScale().y, "F2"));
    }
}

// Leaves `canGrow` and the label alone: the text changes again with the next growth step.
void ObjectGrow::ResetScale() {
    Transform& transform = GetTransform();
    transform.SetLocalScale(startScale);
    transform.SetPosition(startPos);
}

// Works in the parent's space, whereas growth moves the world position, so under a turned or
// scaled parent the same vector gives a different move.
void ObjectGrow::AdjustScale(const Vec3& delta) {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + delta);
}

void ObjectGrow::LogSize() const {
    const Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        Log::Error("ObjectGrow: {0} has no renderer to measure", Name());
        return;
    }
    // Height in world space, so unlike the label it also reflects the mesh's own size and the
    // parents' scale.
    Log::Error("{0}", FormatNumber(renderer->WorldBounds().Size().y));
}

void ObjectGrow::Describe(TypeBuilder<ObjectGrow>& type) {
    type.Base<ObjectTool>();
    type.Doc(
        "Grows the object during a game and moves it by the same amount, until a scale axis reaches its "
        "limit.");
    type.Field("growRate", &ObjectGrow::growRate)
        .Unit("units/s")
        .Doc("Added per second to the local scale and to the world position. Default (0, 1, 0).");
    type.Field("scaleLimit", &ObjectGrow::scaleLimit)
        .Doc("Growth stops once any scale axis reaches its value. Default (15, 15, 15).");
    type.Field("currScaleText", &ObjectGrow::currScaleText)
        .Doc("Optional label: \"0\" at the start, then the Y scale with two decimals.");
    type.Field("startScale", &ObjectGrow::startScale).Doc("Local scale at the first activation (set then).");
    type.Field("startPos", &ObjectGrow::startPos).Doc("World position at the first activation (set then).");
    type.Field("canGrow", &ObjectGrow::canGrow).Doc("Growth gate. Default on.");
    type.Operation("SetCanGrow", &ObjectGrow::SetCanGrow);
    type.Operation("ResetScale", &ObjectGrow::ResetScale);
    type.Operation("AdjustScale", &ObjectGrow::AdjustScale,
                   "Moves the local position by the vector (the scale is not changed).");
    type.Operation("LogSize", &ObjectGrow::LogSize);
}

}  // namespace ck
