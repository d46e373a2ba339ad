#pragma once

#include "EventLog.h"
#include "FieldEditor.h"
#include "ViewControls.h"
#include "casualkit/engine/core/Object.h"

#include <string>

namespace ck {
class Engine;
class SceneObject;
class TypeRegistry;
}  // namespace ck

namespace ck::viewer {

/// What the inspector shows about the last frame.
struct FrameStats {
    float frameMilliseconds = 0;
    int drawCalls = 0;
};

/// The inspector: an ImGui panel at the right of the window. It shows the loaded scenes as trees
/// of objects (each with its active switch), the chosen object's transform and every described
/// field of its components (edited in place while the game runs), the event log with a filter,
/// the run's controls (pause, one-frame step, time scale, the orbit camera) and the frame's figures.
/// It owns the ImGui context and ImGui's OpenGL side; the caller feeds ImGui its platform input
/// (a window's, or nothing offscreen) before Draw.
class Inspector {
public:
    Inspector(const TypeRegistry& registry, EventLog& log);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    /// Builds and draws the panel over the window's right `panelWidth` pixels.
    void Draw(Engine& engine, ViewControls& controls, const FrameStats& stats, int windowWidth,
              int windowHeight, int panelWidth);
    /// The object chosen in the tree; null when none (or it was destroyed).
    SceneObject* Selected() const;
    /// Chooses the first active object of that name as soon as there is one (`--select`).
    void SelectByName(std::string name) { m_pendingSelection = std::move(name); }
    /// Looks for the object SelectByName asked for (each frame, before drawing).
    void ResolveSelection(const Engine& engine);

    static constexpr int kPanelWidth = 420;

private:
    void DrawControls(Engine& engine, ViewControls& controls, const FrameStats& stats);
    void DrawTree(Engine& engine);
    void DrawNode(SceneObject& object, int depth);
    void DrawSelected();
    void DrawLog();

    const TypeRegistry& m_registry;
    FieldEditor m_fields;
    EventLog& m_log;
    ObjectId m_selected;
    std::string m_pendingSelection;
    std::string m_filter;
    bool m_followLog = true;
};

}  // namespace ck::viewer
