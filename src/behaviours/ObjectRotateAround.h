#pragma once

#include "casualkit/behaviours/ObjectTool.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"

namespace ck {

class SceneObject;

/// Orbits `target`: every physics tick turns the object about the axis `rotateAxis` through the
/// target's position (moving and turning it), game or no game. Without a target, or with a zero
/// axis, it stays where it is.
class ObjectRotateAround : public ObjectTool {
public:
    // Designer fields: documented in Describe (ObjectRotateAround.cpp).
    Ref<SceneObject> target;
    Vec3 rotateAxis{0};
    float rotateSpeed = 5;

    static void Describe(TypeBuilder<ObjectRotateAround>& type);

protected:
    void OnPhysicsTick() override;
};

}  // namespace ck
