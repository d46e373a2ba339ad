/*
 * Collects input events in a queue and, once a frame, turns them into the InputState that readers
 * see and into calls on widgets and scene objects. The feeding methods only append to m_queue.
 * BeginFrame then clears last frame's one-frame flags, appends the script events that are due,
 * applies the queue in order and runs the two pointer dispatchers on the finished state. Those
 * dispatchers work independently, so one press can reach both a widget and a collider.
 * m_pressedWidget and m_pointerTarget carry a press over to the frame of its release.
 */
#include "casualkit/engine/input/InputSystem.h"

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/input/PointerEvent.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Canvas.h"
#include "casualkit/engine/ui/Selectable.h"
#include "casualkit/engine/ui/TextInput.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/platform/AdSimulator.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"

#include <algorithm>

namespace ck {
namespace {

// A script's time counts as reached a hair early, so that 60 frames of 1/60 s reach t = 1.
constexpr double kTimeSlack = 1e-9;

// Keeps one entry per key when a key goes down, up and down again within one frame: the second
// press passes the held check in Apply, but keysDown must still list the key once.
void AddOnce(std::vector<KeyCode>& keys, KeyCode key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
    }
}

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The object at `path` from a scene's roots ("Canvas/PlayButton"), inactive ones included; in every
// loaded scene when `sceneName` is empty.
SceneObject* FindByPath(Engine& engine, std::string_view path, std::string_view sceneName) {
    // "Canvas/Menu/Play" splits into the root name "Canvas" and the rest "Menu/Play". Without a
    // slash, substr(0, npos) takes the whole path as the root name and the rest is empty.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& scene : engine.Scenes().All()) {
        if (!scene->IsLoaded() || (!sceneName.empty() && scene->Name() != sceneName)) {
            continue;
        }
        for (SceneObject* root : scene->Roots()) {
            if (root->Name() != rootName || root->IsDestroyQueued()) {
                continue;
            }
            // The first match wins, in scene order and then root order. When the rest is not found
            // under this root, the search goes on, so a later root of the same name can still
            // supply the object.
            if (Transform* found = root->GetTransform().Find(rest)) {
                return &found->GetObject();
            }
        }
    }
    return nullptr;
}

// Names the target in warnings: "Canvas/PlayButton" alone, or "Menu:Canvas/PlayButton" when the
// event is limited to the scene "Menu".
std::string Where(const InputEvent& event) {
    return event.scene.empty() ? event.name : event.scene + ":" + event.name;
}

}  // namespace

InputSystem* InputSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::PointerDown(Vec2 position) {
    Queue({.kind = InputEventKind::PointerDown, .position = position});
}
void InputSystem::PointerMove(Vec2 position) {
    Queue({.kind = InputEventKind::PointerMove, .position = position});
}
// Leaves the position unset, so Apply keeps the pointer where the events before this one in the
// queue put it.
void InputSystem::PointerUp() {
    Queue({.kind = InputEventKind::PointerUp});
}
void InputSystem::KeyDown(KeyCode key) {
    Queue({.kind = InputEventKind::KeyDown, .key = key});
}
void InputSystem::KeyUp(KeyCode key) {
    Queue({.kind = InputEventKind::KeyUp, .key = key});
}

void InputSystem::SetTouches(std::vector<Touch> touches) {
    Queue({.kind = InputEventKind::Touches, .touches = std::move(touches)});
}

void InputSystem::SetAxis(std::string_view name, float value) {
    Queue({.kind = InputEventKind::Axis, .name = std::string(name), .value = value});
}

void InputSystem::Click(std::string path, std::string scene) {
    Queue({.kind = InputEventKind::Click, .name = std::move(path), .scene = std::move(scene)});
}

void InputSystem::TypeText(std::string path, std::string text, std::string scene) {
    Queue({.kind = InputEventKind::Text,
           .name = std::move(path),
           .scene = std::move(scene),
           .text = std::move(text)});
}

void InputSystem::Queue(InputEvent event) {
    m_queue.push_back(std::move(event));
}

// Sorts indices rather than the events themselves, because the index is the file order that
// QueueDueScriptEvents later needs to break ties. Events already waiting in m_queue stay there.
// Times are compared with the engine's clock, not with the moment of this call, so an event whose
// time has passed is queued at the next frame.
void InputSystem::Play(InputScript script) {
    m_script = std::move(script);
    m_gameOrder.clear();
    m_realOrder.clear();
    const auto& events = m_script->Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        (events[i].realTime ? m_realOrder : m_gameOrder).push_back(i);
    }
    // Stable: events of equal time keep their file order.
    const auto byTime = [&](std::size_t a, std::size_t b) { return events[a].time < events[b].time; };
    // For times 3, 1, 1 the order becomes 1, 2, 0.
    std::stable_sort(m_gameOrder.begin(), m_gameOrder.end(), byTime);
    std::stable_sort(m_realOrder.begin(), m_realOrder.end(), byTime);
    m_nextGameEvent = 0;
    m_nextRealEvent = 0;
}

