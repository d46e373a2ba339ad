/*
 * Builds the inspector panel anew each frame with ImGui and applies the user's edits to the
 * running game at once, as the widgets report them. Draw opens the ImGui frame, lays out the
 * controls, scene trees, selected object and log in turn, then renders the result through OpenGL.
 * The tree and the details share m_selected, an object id, so a click in the tree already shows in
 * the details drawn after it. The OpenGL context must be current from construction to destruction.
 */
#include "Inspector.h"

#include "ShaderProgram.h"
#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_stdlib.h>

namespace ck::viewer {
namespace {

// Deeper object trees are cut off in the panel (designer data has no depth limit of its own).
constexpr int kMaxTreeDepth = 64;

}  // namespace

Inspector::Inspector(const TypeRegistry& registry, EventLog& log)
    : m_registry(registry), m_fields(registry), m_log(log) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    // Needs the ImGui context created above, which holds the backend's state, and a current OpenGL
    // context.
    ImGui_ImplOpenGL3_Init(ShaderProgram::Header().c_str());
}

Inspector::~Inspector() {
    // The reverse of the constructor's order: the backend's state hangs on the ImGui context, so
    // it goes first.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void Inspector::ResolveSelection(const Engine& engine) {
    if (m_pendingSelection.empty()) {
        return;
    }
    // While no object is found the name stays pending and the next call searches again. Once
    // found, it is cleared, so that it does not override later clicks in the tree.
    if (const SceneObject* object = engine.FindObject(m_pendingSelection)) {
        m_selected = object->Id();
        m_pendingSelection.clear();
    }
}

SceneObject* Inspector::Selected() const {
    // Only the id is kept and it is resolved at each call, so no pointer to a destroyed object is
    // held between frames. A null result passes through the cast as null.
    return dynamic_cast<SceneObject*>(Object::Resolve(m_selected));
}

void Inspector::Draw(Engine& engine, ViewControls& controls, const FrameStats& stats, int windowWidth,
                     int windowHeight, int panelWidth) {
    ImGuiIO& io = ImGui::GetIO();
    // A window's platform backend sets this name and supplies the size and time itself, so the
    // values below must not replace its own.
    if (io.BackendPlatformName == nullptr) {
        // Offscreen there is no window to report its size and the time: a frame is a 60th.
        io.DisplaySize = ImVec2(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
        io.DeltaTime = 1.f / 60.f;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth - panelWidth), 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(panelWidth), static_cast<float>(windowHeight)));
    ImGui::Begin("Inspector", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
    DrawControls(engine, controls, stats);
    if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) {
        DrawTree(engine);
    }
    if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) {
        DrawSelected();
    }
    if (ImGui::CollapsingHeader("Event log", ImGuiTreeNodeFlags_DefaultOpen)) {
        DrawLog();
    }
    // ImGui wants End after each Begin, whatever Begin returned, which is why its result can be
    // ignored.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::DrawControls(Engine& engine, ViewControls& controls, const FrameStats& stats) {
    const Clock& clock = engine.GetClock();
    ImGui::Text("frame %lld  game time %.2f s", static_cast<long long>(clock.frameCount), clock.time);
    ImGui::Text("%.2f ms a frame, %d draw calls, %zu objects", stats.frameMilliseconds, stats.drawCalls,
                engine.ObjectCount());
    ImGui::Checkbox("Pause", &controls.paused);
    ImGui::SameLine();
    if (ImGui::Button("Step one frame")) {
        // The button pauses as well, so that pressing it while the game runs leaves the game
        // paused.
        controls.paused = true;
        controls.stepOnce = true;
    }
    ImGui::SameLine();
    ImGui::Checkbox("Orbit camera (F2)", &controls.orbit);
    ImGui::SliderFloat("Time scale", &controls.timeScale, 0.f, 4.f, "%.2f");
}

