/*
 * Changes another object's local scale, either in bounded steps with events or as one timed
 * flattening. The text and single-number forms of a step both convert to a vector and end in the
 * vector form, which alone clamps, writes the scale and raises the events. The flattening hands a
 * fixed target to a tween instead, so it uses neither the bounds nor the events. Both paths look
 * up the target on each call and stop with an error when it is not set.
 */
#include "casualkit/behaviours/ObjectScaler.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {
// Seconds of the flattening at speed 1; higher speeds divide it.
constexpr float kFlattenWork = 50;
// An absolute local scale, not a step: whatever the object's scale was, x and z go to 1 and y to
// 0.
const Vec3 kFlattened{1, 0, 1};
}  // namespace

void ObjectScaler::ScaleObject(const std::string& scaleValue) {
    ScaleObject(GameUtilities::StringToVector3(scaleValue));
}

void ObjectScaler::ScaleObject(float scaleValue) {
    ScaleObject(Vec3(scaleValue));
}

// A step adds to the scale rather than multiplying it. With the default bounds, a scale of (7.5,
// 2, 0.5) stepped by (1, 1, -1) adds up to (8.5, 3, -0.5) and is stored as (8, 3, 0).
void ObjectScaler::ScaleObject(const Vec3& scaleValue) {
    SceneObject* target = objToScale.Get();
    if (target == nullptr) {
        Log::Error("ObjectScaler: objToScale of {0} is not set", Name());
        return;
    }
    Transform& transform = target->GetTransform();
    Vec3 scale = transform.LocalScale() + scaleValue;
    for (int axis = 0; axis < 3; ++axis) {
        // The maximum is checked first, so bounds that cross give the maximum.
        if (scale[axis] >= maxScale[axis]) {
            scale[axis] = maxScale[axis];
        } else if (scale[axis] <= minScale[axis]) {
            scale[axis] = minScale[axis];
        }
    }
    transform.SetLocalScale(scale);
    // Raised after the new scale is set, so listeners can read it, and also when clamping left the
    // scale as it was.
    onScaleChanged.Invoke();
    // Tests the requested step, not the clamped result: a step of 1 at the maximum still raises
    // onScaleUp. The y and z parts play no role here.
    if (scaleValue.x > 0) {
        onScaleUp.Invoke();
    } else if (scaleValue.x < 0) {
        onScaleDown.Invoke();
    }
}

void ObjectScaler::ScaleToTargetZero(float speed) {
    SceneObject* target = objToScale.Get();
    if (target == nullptr) {
        Log::Error("ObjectScaler: objToScale of {0} is not set", Name());
        return;
    }
    // Written as a negation so that NaN is refused too; this also keeps the division below from
    // dividing by zero.
    if (!(speed > 0)) {
        Log::Error("ObjectScaler: ScaleToTargetZero on {0} needs a speed above 0, got {1}", Name(), speed);
        return;
    }
    // Speed 25 takes 50 / 25 = 2 seconds, speed 100 half a second.
    tween::Scale(target->GetTransform(), kFlattened, kFlattenWork / speed);
}

void ObjectScaler::Describe(TypeBuilder<ObjectScaler>& type) {
    type.Doc("Changes another object's scale in bounded steps and reports each step.");
    type.Field("objToScale", &ObjectScaler::objToScale).Doc("The object whose local scale changes.");
    type.Field("maxScale", &ObjectScaler::maxScale).Doc("Upper bound per axis. Default (8, 8, 8).");
    type.Field("minScale", &ObjectScaler::minScale).Doc("Lower bound per axis. Default (0, 0, 0).");
    type.Field("onScaleChanged", &ObjectScaler::onScaleChanged).Doc("Raised after every step.");
    type.Field("onScaleUp", &ObjectScaler::onScaleUp).Doc("Raised after a step whose x change is above 0.");
    type.Field("onScaleDown", &ObjectScaler::onScaleDown)
        .Doc("Raised after a step whose x change is below 0.");
    // The cast picks one of the three overloads; designers reach the step through its text form.
    type.Operation("ScaleObject",
                   static_cast<void (ObjectScaler::*)(const std::string&)>(&ObjectScaler::ScaleObject),
                   "One step by the vector \"x y z\" (\"1 1 1\" for a uniform step).");
    type.Operation("ScaleToTargetZero", &ObjectScaler::ScaleToTargetZero,
                   "Flattens the object to (1, 0, 1) over 50 / speed seconds.");
}

}  // namespace ck