// The cursors advance as events move to the queue, and BeginFrame applies that queue in the same
// call. A handler run by the last event therefore already sees true here. A script without events
// is done at once.
bool InputSystem::IsScriptDone() const {
    return !m_script || (m_nextGameEvent == m_gameOrder.size() && m_nextRealEvent == m_realOrder.size());
}

void InputSystem::BeginFrame(Engine& engine) {
    RollOver();
    QueueDueScriptEvents(engine);
    // Handlers of a click may feed more input; that waits for the next frame.
    std::vector<InputEvent> events;
    // Swapping also keeps the loop valid: a handler that calls Queue pushes into m_queue, which
    // could reallocate the vector being walked.
    events.swap(m_queue);
    for (const InputEvent& event : events) {
        Apply(engine, event);
    }
    // Taken once after the whole queue, so several moves in a frame add up: from x = 10 over 15 to
    // 30 gives a delta of 20. It must come before the dispatchers, since collider events carry it.
    m_state.pointerDelta = m_state.pointerPosition - m_previousPointer;
    m_previousPointer = m_state.pointerPosition;
    DispatchWidgetTaps(engine);
    DispatchColliderPointer(engine);
}

// Ends the previous frame's edges while held keys, the held pointer and the axes stay as they are.
// This has to run before new events are applied, or it would wipe their edges.
void InputSystem::RollOver() {
    m_state.pointerDown = false;
    m_state.pointerUp = false;
    m_state.keysDown.clear();
    m_state.keysUp.clear();
    // An ended touch stays in the list for the frame that reports its end, so readers can see that
    // phase, and is dropped here one frame later.
    std::erase_if(m_state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : m_state.touches) {
        touch.phase = TouchPhase::Stationary;
        // ApplyTouches adds to this delta, so it has to start each frame at zero.
        touch.deltaPosition = Vec2(0);
    }
}

void InputSystem::QueueDueScriptEvents(const Engine& engine) {
    if (!m_script) {
        return;
    }
    const auto& events = m_script->Events();
    const double gameNow = engine.GetClock().time + kTimeSlack;
    const double realNow = engine.GetClock().unscaledTime + kTimeSlack;
    // Merge the due events of both clocks back into file order.
    std::vector<std::size_t> due;
    // The order is sorted by time, so the first event still in the future ends the search. The
    // cursor never goes back, which queues each event once per Play.
    while (m_nextGameEvent < m_gameOrder.size() && events[m_gameOrder[m_nextGameEvent]].time <= gameNow) {
        due.push_back(m_gameOrder[m_nextGameEvent++]);
    }
    while (m_nextRealEvent < m_realOrder.size() && events[m_realOrder[m_nextRealEvent]].time <= realNow) {
        due.push_back(m_realOrder[m_nextRealEvent++]);
    }
    // The index settles equal times, so no two entries compare equal and a plain sort is enough. A
    // real-time event with index 0 and a game-time event with index 2, both at 1.0, come out as 0,
    // 2.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return events[a].time != events[b].time ? events[a].time < events[b].time : a < b;
    });
    for (std::size_t index : due) {
        // Copied, as the script keeps its events. They land behind whatever code has queued since
        // the last frame.
        m_queue.push_back(events[index].event);
    }
}

