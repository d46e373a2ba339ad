/*
 * Owns the drawing parts and runs them in order for each frame. Draw clears the window, fills one
 * list with the scene and one with the user interface, gives both to the renderer, and puts the
 * inspector on last. Layout must have run before it, because Draw takes the window and view sizes
 * from m_view. The switches in m_controls choose the camera and decide whether the interface and
 * the panel appear.
 */
#include "Viewer.h"

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/render/Light.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck::viewer {
namespace {

const Vec4 kSky{0.53f, 0.7f, 0.86f, 1};
// The background when there is neither a main camera nor the orbit camera, so no scene is drawn.
const Vec4 kNoCamera{0.12f, 0.13f, 0.15f, 1};
const Vec4 kPanelBackground{0.08f, 0.08f, 0.09f, 1};

}  // namespace

std::unique_ptr<Viewer> Viewer::Create(const std::filesystem::path& fontFile, const TypeRegistry& registry,
                                       float scale, bool withInspector) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Viewer> viewer(new Viewer());
    viewer->m_font = Font::Load(fontFile);
    if (!viewer->m_font) {
        return nullptr;  // the log names the file
    }
    viewer->m_renderer = std::make_unique<Renderer>();
    if (!viewer->m_renderer->IsReady()) {
        ck::Log::Error("viewer: the shaders do not build on this OpenGL (see the errors above)");
        return nullptr;
    }
    // The drawers take the renderer's instance buffer, so the renderer has to exist first.
    // UiDrawer also keeps a reference to the font, which is declared before it in the class and
    // therefore destroyed after it.
    viewer->m_scene = std::make_unique<SceneDrawer>(viewer->m_renderer->InstanceBuffer());
    viewer->m_meshes = std::make_unique<MeshDrawer>(viewer->m_renderer->InstanceBuffer());
    viewer->m_effects = std::make_unique<EffectDrawer>(viewer->m_renderer->InstanceBuffer());
    viewer->m_ui = std::make_unique<UiDrawer>(*viewer->m_font, viewer->m_renderer->InstanceBuffer());
    if (withInspector) {
        viewer->m_inspector = std::make_unique<Inspector>(registry, viewer->m_log);
    }
    viewer->m_controls.inspectorShown = withInspector;
    viewer->m_scale = scale;
    return viewer;
}

// Layout and Draw both take the width from here, so hiding the panel gives its space back at the
// next Layout.
int Viewer::PanelWidth() const {
    return m_inspector != nullptr && m_controls.inspectorShown ? Inspector::kPanelWidth : 0;
}

void Viewer::Layout(Engine& engine, int windowWidth, int windowHeight) {
    m_view.SetLayout(engine, windowWidth, windowHeight, PanelWidth(), m_scale);
}

void Viewer::StartOrbit() {
    if (m_orbitStarted) {
        return;
    }
    // Set even when no main camera is found; the orbit camera then keeps its own starting
    // position. Later switches leave it where it was last moved.
    m_orbitStarted = true;
    if (const Camera* camera = Camera::Main()) {
        const Transform& transform = camera->GetObject().GetTransform();
        m_orbit.LookFrom(transform.Position(), transform.Forward(), 12);
    }
}

void Viewer::Draw(Engine& engine, float frameMilliseconds) {
    const int windowWidth = m_view.WindowWidth();
    const int windowHeight = m_view.WindowHeight();
    // Clears the whole window first, so that the area outside the game's view shows the panel
    // colour.
    m_renderer->BeginView(0, 0, windowWidth, windowHeight, kPanelBackground);

    const float aspect = static_cast<float>(m_view.ViewWidth()) / static_cast<float>(m_view.ViewHeight());
    const Camera* camera = Camera::Main();
    m_renderer->BeginView(0, 0, m_view.ViewWidth(), m_view.ViewHeight(),
                          camera != nullptr || m_controls.orbit ? kSky : kNoCamera);
    // Must come before m_orbit.View below, or the first orbit frame would not start from the game
    // camera.
    if (m_controls.orbit) {
        StartOrbit();
    }
    if (camera != nullptr || m_controls.orbit) {
        m_sceneList.Clear();
        const SceneObject* selected = nullptr;
        if (m_inspector != nullptr) {
            // Has to run before Selected is read, so that the drawers get this frame's object.
            m_inspector->ResolveSelection(engine);
            selected = m_inspector->Selected();
        }
        // The enclosing test guarantees a camera here whenever the orbit camera is off.
        const ViewCamera view = m_controls.orbit ? m_orbit.View(aspect) : ViewCamera::From(*camera, aspect);
        m_scene->Collect(engine, selected, m_sceneList);
        m_meshes->Collect(engine, selected, m_sceneList);
        m_effects->Collect(engine, view, m_sceneList);
        // The lights are gathered anew each frame and must be in place before DrawScene.
        m_renderer->lighting.lights = Light::SceneLights(engine);
        m_renderer->DrawScene(m_sceneList, view);
    }
    // The orbit camera looks at the world: the screen's user interface belongs to the game's camera.
    m_uiList.Clear();
    if (!m_controls.orbit) {
        m_ui->Collect(engine, m_uiList);
    }
    // Uses the game's screen size, not the window's, because UiDrawer lays out its rectangles in
    // those units. With the orbit camera on, the list is empty.
    m_renderer->DrawOverlay(m_uiList, ViewCamera::Screen(static_cast<float>(engine.Screen().width),
                                                         static_cast<float>(engine.Screen().height)));
    // Taken before the inspector draws, since the panel shows this figure.
    const int drawCalls = m_renderer->DrawCalls();
    if (m_inspector != nullptr && m_controls.inspectorShown) {
        // The viewport was last set for the game's view, but the panel is placed in window
        // coordinates.
        glViewport(0, 0, windowWidth, windowHeight);
        m_inspector->Draw(engine, m_controls, FrameStats{frameMilliseconds, drawCalls}, windowWidth,
                          windowHeight, PanelWidth());
    }
}

}  // namespace ck::viewer
