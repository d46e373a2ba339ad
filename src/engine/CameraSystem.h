#pragma once

#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Screen.h"

namespace ck {

class Camera;

/// Per-engine state of the view: the screen size and the cameras that are enabled, in the order they
/// were enabled (Camera::Main picks from them).
class CameraSystem final : public EngineSystem {
public:
    /// The camera system of the current engine; null outside one.
    static CameraSystem* Current();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);

    /// Enabled cameras, in enable order.
    std::vector<Camera*> Cameras() const;
    /// The first enabled camera on an object tagged "MainCamera"; null when there is none.
    Camera* Main() const;

    void Register(Camera& camera);
    void Unregister(Camera& camera);

private:
    int m_width = Screen::kDefaultWidth;
    int m_height = Screen::kDefaultHeight;
    std::vector<Ref<Camera>> m_cameras;
};

}  // namespace ck
