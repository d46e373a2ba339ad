#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/input/KeyCode.h"
#include "casualkit/engine/ui/UiRect.h"

namespace ck {
class Engine;
}

namespace ck::viewer {

/// The part of the window the game is drawn in, and the player's mouse and keys handed to the game
/// through it. The window is the game view with the inspector panel at its right (when shown).
/// Window points are pixels from the top-left corner, y down, as windows report them; the game's
/// screen is pixels from the bottom-left, y up, at `scale` window pixels a game pixel.
///
/// Whether a mouse press belongs to the game is decided by the view's rectangle, not by asking the
/// inspector (its "pointer over a window" answer lags a frame behind). A press that began in the
/// view keeps the pointer until release, wherever the mouse goes.
class GameView {
public:
    /// Lays the window out and gives the game the screen size the view has.
    void SetLayout(Engine& engine, int windowWidth, int windowHeight, int panelWidth, float scale);

    int WindowWidth() const { return m_windowWidth; }
    int WindowHeight() const { return m_windowHeight; }
    /// The game view's width and height in window pixels; it starts at the window's left edge.
    int ViewWidth() const { return m_viewWidth; }
    int ViewHeight() const { return m_windowHeight; }
    float Scale() const { return m_scale; }
    /// Inside the game view.
    bool Contains(const Vec2& windowPoint) const;
    /// The game screen point under a window point.
    Vec2 ToGame(const Vec2& windowPoint) const;

    /// The left button: the game's first touch, which is also its pointer. Returns whether the game
    /// took the press.
    bool MouseDown(const Vec2& windowPoint);
    void MouseMove(const Vec2& windowPoint);
    void MouseUp(const Vec2& windowPoint);
    void Key(KeyCode key, bool down);
    /// The game holds the mouse button (a press began in the view).
    bool Pressing() const { return m_pressing; }

private:
    int m_windowWidth = 1;
    int m_windowHeight = 1;
    int m_viewWidth = 1;
    float m_scale = 1;
    bool m_pressing = false;
};

}  // namespace ck::viewer
