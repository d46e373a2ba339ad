#include "casualkit/level/ClockController.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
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
    currSecs = willCountdown ? secsLimit : 0;
    currMins = willCountdown ? minsLimit : 0;
    SetDisplay();
}

void ClockController::StartClock() {
    isOngoing = true;
    totalTime = currSecs + currMins * SECONDS_IN_MINUTE;
    if (const Image* display = digitalDisplay.Get()) {
        displayStartColor = display->color;
    }
    SetDisplay();
}

void ClockController::SetTimerStart(bool isStart) { isOngoing = isStart; }

void ClockController::AddTime(float secsAdded) {
    currSecs += secsAdded;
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
    if (!willCountdown && currSecs >= SECONDS_IN_MINUTE) {
        currMins += 1;
        currSecs = 0;
    } else if (willCountdown && currSecs < 0) {
        currMins -= 1;
        currSecs = SECONDS_IN_MINUTE - 1;
    }
    if (totalTime == alertTrigger && !m_flickerStarted) {
        m_flickerStarted = true;
        StartRoutine(FlickerCR());
    }
    SetDisplay();
    const bool up = willCountdown ? currSecs <= 0 && currMins <= 0
                                  : currSecs >= secsLimit && currMins >= minsLimit;
    if (up) {
        TimeUp();
    }
}

void ClockController::TimeUp() {
    isOngoing = false;
    onTimeEnd.Invoke();
    if (willResolveGame) {
        StartRoutine(ResolveCR());
    }
}

Routine ClockController::ResolveCR() {
    co_await WaitForSeconds{1};
    if (GameManager* game = GameManager::Instance()) {
        game->ResolveGame(winOnEnd, 0);
    }
}

Routine ClockController::FlickerCR() {
    // Runs for the clock's whole life, also after time is up; the warning colour comes first.
    for (bool warning = true;; warning = !warning) {
        if (Image* display = digitalDisplay.Get()) {
            display->color = warning ? alertColor : displayStartColor;
        }
        co_await WaitForSeconds{1};
    }
}

void ClockController::Describe(TypeBuilder<ClockController>& type) {
    type.Doc("A level clock that counts up to a limit or down to zero and can end the game.");
    type.Field("secsLimit", &ClockController::secsLimit).Unit("s").Min(0);
    type.Field("minsLimit", &ClockController::minsLimit).Unit("min").Min(0);
    type.Field("alertTrigger", &ClockController::alertTrigger).Unit("s");
    type.Field("manualStart", &ClockController::manualStart);
    type.Field("willCountdown", &ClockController::willCountdown);
    type.Field("willResolveGame", &ClockController::willResolveGame);
    type.Field("winOnEnd", &ClockController::winOnEnd);
    type.Field("alertColor", &ClockController::alertColor).AsColor();
    type.Field("onTimeEnd", &ClockController::onTimeEnd);
    type.Field("digitalDisplay", &ClockController::digitalDisplay);
    type.Field("clockText", &ClockController::clockText);
    type.Field("time", &ClockController::time).Unit("s");
    type.Field("totalTime", &ClockController::totalTime).Unit("s");
    type.Field("isOngoing", &ClockController::isOngoing);
    type.Field("displayStartColor", &ClockController::displayStartColor).AsColor();
    type.Operation("StartClock", &ClockController::StartClock);
    type.Operation("SetTimerStart", &ClockController::SetTimerStart);
    type.Operation("SetDisplay", &ClockController::SetDisplay);
}

}  // namespace ck
