/*
 * Runs a minutes-and-seconds clock in steps of one second and acts when it reaches its end.
 * OnStart sets the first reading, StartClock or SetTimerStart lets OnTick advance it, and TimeUp
 * stops it, runs onTimeEnd and may end the game after a delay. The reading lives in currMins and
 * currSecs, while totalTime carries the same steps as one number for the alert. The flicker is a
 * separate routine that OnTick starts.
 */
#include "casualkit/level/ClockController.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/NumberFormat.h"

namespace ck {

void ClockController::OnCreate() {
    // Connected once, at creation, and released at the first disable: a clock disabled and enabled
    // again stays unsubscribed.
    if (!manualStart) {
        m_gameStart = LevelManager::OnGameStart.Connect(this, &ClockController::StartClock);
    }
}

void ClockController::OnDisable() {
    m_gameStart.Release();
}

void ClockController::OnStart() {
    // A countdown begins at the limit, and a count-up clock begins at 00:00 and uses the limit as
    // its end.
    currSecs = willCountdown ? secsLimit : 0;
    currMins = willCountdown ? minsLimit : 0;
    SetDisplay();
}

void ClockController::StartClock() {
    isOngoing = true;
    // Built from the current reading, so OnStart must have set it first: 1 minute 30 gives 90.
    totalTime = currSecs + currMins * SECONDS_IN_MINUTE;
    if (const Image* display = digitalDisplay.Get()) {
        // FlickerCR switches back to this colour between warnings.
        displayStartColor = display->color;
    }
    SetDisplay();
}

void ClockController::SetTimerStart(bool isStart) {
    // Pauses or resumes only; the reading, totalTime and the remembered colour stay as they are.
    isOngoing = isStart;
}

void ClockController::AddTime(float secsAdded) {
    currSecs += secsAdded;
    // Carries whole minutes, as many as needed: 50 seconds plus 75 makes 125, which becomes 2 more
    // minutes and 5 seconds.
    while (currSecs >= SECONDS_IN_MINUTE) {
        currSecs -= SECONDS_IN_MINUTE;
        currMins += 1;
    }
}

void ClockController::SetDisplay() {
    if (Text* text = clockText.Get()) {
        text->SetText(FormatPattern(currMins, "00") + ":" + FormatPattern(currSecs, "00"));
    }
}

void ClockController::OnTick() {
    if (!isOngoing) {
        return;
    }
    time += Time::Delta();
    if (time >= 1) {
        const float step = willCountdown ? -1.f : 1.f;
        currSecs += step;
        totalTime += step;
        time = 0;
    }
    // The reading is rolled over before it is shown and tested. Counting up, 0:59 steps to 60
    // seconds and becomes 1:00; counting down, 1:00 steps to -1 seconds and becomes 0:59.
    if (!willCountdown && currSecs >= SECONDS_IN_MINUTE) {
        currMins += 1;
        currSecs = 0;
    } else if (willCountdown && currSecs < 0) {
        currMins -= 1;
        currSecs = SECONDS_IN_MINUTE - 1;
    }
    // totalTime keeps the same value over many ticks between steps, so without the flag a new
    // flicker routine would start on each of them.
    if (totalTime == alertTrigger && !m_flickerStarted) {
        m_flickerStarted = true;
        StartRoutine(FlickerCR());
    }
    SetDisplay();
    // Tested on every running tick, so a countdown going from 0:01 to 0:00 ends in that same tick,
    // after 00:00 has been written to the text.
    const bool up =
        willCountdown ? currSecs <= 0 && currMins <= 0 : currSecs >= secsLimit && currMins >= minsLimit;
    if (up) {
        TimeUp();
    }
}

void ClockController::TimeUp() {
    // Cleared before the list runs, so a listener that starts the clock again is not overruled,
    // and OnTick does not report the same end twice.
    isOngoing = false;
    onTimeEnd.Invoke();
    if (willResolveGame) {
        StartRoutine(ResolveCR());
    }
}

Routine ClockController::ResolveCR() {
    co_await WaitForSeconds{1};
    // Looked up after the wait, so the manager used is the one present at that moment; with none,
    // nothing is resolved.
    if (GameManager* game = GameManager::Instance()) {
        game->ResolveGame(winOnEnd, 0);
    }
}

Routine ClockController::FlickerCR() {
    // Runs for the clock's whole life, also after time is up; the warning colour comes first.
    for (bool warning = true;; warning = !warning) {
        // Fetched anew on each pass instead of being held across the wait, and skipped when there
        // is no display.
        if (Image* display = digitalDisplay.Get()) {
            display->color = warning ? alertColor : displayStartColor;
        }
        co_await WaitForSeconds{1};
    }
}

void ClockController::Describe(TypeBuilder<ClockController>& type) {
    type.Doc("A level clock that counts up to a limit or down to zero and can end the game.");
    type.Field("secsLimit", &ClockController::secsLimit)
        .Unit("s")
        .Min(0)
        .Doc("Seconds part of the limit (count-up) or of the starting time (countdown).");
    type.Field("minsLimit", &ClockController::minsLimit).Unit("min").Min(0).Doc("Minutes part of the same.");
    type.Field("alertTrigger", &ClockController::alertTrigger)
        .Unit("s")
        .Doc("The whole seconds of totalTime at which the warning flicker starts.");
    type.Field("manualStart", &ClockController::manualStart)
        .Doc("The game start does not start the clock; a wired StartClock or SetTimerStart does.");
    type.Field("willCountdown", &ClockController::willCountdown)
        .Doc("Count down from the limit to 00:00 instead of up from 00:00 to the limit.");
    type.Field("willResolveGame", &ClockController::willResolveGame).Doc("End the game when time is up.");
    type.Field("winOnEnd", &ClockController::winOnEnd).Doc("That ending is a win (set) or a loss (clear).");
    type.Field("alertColor", &ClockController::alertColor)
        .AsColor()
        .Doc("The warning colour. Default opaque red.");
    type.Field("onTimeEnd", &ClockController::onTimeEnd).Doc("Run when time is up.");
    type.Field("digitalDisplay", &ClockController::digitalDisplay)
        .Doc("The graphic that flickers. Optional.");
    type.Field("clockText", &ClockController::clockText).Doc("Shows the time. Optional.");
    type.Field("time", &ClockController::time)
        .Unit("s")
        .Doc("Seconds of game time gathered towards the next step.");
    type.Field("totalTime", &ClockController::totalTime)
        .Unit("s")
        .Doc("The clock's value in whole seconds (minutes × 60 + seconds at the start, then ±1 a step).");
    type.Field("isOngoing", &ClockController::isOngoing).Doc("The clock runs.");
    type.Field("displayStartColor", &ClockController::displayStartColor)
        .AsColor()
        .Doc("The digital display's colour when the clock started.");
    // These operations can be wired to events, which is how a clock with manualStart gets going.
    type.Operation("StartClock", &ClockController::StartClock);
    type.Operation("SetTimerStart", &ClockController::SetTimerStart);
    type.Operation("SetDisplay", &ClockController::SetDisplay);
}

}  // namespace ck