void Inspector::DrawTree(Engine& engine) {
    for (const auto& scene : engine.Scenes().All()) {
        if (!scene->IsLoaded()) {
            continue;
        }
        // The address goes into the widget ids, so two scenes of the same name keep separate open
        // states.
        ImGui::PushID(scene.get());
        if (ImGui::TreeNodeEx(scene->Name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // A copy: switching an object off in this loop may reorder nothing, but hooks can create
            // or destroy objects.
            const std::vector<SceneObject*> roots = scene->Roots();
            for (SceneObject* root : roots) {
                DrawNode(*root, 0);
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void Inspector::DrawNode(SceneObject& object, int depth) {
    // Roots have depth 0, so 65 levels are shown, 0 to 64. An object queued for destruction is
    // left out together with everything under it.
    if (depth > kMaxTreeDepth || object.IsDestroyQueued()) {
        return;
    }
    // Keeps the ids of the equally labelled checkboxes and of objects sharing a name apart.
    ImGui::PushID(&object);
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) {
        object.SetActive(active);
    }
    ImGui::SameLine();
    const auto& children = object.GetTransform().Children();
    // Only the arrow opens or closes a node, so a click on the name selects the object without
    // toggling its branch.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (object.Id() == m_selected) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    const bool open = ImGui::TreeNodeEx(object.Name().c_str(), flags);
    // Asks about the item submitted last, so it has to follow the tree node directly, before any
    // child is drawn.
    if (ImGui::IsItemClicked()) {
        m_selected = object.Id();
    }
    if (open) {
        // The reference above is to the live list, and a checkbox deeper down can run hooks that
        // change it during the loop.
        const std::vector<Transform*> copy = children;
        for (Transform* child : copy) {
            DrawNode(child->GetObject(), depth + 1);
        }
        // Due only for an open node, whereas PopID below matches a PushID made for open and closed
        // nodes alike.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::DrawSelected() {
    SceneObject* object = Selected();
    if (object == nullptr) {
        ImGui::TextDisabled("Choose an object in the tree.");
        return;
    }
    ImGui::Text("%s  tag %s  layer %d", object->Name().c_str(), object->Tag().c_str(), object->Layer());
    Transform& transform = object->GetTransform();
    Vec3 position = transform.LocalPosition();
    // Edits three consecutive floats starting at x, here in a local copy. The setter runs only
    // when the user changed something, so an untouched transform is not written back; rotation and
    // scale work the same way.
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) {
        transform.SetLocalPosition(position);
    }
    Vec3 rotation = transform.LocalEulerAngles();
    if (ImGui::DragFloat3("rotation", &rotation.x, 0.5f)) {
        transform.SetLocalEulerAngles(rotation);
    }
    Vec3 scale = transform.LocalScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.02f)) {
        transform.SetLocalScale(scale);
    }
    for (Component* component : object->GetComponents<Component>()) {
        // Null for a component whose type has no description; it still gets a title and its
        // enabled switch, but no fields.
        const TypeInfo* type = m_registry.TypeOf(*component);
        ImGui::PushID(component);
        const std::string title = type != nullptr ? type->Name() : std::string("(undescribed component)");
        if (ImGui::TreeNodeEx(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = component->IsEnabled();
            if (ImGui::Checkbox("enabled", &enabled)) {
                component->SetEnabled(enabled);
            }
            // The field descriptions work on the address Cast returns, not on the Component
            // pointer; when it is null the fields are skipped.
            if (void* self = type != nullptr ? type->Cast(*component) : nullptr) {
                for (const FieldInfo& field : type->Fields()) {
                    m_fields.Draw(field, self);
                }
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void Inspector::DrawLog() {
    ImGui::InputTextWithHint("##filter", "filter (e.g. event, OnGameStart)", &m_filter);
    ImGui::SameLine();
    ImGui::Checkbox("follow", &m_followLog);
    ImGui::SameLine();
    if (ImGui::SmallButton("clear")) {
        m_log.Clear();
    }
    ImGui::TextDisabled("%zu lines so far, the last %zu kept", m_log.Total(), EventLog::kCapacity);
    ImGui::BeginChild("lines", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    const auto& lines = m_log.Lines();
    if (m_filter.empty()) {
        // Only the rows in sight are laid out: the log holds thousands.
        ImGuiListClipper clipper;
        // The clipper needs the row count up front and rows of equal height, which holds because
        // each entry is one unwrapped line.
        clipper.Begin(static_cast<int>(lines.size()));
        while (clipper.Step()) {
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                ImGui::TextUnformatted(lines[static_cast<std::size_t>(i)].c_str());
            }
        }
    } else {
        // How many lines match is unknown until all are tested, so the clipper is not used here.
        for (const std::string& line : lines) {
            if (EventLog::Matches(line, m_filter)) {
                ImGui::TextUnformatted(line.c_str());
            }
        }
    }
    if (m_followLog) {
        // Placed after the last line, it aligns the end of the list with the bottom edge (1 is the
        // bottom). It runs each frame while following, so scrolling up by hand does not last until
        // the box is cleared.
        ImGui::SetScrollHereY(1.f);
    }
    ImGui::EndChild();
}

}  // namespace ck::viewer
