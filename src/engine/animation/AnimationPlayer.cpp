/*
 * Moves a playhead through one named state of an animation description and calls the events it
 * passes. PlayAt picks the state, OnTick advances the time by the frame's delta, and Fire hands
 * each passed event to a dispatcher shared by the whole process. An event may itself call Play or
 * Stop, so both raise m_playSerial, and Fire and OnTick give up their remaining work once it has
 * changed. Parameters are stored as floats whatever type they are set as, and one of them may
 * scale a state's speed.
 */
#include "casualkit/engine/animation/AnimationPlayer.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace ck {
namespace {

// Calls the event's operation on every component of the object whose class has it, through the type
// registry of the object's engine.
void CallOnComponents(SceneObject& object, const AnimationEventInfo& event) {
    const TypeRegistry* registry = TypeRegistry::Of(object.GetEngine());
    if (registry == nullptr) {
        Log::Warning("AnimationPlayer on {0}: no type registry to call {1}", object.Name(), event.call);
        return;
    }
    // An operation may add or remove components: walk the ids as they were.
    std::vector<ObjectId> ids;
    for (const auto& component : object.Components()) {
        ids.push_back(component->Id());
    }
    bool called = false;
    for (ObjectId id : ids) {
        // Looked up again by id for each call, because an operation called just before may have
        // removed this component; a null result is skipped.
        auto* component = static_cast<Component*>(Object::Resolve(id));
        const TypeInfo* type = component ? registry->TypeOf(*component) : nullptr;
        if (type != nullptr && type->FindOperation(event.call) != nullptr) {
            registry->Call(*component, event.call, event.arg);
            called = true;
        }
    }
    if (!called) {
        Log::Warning("AnimationPlayer on {0}: no component has the operation {1} that an event calls",
                     object.Name(), event.call);
    }
}

AnimationPlayer::EventDispatcher& Dispatcher() {
    // Made on first use and shared by all players, so a replacement set through SetEventDispatcher
    // holds for each of them until it is reset.
    static AnimationPlayer::EventDispatcher dispatcher = &CallOnComponents;
    return dispatcher;
}

}  // namespace

void AnimationPlayer::SetEventDispatcher(EventDispatcher dispatcher) {
    Dispatcher() = dispatcher ? std::move(dispatcher) : EventDispatcher(&CallOnComponents);
}

bool AnimationPlayer::PlayAt(std::string_view state, float normalizedTime) {
    if (!description) {
        Log::Warning("AnimationPlayer on {0} has no animation description to play {1} from", Name(), state);
        return false;
    }
    // Both failures return before a member is touched, which is what lets the current state go on
    // after a bad name.
    const AnimationStateInfo* info = description->Find(state);
    if (info == nullptr) {
        Log::Warning("AnimationPlayer on {0}: the animation {1} has no state {2}", Name(),
                     description->Name(), state);
        return false;
    }
    ++m_playSerial;
    // m_info points into the description, and the public field may be set to another one during
    // play. This second reference keeps the played one alive until the next successful PlayAt.
    m_playingFrom = description;
    m_info = info;
    m_state = info->name;
    // With a length of 2 seconds, 0.25 starts at 0.5 and 1.5 is clamped to the end at 2.
    m_time = std::clamp(normalizedTime, 0.f, 1.f) * info->length;
    m_playing = true;
    // Makes the next tick include events lying exactly on the starting time, which its half-open
    // range would otherwise skip.
    m_atStart = true;
    return true;
}

void AnimationPlayer::Stop() {
    ++m_playSerial;
    m_playing = false;
}

float AnimationPlayer::NormalizedTime() const {
    // A state of length 0 reports 0, which avoids dividing by zero.
    return m_info && m_info->length > 0 ? m_time / m_info->length : 0.f;
}

void AnimationPlayer::OnStart() {
    // A state played before the start wins over the default one.
    if (!m_playing && description && !description->DefaultState().empty()) {
        Play(description->DefaultState());
    }
}

void AnimationPlayer::OnEnable() {
    // Switching the player (or its object) off and on restarts it; the first enable waits for OnStart.
    if (HasStarted()) {
        // Stop has to come first: OnStart plays the default state only while nothing is playing.
        // If there is no default, the player is left with no state at all.
        Stop();
        m_info = nullptr;
        m_state.clear();
        m_time = 0;
        OnStart();
    }
}

