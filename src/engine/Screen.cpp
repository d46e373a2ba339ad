/*
 * Reads and sets the screen size through the current engine's camera system, which holds it.
 * Outside an engine the reads give the default size and SetSize does nothing.
 */
#include "engine/Screen.h"

#include "engine/CameraSystem.h"

namespace ck {

int Screen::Width() {
    const CameraSystem* system = CameraSystem::Current();
    return system ? system->Width() : kDefaultWidth;
}

int Screen::Height() {
    const CameraSystem* system = CameraSystem::Current();
    return system ? system->Height() : kDefaultHeight;
}

Vec2 Screen::Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

void Screen::SetSize(int width, int height) {
    if (CameraSystem* system = CameraSystem::Current()) {
        system->SetSize(width, height);
    }
}

}  // namespace ck
