/*
 * Lays out the game view beside the inspector panel and turns window mouse and key events into the
 * game's input. SetLayout comes first, since the view size and scale it stores decide which
 * presses count and how points convert. A press inside the view sets m_pressing, which turns later
 * moves into touch moves until the release; without it, moves only hover.
 */
#include "GameView.h"

#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace ck::viewer {
namespace {

// Without a current input system the report is dropped. The list holds a single touch of id 0, so
// the phases of a press read as one finger.
void ReportTouch(const Vec2& position, TouchPhase phase) {
    if (InputSystem* input = InputSystem::Current()) {
        Touch touch;
        touch.id = 0;
        touch.position = position;
        touch.phase = phase;
        input->SetTouches({touch});
    }
}

}  // namespace

void GameView::SetLayout(Engine& engine, int windowWidth, int windowHeight, int panelWidth, float scale) {
    m_windowWidth = std::max(windowWidth, 1);
    m_windowHeight = std::max(windowHeight, 1);
    m_viewWidth = std::max(m_windowWidth - std::max(panelWidth, 0), 1);
    m_scale = scale > 0 ? scale : 1;
    // Rounded and at least 1: a 1280 pixel window with a 420 pixel panel leaves 860, which at
    // scale 1.5 is 573.33, so 573 game pixels.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_viewWidth) / m_scale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(m_windowHeight) / m_scale)));
    if (engine.Screen().width != width || engine.Screen().height != height) {
        engine.SetScreenSize(width, height);
    }
}

bool GameView::Contains(const Vec2& windowPoint) const {
    return windowPoint.x >= 0 && windowPoint.x < static_cast<float>(m_viewWidth) && windowPoint.y >= 0 &&
           windowPoint.y < static_cast<float>(m_windowHeight);
}

Vec2 GameView::ToGame(const Vec2& windowPoint) const {
    // Pixel centres: window pixel (0, 0) is the game's top-left pixel.
    return {windowPoint.x / m_scale, (static_cast<float>(m_windowHeight) - windowPoint.y) / m_scale};
}

bool GameView::MouseDown(const Vec2& windowPoint) {
    if (m_pressing || !Contains(windowPoint)) {
        return false;
    }
    m_pressing = true;
    ReportTouch(ToGame(windowPoint), TouchPhase::Began);
    return true;
}

void GameView::MouseMove(const Vec2& windowPoint) {
    if (m_pressing) {
        // A drag is not checked against the view, so it can report points outside the game's
        // screen, even negative ones.
        ReportTouch(ToGame(windowPoint), TouchPhase::Moved);
    } else if (Contains(windowPoint)) {
        if (InputSystem* input = InputSystem::Current()) {
            input->PointerMove(ToGame(windowPoint));  // hovering: the pointer moves, not pressed
        }
    }
}

void GameView::MouseUp(const Vec2& windowPoint) {
    if (!m_pressing) {
        return;
    }
    m_pressing = false;
    ReportTouch(ToGame(windowPoint), TouchPhase::Ended);
}

void GameView::Key(KeyCode key, bool down) {
    if (InputSystem* input = InputSystem::Current()) {
        if (down) {
            input->KeyDown(key);
        } else {
            input->KeyUp(key);
        }
    }
}

}  // namespace ck::viewer