void AnimationPlayer::OnTick() {
    if (!m_playing || m_info == nullptr) {
        return;
    }
    const AnimationStateInfo& state = *m_info;
    float rate = std::max(0.f, speed) * state.speed;
    if (!state.speedParameter.empty() && HasParameter(state.speedParameter)) {
        rate *= GetFloat(state.speedParameter);  // a speed parameter never set leaves the rate alone
    }
    float from = m_time;
    float to = m_time + Time::Delta() * rate;
    bool fromStart = m_atStart;
    // Cleared before any event is called. An event that calls Play sets the flag again for its new
    // state, and clearing it afterwards would lose that state's first events.
    m_atStart = false;
    // A looping state of length 0 must not enter the loop below, where subtracting 0 would never
    // end it; it is handled as a state that does not loop.
    if (state.loop && state.length > 0) {
        // Every pass over the end fires the rest of the events, then those from the start again.
        while (to >= state.length) {
            if (!Fire(state, from, state.length, fromStart)) {
                return;
            }
            to -= state.length;
            from = 0;
            fromStart = true;
        }
        // Set before Fire, so events read the new time and a Play called by one of them is not
        // overwritten.
        m_time = to;
        Fire(state, from, to, fromStart);
        return;
    }
    if (to < state.length) {
        m_time = to;
        Fire(state, from, to, fromStart);
        return;
    }
    m_time = state.length;
    if (!Fire(state, from, state.length, fromStart)) {
        return;
    }
    if (!state.next.empty()) {
        // The next state begins at 0 and the time past the end is dropped: at 0.9 of 1 second, a
        // step of 0.3 does not carry 0.2 over. Its first events wait for the next tick.
        Play(state.next);
    } else {
        m_playing = false;
    }
}

bool AnimationPlayer::Fire(const AnimationStateInfo& state, float from, float to, bool fromStart) {
    const std::uint64_t serial = m_playSerial;
    for (const AnimationEventInfo& event : state.events) {
        // The open lower bound keeps an event from firing twice: one at 0.5 fires in the tick that
        // ends at 0.5 and is left out of the tick that starts there.
        const bool passed = (fromStart ? event.time >= from : event.time > from) && event.time <= to;
        if (!passed) {
            continue;
        }
        if (const auto& dispatch = Dispatcher()) {
            dispatch(GetObject(), event);
        }
        // The serial is compared and not the state, since an event may replay the same state. The
        // check comes before the next look at the events, because a new Play may have released the
        // description that holds them.
        if (m_playSerial != serial) {
            return false;  // the event played or stopped something
        }
    }
    return true;
}

AnimationPlayer::Parameter* AnimationPlayer::FindParameter(std::string_view name) {
    for (Parameter& p : m_parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const AnimationPlayer::Parameter* AnimationPlayer::FindParameter(std::string_view name) const {
    return const_cast<AnimationPlayer*>(this)->FindParameter(name);
}

void AnimationPlayer::SetParameter(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name)) {
        p->value = value;
    } else {
        // Names the description does not list are accepted too.
        m_parameters.push_back({std::string(name), value});
    }
}

void AnimationPlayer::SetFloat(std::string_view name, float value) {
    SetParameter(name, value);
}
void AnimationPlayer::SetInteger(std::string_view name, int value) {
    SetParameter(name, static_cast<float>(value));
}
void AnimationPlayer::SetBool(std::string_view name, bool value) {
    SetParameter(name, value ? 1.f : 0.f);
}

bool AnimationPlayer::HasParameter(std::string_view name) const {
    if (FindParameter(name) != nullptr) {
        return true;
    }
    return description && std::any_of(description->Parameters().begin(), description->Parameters().end(),
                                      [&](const AnimationParameterInfo& info) { return info.name == name; });
}

float AnimationPlayer::GetFloat(std::string_view name) const {
    // A value that was set hides the description's starting value.
    if (const Parameter* p = FindParameter(name)) {
        return p->value;
    }
    if (description) {
        for (const AnimationParameterInfo& info : description->Parameters()) {
            if (info.name == name) {
                return info.StartValue();
            }
        }
    }
    return 0;
}

int AnimationPlayer::GetInteger(std::string_view name) const {
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool AnimationPlayer::GetBool(std::string_view name) const {
    // Does not round as GetInteger does: 0.4 is true here and 0 there.
    return GetFloat(name) != 0;
}

void AnimationPlayer::Describe(TypeBuilder<AnimationPlayer>& type) {
    type.Doc("Plays the states of an animation description by name and calls their events.");
    type.Field("description", &AnimationPlayer::description)
        .Doc("The states it can play (a .anim.json file).");
    type.Field("speed", &AnimationPlayer::speed).Min(0).Doc("Rate of every state. Default 1, 0 or more.");
    type.Operation("Play", &AnimationPlayer::Play, "Plays the named state from its start.");
    type.Operation("Stop", &AnimationPlayer::Stop, "Stops where it is.");
}

}  // namespace ck
