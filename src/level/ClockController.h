#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Image;
class Text;
template <class T>
class TypeBuilder;

/// A level clock shown as "MM:SS": counts up from 00:00 to the limit, or down from the limit to
/// 00:00, starting with the game (or from a wired StartClock / SetTimerStart with `manualStart`).
/// When time is up it runs `onTimeEnd` and, with `willResolveGame`, ends the game one second later.
/// Once the clock's whole seconds reach `alertTrigger` its digital display starts flickering between
/// the warning colour and its own colour every second, until the clock is destroyed.
///
/// The minutes and seconds shown are class-wide: every clock in the loaded scenes shows and changes
/// the same time, and each clock's first start resets it. The clock steps once per whole second of
/// game time; the fraction left over at a step is dropped.
///
/// One frame while the clock runs:
///
/// | step | what                                                                              |
/// |------|-----------------------------------------------------------------------------------|
/// | 1    | time += game delta; at 1 s or more: seconds and totalTime ±1, time = 0            |
/// | 2    | up: 60 seconds make a minute (→ 0); down: below 0 borrows a minute (→ 59)         |
/// | 3    | totalTime == alertTrigger: the flicker starts (once)                             |
/// | 4    | the text shows the time                                                           |
/// | 5    | down at 00:00 or up at the limit: stop, onTimeEnd, maybe resolve 1 s later        |
class ClockController : public Component {
public:
    // Designer fields: documented in Describe (ClockController.cpp).
    float secsLimit = 0;
    float minsLimit = 0;
    float alertTrigger = 0;
    bool manualStart = false;
    bool willCountdown = false;
    bool willResolveGame = false;
    bool winOnEnd = false;
    Vec4 alertColor{1, 0, 0, 1};
    ActionList<> onTimeEnd;
    Ref<Image> digitalDisplay;
    Ref<Text> clockText;

    /// Seconds in a minute.
    static constexpr float SECONDS_IN_MINUTE = 60;
    /// Seconds part of the time shown by every clock.
    static inline float currSecs = 0;
    /// Minutes part of the time shown by every clock.
    static inline float currMins = 0;

    float time = 0;
    float totalTime = 0;
    bool isOngoing = false;
    Vec4 displayStartColor{1, 1, 1, 1};

    float TotalTime() const { return totalTime; }

    /// Starts the clock from the time shown.
    void StartClock();
    /// Pauses (false) or resumes (true) the clock; resuming after time is up checks the limit again on
    /// the next frame.
    void SetTimerStart(bool isStart);
    /// Adds seconds to the time shown by every clock, carrying whole minutes; totalTime is unchanged.
    static void AddTime(float secsAdded);
    /// Shows the time as "MM:SS" in clockText.
    void SetDisplay();

    static void Describe(TypeBuilder<ClockController>& type);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnStart() override;
    void OnTick() override;

private:
    void TimeUp();
    Routine FlickerCR();
    Routine ResolveCR();

    bool m_flickerStarted = false;
    ScopedConnection m_gameStart;  // from creation to the first disable
};

}  // namespace ck
