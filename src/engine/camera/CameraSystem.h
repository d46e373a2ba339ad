#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/EngineSystem.h"

#include <vector>

namespace ck {

class Camera;

/// Per-engine state of the view: the cameras that are enabled, in the order they were enabled
/// (Camera::Main picks from them).
class CameraSystem final : public EngineSystem {
public:
    /// The camera system of the current engine; null outside one.
    static CameraSystem* Current();

    /// Enabled cameras, in enable order.
    std::vector<Camera*> Cameras() const;
    /// The first enabled camera on an object tagged "MainCamera"; null when there is none.
    Camera* Main() const;

    void Register(Camera& camera);
    void Unregister(Camera& camera);

private:
    std::vector<Ref<Camera>> m_cameras;
};

}  // namespace ck
