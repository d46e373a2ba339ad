#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string_view>

namespace ck {

class Camera;

/// Tweens the orthographic size or the field of view of the camera on its object, for designers.
class CameraController : public Component {
public:
    // Designer fields: documented in Describe (CameraController.cpp).
    float orthoSizeTransitionTime = 0.5f;
    ActionList<> onTweenEnd;
    Ref<Camera> cam;

    /// Tweens the camera's orthographic size to `newOrthoSize` over orthoSizeTransitionTime seconds.
    void TweenOrthoSize(float newOrthoSize);
    /// "<degrees> <seconds>": tweens the field of view to the degrees over the seconds, then runs
    /// onTweenEnd. Any other text is an error and changes nothing.
    void TweenFOV(std::string_view fovData);

    static void Describe(TypeBuilder<CameraController>& type);

protected:
    void OnStart() override;

private:
    Routine TweenEndCR(float duration);
};

}  // namespace ck
