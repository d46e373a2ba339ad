/*
 * Runs a cycle of gathering points, filling up and spending them on a timed power. AddPower and
 * ActivatePower are the ways in, and both call HasRequirement before anything reads Need. Progress
 * lives in currPower, isPowerActive and powerActivatedCount: AddPower raises the first, and the
 * PowerCR routine resets it, holds the flag for the duration and then moves the index on.
 */
#include "casualkit/combat/PowerUpBar.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <string>

namespace ck {

void PowerUpBar::OnCreate() {
    // Adding nothing checks the list and draws the starting state: with 0 points and a first entry
    // of 5 the label reads "0/5".
    AddPower(0);
}

bool PowerUpBar::HasRequirement() {
    if (!requiredPower.empty()) {
        return true;
    }
    Log::Error("PowerUpBar on {0}: requiredPower is empty; the bar is disabled", GetObject().Path());
    SetEnabled(false);
    return false;
}

// The index is clamped because powerActivatedCount is also a designer field. With {5, 10}, index 0
// gives 5, and 1 or 7 gives 10. An empty list would make last -1, a range std::clamp does not
// allow, hence the HasRequirement precondition.
int PowerUpBar::Need() const {
    const auto last = static_cast<int>(requiredPower.size()) - 1;
    return requiredPower[static_cast<std::size_t>(std::clamp(powerActivatedCount, 0, last))];
}

void PowerUpBar::Redraw() {
    const int need = Need();
    if (Text* label = powerTextDisplay.Get()) {
        label->SetText(std::to_string(currPower) + "/" + std::to_string(need));
    }
    if (Image* fill = powerFill.Get()) {
        // Ends the running tween so that only the newest target drives the fill.
        m_fill.Kill();
        // A requirement of 0 is met by nothing at all: the bar reads full.
        const float to = need > 0 ? static_cast<float>(currPower) / static_cast<float>(need) : 1;
        m_fill = tween::Fill(*fill, to, fillTime);
    }
}

void PowerUpBar::AddPower(int delta) {
    if (!HasRequirement()) {
        return;
    }
    const int need = Need();
    // A full bar stops here, so onPowerFilled runs once per filling and not again for each later
    // point.
    if (currPower >= need || isPowerActive) {
        return;
    }
    currPower += delta;
    Redraw();
    // Overshoot counts as full: 4 + 3 against a need of 5 passes. The 2 extra points are not
    // carried over, since PowerCR sets currPower to 0.
    if (currPower < need) {
        return;
    }
    if (SceneObject* notif = powerFilledNotif.Get()) {
        notif->SetActive(true);
    }
    onPowerFilled.Invoke();
    // Comes after the onPowerFilled reactions; ActivatePower then hides the notification shown
    // just above.
    if (autoActivatePowerUp) {
        ActivatePower();
    }
}

void PowerUpBar::ActivatePower() {
    if (!HasRequirement() || currPower < Need()) {
        return;
    }
    if (SceneObject* notif = powerFilledNotif.Get()) {
        notif->SetActive(false);
    }
    StartRoutine(PowerCR());
}

Routine PowerUpBar::PowerCR() {
    // Runs before the reset, so these reactions still see the full currPower.
    onPowerActivated.Invoke();
    currPower = 0;
    Redraw();
    isPowerActive = true;
    co_await WaitForSeconds{powerUpDuration};
    // Cleared before onPowerEnd, so points that its reactions add are no longer ignored.
    isPowerActive = false;
    onPowerEnd.Invoke();
    // Stops at the last index, which is how the last entry repeats: with {5, 10} the index goes
    // from 0 to 1 and stays there.
    if (powerActivatedCount < static_cast<int>(requiredPower.size()) - 1) {
        ++powerActivatedCount;
    }
}

void PowerUpBar::Describe(TypeBuilder<PowerUpBar>& type) {
    type.Doc("A bar filled by power points that grants a timed power when full.");
    type.Field("requiredPower", &PowerUpBar::requiredPower)
        .Doc(
            "Points needed for the first, second, ... activation; the last repeats. Must not be empty (an "
            "empty list disables the bar with an error).");
    type.Field("powerUpDuration", &PowerUpBar::powerUpDuration).Unit("s").Doc("How long a power lasts.");
    type.Field("autoActivatePowerUp", &PowerUpBar::autoActivatePowerUp)
        .Doc("Activate as soon as the bar is full. Default false.");
    type.Field("powerFilledNotif", &PowerUpBar::powerFilledNotif)
        .Doc("Shown while the bar is full and not yet activated; optional.");
    type.Field("powerTextDisplay", &PowerUpBar::powerTextDisplay)
        .Doc("Label showing \"points/need\"; optional.");
    type.Field("powerFill", &PowerUpBar::powerFill).Doc("Fill image of the bar; optional.");
    type.Field("fillTime", &PowerUpBar::fillTime).Unit("s").Doc("Duration of the fill tween. Default 0.4.");
    type.Field("onPowerFilled", &PowerUpBar::onPowerFilled).Doc("Run when the bar becomes full.");
    type.Field("onPowerActivated", &PowerUpBar::onPowerActivated).Doc("Run when a power starts.");
    type.Field("onPowerEnd", &PowerUpBar::onPowerEnd).Doc("Run when a power ends.");
    type.Field("currPower", &PowerUpBar::currPower).Doc("Points gathered toward the current requirement.");
    type.Field("isPowerActive", &PowerUpBar::isPowerActive).Doc("A power is running; points are ignored.");
    type.Field("powerActivatedCount", &PowerUpBar::powerActivatedCount)
        .Doc("Index of the current requirement in requiredPower.");
    type.Operation("AddPower", &PowerUpBar::AddPower);
    type.Operation("ActivatePower", &PowerUpBar::ActivatePower);
}

}  // namespace ck
