/*
 * Steps an object's scale each physics tick and derives this object's height from the result.
 * OnCreate fixes the height for full inflation once; OnPhysicsTick then moves the scale by a rate,
 * stores it clamped, and turns the unclamped value into a fraction t that sets world Y. X and Z
 * are kept as they are.
 */
#include "casualkit/mechanics/Inflate.h"

#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck {

void Inflate::OnCreate() {
    highestHeight = GetTransform().Position().y + maxHeight;
}

void Inflate::OnPhysicsTick() {
    SceneObject* target = objToScale.Get();
    if (target == nullptr) {
        if (!m_reported) {
            Log::Error("Inflate on {0}: objToScale is not set; nothing grows", GetObject().Path());
            m_reported = true;
        }
        return;
    }
    // Rates are per second, so a rate of 0.5 with a tick of 0.02 s adds 0.01. deflateRate is
    // negated here: a positive value shrinks.
    const Vec3 step = (isInflating ? inflateRate : -deflateRate) * Time::FixedDelta();
    Transform& scaled = target->GetTransform();
    const Vec3 s = scaled.LocalScale() + step;
    scaled.SetLocalScale(glm::clamp(s, minScale, maxScale));
    const Vec3 range = maxScale - minScale;
    // The squared length is zero only when the bounds match on all three axes. By then the scale
    // has been written, so only the height is left out.
    if (glm::dot(range, range) <= 0) {
        if (!m_reported) {
            Log::Error("Inflate on {0}: minScale and maxScale are equal; the height stays",
                       GetObject().Path());
            m_reported = true;
        }
        return;
    }
    // Halfway between the bounds, such as scale 2 on each axis between 1 and 3, t is 0.5; with
    // highestHeight 4 this object sits at Y 2.
    const float t = MathUtility::InverseLerp(minScale, maxScale, s);
    Vec3 position = GetTransform().Position();
    position.y = highestHeight * t;
    GetTransform().SetPosition(position);
}

void Inflate::Describe(TypeBuilder<Inflate>& type) {
    type.Doc("Grows or shrinks an object between two scales and lifts this object with it.");
    type.Field("objToScale", &Inflate::objToScale).Doc("The object that grows and shrinks.");
    type.Field("minScale", &Inflate::minScale).Doc("Smallest local scale; this object then sits at Y 0.");
    type.Field("maxScale", &Inflate::maxScale)
        .Doc("Largest local scale; this object then sits at its start height + maxHeight.");
    type.Field("inflateRate", &Inflate::inflateRate).Unit("1/s").Doc("Growth of the scale per second.");
    type.Field("deflateRate", &Inflate::deflateRate).Unit("1/s").Doc("Shrinking of the scale per second.");
    type.Field("maxHeight", &Inflate::maxHeight).Unit("m").Doc("Height gained at full inflation.");
    type.Field("isInflating", &Inflate::isInflating)
        .Doc("Growing (true) or shrinking (false). Default false.");
    type.Field("highestHeight", &Inflate::highestHeight)
        .Unit("m")
        .Doc("Start height + maxHeight, taken when the object first becomes active.");
    type.Operation("SetIsInflating", &Inflate::SetIsInflating);
}

}  // namespace ck
