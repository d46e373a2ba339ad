#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/scene/EngineSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ck {

class Selectable;

/// The input of one frame: what Input reads.
struct InputState {
    Vec2 pointerPosition{0};
    Vec2 pointerDelta{0};
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    std::vector<Touch> touches;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> keysUp;
    /// Axis values set by scripts or SetAxis, by name.
    std::unordered_map<std::string, float> axes;
    bool cursorVisible = true;
};

/// The engine's input source. Events fed to it (by code, or by a playing input script when their
/// time comes) take effect together at the start of the next frame, in the order given, so one frame
/// may see a key go down and up. Then, in the same step:
///
/// 1. "click" events press the button (or other selectable widget) at their object path;
/// 2. a pointer press inside a selectable widget's rectangle, followed by a release still inside it,
///    clicks it (the topmost one: the canvas with the highest sort order, then the last in
///    hierarchy order);
/// 3. a pointer press on an object's collider (a ray from the main camera) sends OnPointerDown to
///    that object's components, then OnPointerDrag every later frame while held, and OnPointerUp at
///    the release.
///
/// A desktop window feeds the same calls.
class InputSystem final : public EngineSystem {
public:
    /// The input system of the current engine; null outside one.
    static InputSystem* Current();

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    /// Releases the pointer where it is.
    void PointerUp();
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// The touches reported for one frame: each updates the touch of its id (or adds it). Touches not
    /// listed keep their place and read as stationary.
    void SetTouches(std::vector<Touch> touches);
    /// Sets a named axis (clamped to [-1, 1]) until set again.
    void SetAxis(std::string_view name, float value);
    /// Presses the selectable widget at `path` ("Canvas/PlayButton") in scene `scene` (any loaded
    /// scene when empty).
    void Click(std::string path, std::string scene = {});
    /// Sets the text of the text input at `path` as if typed (its value-changed listeners run).
    void TypeText(std::string path, std::string text, std::string scene = {});
    void Queue(InputEvent event);

    /// Plays an input script: each event is queued when game time (or real time, for real-time
    /// events) reaches its time. Replaces a script already playing.
    void Play(InputScript script);
    /// No script, or every event of the playing script has been applied.
    bool IsScriptDone() const;

    const InputState& State() const { return m_state; }
    void SetCursorVisible(bool visible) { m_state.cursorVisible = visible; }

    void BeginFrame(Engine& engine) override;

private:
    void RollOver();
    void QueueDueScriptEvents(const Engine& engine);
    void Apply(Engine& engine, const InputEvent& event);
    void ApplyTouches(const std::vector<Touch>& touches);
    void PressWidget(Engine& engine, const InputEvent& event);
    void TypeInto(Engine& engine, const InputEvent& event);
    // Hands an "ad" event to the ad simulator.
    static void SteerAds(const InputEvent& event);
    void DispatchWidgetTaps(Engine& engine);
    void DispatchColliderPointer(Engine& engine);

    InputState m_state;
    Vec2 m_previousPointer{0};
    std::vector<InputEvent> m_queue;
    std::optional<InputScript> m_script;
    std::size_t m_nextGameEvent = 0;
    std::size_t m_nextRealEvent = 0;
    std::vector<std::size_t> m_gameOrder;  // script event indices by game time
    std::vector<std::size_t> m_realOrder;  // script event indices by real time
    Ref<Selectable> m_pressedWidget;
    ObjectId m_pointerTarget;  // the object that got OnPointerDown
    Vec3 m_pointerHit{0};
};

}  // namespace ck