// Applies one event to m_state. Click and text events act immediately, so their handlers see only
// the changes queued before them, and pointerDelta is still last frame's.
void InputSystem::Apply(Engine& engine, const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::PointerDown:
            m_state.pointerPosition = event.position.value_or(m_state.pointerPosition);
            // A press while the pointer is already held only moves it. Without this check a
            // repeated press would raise pointerDown again in the middle of a drag.
            if (!m_state.pointerHeld) {
                m_state.pointerHeld = true;
                m_state.pointerDown = true;
            }
            break;
        case InputEventKind::PointerMove:
            m_state.pointerPosition = event.position.value_or(m_state.pointerPosition);
            break;
        case InputEventKind::PointerUp:
            m_state.pointerPosition = event.position.value_or(m_state.pointerPosition);
            // A press and release in one frame leave pointerDown and pointerUp both set with
            // pointerHeld false, which is how the dispatchers recognize a tap shorter than a
            // frame.
            if (m_state.pointerHeld) {
                m_state.pointerHeld = false;
                m_state.pointerUp = true;
            }
            break;
        case InputEventKind::KeyDown:
            // Key repeat from the source is filtered here: a key already held gives no second
            // keysDown entry.
            if (!Contains(m_state.keysHeld, event.key)) {
                m_state.keysHeld.push_back(event.key);
                AddOnce(m_state.keysDown, event.key);
            }
            break;
        case InputEventKind::KeyUp:
            // A release without a matching press is ignored, so keysUp lists only keys that were
            // held.
            if (Contains(m_state.keysHeld, event.key)) {
                std::erase(m_state.keysHeld, event.key);
                AddOnce(m_state.keysUp, event.key);
            }
            break;
        case InputEventKind::Touches:
            ApplyTouches(event.touches);
            break;
        case InputEventKind::Axis:
            m_state.axes[event.name] = std::clamp(event.value, -1.f, 1.f);
            break;
        case InputEventKind::Click:
            PressWidget(engine, event);
            break;
        case InputEventKind::Text:
            TypeInto(engine, event);
            break;
        case InputEventKind::Ad:
            SteerAds(event);
            break;
        case InputEventKind::Clock:
            WallClock::Advance(event.clockShift);
            break;
    }
}

// Passes the event on to the ad simulator, with `name` as the placement. Without a simulator the
// event is dropped with a warning.
void InputSystem::SteerAds(const InputEvent& event) {
    AdSimulator* simulator = AdService::Simulator();
    if (simulator == nullptr) {
        Log::Warning("An ad event needs the ad simulator; this run has another ad service");
        return;
    }
    switch (event.ad) {
        case AdAction::Finished:
            simulator->QueueResult(AdResult::Finished, event.name);
            break;
        case AdAction::Skipped:
            simulator->QueueResult(AdResult::Skipped, event.name);
            break;
        case AdAction::Failed:
            simulator->QueueResult(AdResult::Failed, event.name);
            break;
        case AdAction::Ready:
        case AdAction::Unready:
            // Both kinds share one call; the comparison yields true for Ready and false for
            // Unready.
            simulator->SetReady(event.name, event.ad == AdAction::Ready);
            break;
    }
}

void InputSystem::ApplyTouches(const std::vector<Touch>& touches) {
    for (const Touch& reported : touches) {
        auto it = std::find_if(m_state.touches.begin(), m_state.touches.end(),
                               [&](const Touch& t) { return t.id == reported.id; });
        // An id not seen before starts a touch. Its delta is zeroed whatever the caller filled in,
        // as there is no earlier position to measure from.
        if (it == m_state.touches.end()) {
            Touch touch = reported;
            touch.deltaPosition = Vec2(0);
            m_state.touches.push_back(touch);
            continue;
        }
        // Must run before the position is overwritten. It accumulates over several reports in one
        // frame: x from 100 to 110 to 125 gives 10 + 15 = 25.
        it->deltaPosition += reported.position - it->position;
        it->position = reported.position;
        it->phase = reported.phase;
    }
    // The first touch is also the primary pointer.
    if (m_state.touches.empty()) {
        return;
    }
    // The front entry is the one added earliest among those still listed. After it ends, RollOver
    // removes it and the next touch takes its place.
    const Touch& first = m_state.touches.front();
    m_state.pointerPosition = first.position;
    const bool lifted = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
    // Comparing with pointerHeld turns a continuing touch into a single press edge and a single
    // release edge, however often it is reported.
    if (!lifted && !m_state.pointerHeld) {
        m_state.pointerHeld = true;
        m_state.pointerDown = true;
    } else if (lifted && m_state.pointerHeld) {
        m_state.pointerHeld = false;
        m_state.pointerUp = true;
    }
}

// Presses the widget directly, without a hit test: its rectangle, the pointer position and widgets
// drawn above it play no part. Each failure logs a warning and leaves the rest of the queue to
// run.
void InputSystem::PressWidget(Engine& engine, const InputEvent& event) {
    SceneObject* object = FindByPath(engine, event.name, event.scene);
    if (object == nullptr) {
        Log::Warning("Input: no object at {0} to click", Where(event));
        return;
    }
    auto* widget = object->GetComponent<Selectable>();
    if (widget == nullptr) {
        Log::Warning("Input: {0} has no button to click", Where(event));
        return;
    }
    if (!widget->Press()) {
        Log::Warning("Input: the button at {0} is not interactable", Where(event));
    }
}

