/*
 * Passes each call to the current engine and stores no size itself. Without an engine the reads
 * give the default size and SetSize does nothing.
 */
#include "casualkit/engine/camera/Screen.h"

namespace ck {

int Screen::Width() {
    const Engine* engine = Engine::Current();
    return engine ? engine->Screen().width : kDefaultWidth;
}

int Screen::Height() {
    const Engine* engine = Engine::Current();
    return engine ? engine->Screen().height : kDefaultHeight;
}

Vec2 Screen::Size() {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::SetSize(int width, int height) {
    if (Engine* engine = Engine::Current()) {
        engine->SetScreenSize(width, height);
    }
}

}  // namespace ck
