/*
 * Keeps the enabled cameras as Refs in the order they registered, so the earliest one with the
 * right tag wins. A Ref may have gone empty: the queries skip such entries, while Register and
 * Unregister remove them.
 */
#include "casualkit/engine/camera/CameraSystem.h"

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/scene/Engine.h"

#include <algorithm>

namespace ck {

CameraSystem* CameraSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<CameraSystem>() : nullptr;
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
        // The tag is compared on each call, so a changed tag counts without registering again.
        if (live != nullptr && live->CompareTag(Camera::kMainCameraTag)) {
            return live;
        }
    }
    return nullptr;
}

// Does not look for duplicates; a camera registered twice is listed twice until Unregister removes
// every entry for it.
void CameraSystem::Register(Camera& camera) {
    std::erase_if(m_cameras, [](const Ref<Camera>& c) { return !c; });
    m_cameras.emplace_back(camera);
}

void CameraSystem::Unregister(Camera& camera) {
    std::erase_if(m_cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

}  // namespace ck
