/*
 * Holds the view size and references to the registered cameras, which the queries walk in
 * registration order. A reference whose camera is gone is skipped by the queries and leaves the
 * list at the next Register or Unregister.
 */
#include "engine/CameraSystem.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

#include <algorithm>

namespace ck {

CameraSystem* CameraSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<CameraSystem>() : nullptr;
}

void CameraSystem::SetSize(int width, int height) {
    // Both sides are at least 1, so SetSize(0, -5) stores 1 by 1 and a width / height ratio cannot
    // divide by zero.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

std::vector<Camera*> CameraSystem::Cameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& camera : m_cameras) {
        if (Camera* live = camera.Get()) {
            out.push_back(live);
        }
    }
    return out;
}

Camera* CameraSystem::Main() const {
    for (const Ref<Camera>& camera : m_cameras) {
        Camera* live = camera.Get();
        if (live != nullptr && live->CompareTag(Camera::kMainCameraTag)) {
            return live;
        }
    }
    return nullptr;
}

void CameraSystem::Register(Camera& camera) {
    std::erase_if(m_cameras, [](const Ref<Camera>& c) { return !c; });
    m_cameras.emplace_back(camera);
}

void CameraSystem::Unregister(Camera& camera) {
    std::erase_if(m_cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

}  // namespace ck
