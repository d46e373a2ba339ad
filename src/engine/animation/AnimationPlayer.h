#pragma once

#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// Plays the states of an animation description on its object, by name. Nothing is drawn yet: the
/// player keeps the current state, its time and the parameters, and calls the states' events.
///
/// Each frame tick the current state advances by the game delta × speed × the state's speed (× its
/// speed parameter when it names one). Events whose time the playhead passes call their operation
/// on every component of the object that has one. A looping state starts over at its end; another
/// goes on to its "next" state or holds its last frame. A disabled player stands still; enabled
/// again (or its object activated again) it starts over in the default state, parameters kept.
class AnimationPlayer : public Component {
public:
    // Designer fields: documented in Describe (AnimationPlayer.cpp).
    std::shared_ptr<const AnimationDescription> description;
    float speed = 1;

    /// Plays `state` from its start. A name the description does not have logs a warning and plays
    /// nothing (the current state goes on).
    bool Play(std::string_view state) { return PlayAt(state, 0); }
    /// Plays `state` from `normalizedTime` (0 = its start, 1 = its end), as Play.
    bool PlayAt(std::string_view state, float normalizedTime);
    /// Stops playing; the current state is kept, standing still.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    /// Name of the state played last; empty before any.
    const std::string& CurrentState() const { return m_state; }
    bool IsInState(std::string_view state) const { return m_state == state; }
    /// Seconds into the current state (within its length).
    float StateTime() const { return m_time; }
    /// StateTime over the state's length, 0..1.
    float NormalizedTime() const;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// A parameter's value; the description's starting value, or 0 / false when it never had one.
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    /// The parameter has been set, or the description gives it a starting value.
    bool HasParameter(std::string_view name) const;

    /// How an event reaches the components. The default calls `event.call` on every component of
    /// `object` whose class describes that operation, through the engine's type registry, and warns
    /// when none has it. Tests may replace it; null restores the default.
    using EventDispatcher = std::function<void(SceneObject& object, const AnimationEventInfo& event)>;
    static void SetEventDispatcher(EventDispatcher dispatcher);

    static void Describe(TypeBuilder<AnimationPlayer>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnTick() override;

private:
    struct Parameter {
        std::string name;
        float value;
    };

    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    void SetParameter(std::string_view name, float value);
    // Calls the events of the current state with times in (from, to], or [from, to] when `fromStart`.
    // False when an event changed what plays.
    bool Fire(const AnimationStateInfo& state, float from, float to, bool fromStart);

    const AnimationStateInfo* m_info = nullptr;
    std::shared_ptr<const AnimationDescription> m_playingFrom;  // keeps m_info alive
    std::string m_state;
    float m_time = 0;
    bool m_playing = false;
    bool m_atStart = false;          // events at the state's start time have not fired yet
    std::uint64_t m_playSerial = 0;  // grows on every Play and Stop, so events notice changes
    std::vector<Parameter> m_parameters;
};

}  // namespace ck