// A missing object and an object without a TextInput end in the same warning.
void InputSystem::TypeInto(Engine& engine, const InputEvent& event) {
    SceneObject* object = FindByPath(engine, event.name, event.scene);
    auto* input = object ? object->GetComponent<TextInput>() : nullptr;
    if (input == nullptr) {
        Log::Warning("Input: no text input at {0}", Where(event));
        return;
    }
    if (!input->IsInteractable()) {
        Log::Warning("Input: the text input at {0} is not interactable", Where(event));
        return;
    }
    input->SetText(event.text);
}

void InputSystem::DispatchWidgetTaps(Engine& engine) {
    const Vec2 point = m_state.pointerPosition;
    if (m_state.pointerDown) {
        // The topmost interactable widget under the pointer: highest canvas sort order, then the last
        // in hierarchy order (drawn last).
        Selectable* top = nullptr;
        // A widget without a canvas counts as order 0. The null check on `top` below lets the
        // first hit in even when its canvas has a negative order.
        int topOrder = 0;
        for (Selectable* widget : engine.FindAllOfType<Selectable>()) {
            const auto* rect = widget->GetComponent<UiRect>();
            if (rect == nullptr || !widget->IsInteractable() || !rect->Rect().Contains(point)) {
                continue;
            }
            const auto* canvas = widget->GetObject().GetComponentInParent<Canvas>();
            const int order = canvas ? canvas->sortOrder : 0;
            // With >= a later widget wins a tie, which relies on the widgets arriving in hierarchy
            // order. Hits with orders 0, 5, 5, 2 select the third.
            if (top == nullptr || order >= topOrder) {
                top = widget;
                topOrder = order;
            }
        }
        // Also assigned when nothing was hit, so a widget from an earlier press cannot be clicked
        // by this one's release.
        m_pressedWidget = top;
    }
    // Not an else branch: a press and release within one frame must click too.
    if (m_state.pointerUp) {
        Selectable* widget = m_pressedWidget.Get();
        m_pressedWidget.Reset();
        const auto* rect = widget ? widget->GetComponent<UiRect>() : nullptr;
        if (rect != nullptr && rect->Rect().Contains(point)) {
            widget->Press();
        }
    }
}

void InputSystem::DispatchColliderPointer(Engine& /*engine*/) {
    // The object whose collider the press hit keeps the drag and the release, wherever the pointer
    // goes meanwhile; the world point stays the one hit at the press.
    const auto send = [this](PointerPhase phase) {
        // The target is kept as an id and looked up for every send, so an object that has gone
        // away is skipped. An inactive one gets nothing but remains the target, and its drag
        // resumes if it is activated before the release.
        auto* object = dynamic_cast<SceneObject*>(Object::Resolve(m_pointerTarget));
        if (object == nullptr || object->IsDestroyQueued() || !object->ActiveInHierarchy()) {
            return;
        }
        const PointerEvent event{m_state.pointerPosition, m_pointerHit, m_state.pointerDelta, 0};
        // A hook may add or remove components: walk the ids as they were.
        std::vector<ObjectId> ids;
        for (const auto& component : object->Components()) {
            ids.push_back(component->Id());
        }
        for (ObjectId id : ids) {
            // Looked up again for each id, because an earlier hook may have removed the component.
            // Components added by a hook are not in the list and miss this event.
            if (auto* component = static_cast<Component*>(Object::Resolve(id))) {
                ComponentAccess::NotifyPointer(*component, phase, event);
            }
        }
    };
    if (m_state.pointerDown) {
        // Cleared first, so a press that hits nothing leaves no target for drags or the release.
        m_pointerTarget = ObjectId{};
        if (const Camera* camera = Camera::Main()) {
            const Ray ray = camera->ScreenPointToRay(Vec3(m_state.pointerPosition, 0));
            if (const auto hit = Physics::Raycast(ray, camera->farClipPlane)) {
                m_pointerTarget = hit->Object().Id();
                // Target and hit point must both be set before the call, since `send` reads them.
                m_pointerHit = hit->point;
                send(PointerPhase::Down);
            }
        }
    } else if (m_state.pointerHeld && !m_pointerTarget.IsNull()) {
        // Sent on every held frame after the press, even when the pointer rests and the delta is
        // zero.
        send(PointerPhase::Drag);
    }
    // A separate check, so a press and release in one frame send Down and then Up. On the release
    // frame pointerHeld is already false, so no drag comes before Up.
    if (m_state.pointerUp && !m_pointerTarget.IsNull()) {
        send(PointerPhase::Up);
        m_pointerTarget = ObjectId{};
    }
}

}  // namespace ck
