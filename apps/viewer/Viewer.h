#pragma once

#include "DrawList.h"
#include "EffectDrawer.h"
#include "EventLog.h"
#include "Font.h"
#include "GameView.h"
#include "Inspector.h"
#include "MeshDrawer.h"
#include "OrbitCamera.h"
#include "Renderer.h"
#include "SceneDrawer.h"
#include "UiDrawer.h"
#include "ViewControls.h"

#include <filesystem>
#include <memory>

namespace ck {
class Engine;
class TypeRegistry;
}  // namespace ck

namespace ck::viewer {

/// Draws a running game into the bound framebuffer (a window's or an offscreen one): the scene
/// through the game's main camera and the user interface over it (or the scene alone through the
/// orbit camera), and the inspector panel beside it. Needs a current OpenGL 3.3 core (or ES 3.0) context.
///
/// Each frame: Layout (before the game's frame, so that it sees the window's size), the game's
/// frame, then Draw.
class Viewer {
public:
    /// Null, with an error logged, when the font cannot be read or the shaders do not build.
    /// `scale` is window pixels a game pixel; `withInspector` makes the panel (F1 shows and hides it).
    static std::unique_ptr<Viewer> Create(const std::filesystem::path& fontFile, const TypeRegistry& registry,
                                          float scale, bool withInspector);

    /// Fits the game view into a window of that size and gives the game its screen size.
    void Layout(Engine& engine, int windowWidth, int windowHeight);
    /// Draws the frame; `frameMilliseconds` is shown in the inspector.
    void Draw(Engine& engine, float frameMilliseconds);

    GameView& View() { return m_view; }
    ViewControls& Controls() { return m_controls; }
    EventLog& Log() { return m_log; }
    OrbitCamera& Orbit() { return m_orbit; }
    /// The inspector; null when the viewer was made without it.
    Inspector* GetInspector() { return m_inspector.get(); }
    /// The panel's width while shown, else 0.
    int PanelWidth() const;

private:
    Viewer() = default;
    // Starts the orbit camera where the game's camera is, the first time it is switched on.
    void StartOrbit();

    std::unique_ptr<Font> m_font;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SceneDrawer> m_scene;
    std::unique_ptr<MeshDrawer> m_meshes;
    std::unique_ptr<EffectDrawer> m_effects;
    std::unique_ptr<UiDrawer> m_ui;
    std::unique_ptr<Inspector> m_inspector;
    GameView m_view;
    ViewControls m_controls;
    EventLog m_log;
    OrbitCamera m_orbit;
    DrawList m_sceneList;
    DrawList m_uiList;
    float m_scale = 1;
    bool m_orbitStarted = false;
};

}  // namespace ck::viewer
