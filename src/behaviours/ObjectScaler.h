#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class SceneObject;

/// Changes another object's local scale in steps, each axis kept within [minScale, maxScale], and
/// reports every step. Without `objToScale` a step logs an error and changes nothing.
class ObjectScaler : public Component {
public:
    // Designer fields: documented in Describe (ObjectScaler.cpp).
    Ref<SceneObject> objToScale;
    Vec3 maxScale{8, 8, 8};
    Vec3 minScale{0, 0, 0};
    ActionList<> onScaleChanged;
    ActionList<> onScaleUp;
    ActionList<> onScaleDown;

    /// One step by the vector "x y z".
    void ScaleObject(const std::string& scaleValue);
    /// One step by (v, v, v).
    void ScaleObject(float scaleValue);
    /// One step by `scaleValue`: clamp, set, raise onScaleChanged, then onScaleUp or onScaleDown by
    /// the sign of the x change (none for 0).
    void ScaleObject(const Vec3& scaleValue);
    /// Flattens the object to (1, 0, 1) over 50 / speed seconds; a speed of 0 or less is an error.
    void ScaleToTargetZero(float speed);

    static void Describe(TypeBuilder<ObjectScaler>& type);
};

}  // namespace ck
