/*
 * Keeps debug flags as public fields and adds two toggles with behaviour of their own. The pause
 * toggle works on the global time scale and keeps the value to return to in oldTimeScale. The
 * event toggle flips a flag and announces it through a class-wide event, which needs no manager
 * instance to connect to.
 */
#include "casualkit/core/CheatManager.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void CheatManager::ResetValues() {
    // Only this flag is cleared; isImmune, eventToggle and the time scale keep their values.
    ignoreRatingCooldown = false;
}

void CheatManager::ToggleEditorPause() {
    if (Time::TimeScale() > 0) {
        // Saved before the scale is zeroed, or the running speed would be lost: at speed 2 the
        // first call stores 2 and stops time, the second reads 0 and sets 2 again.
        oldTimeScale = Time::TimeScale();
        Time::SetTimeScale(0);
        return;
    }
    Time::SetTimeScale(oldTimeScale);
}

void CheatManager::EventToggle() {
    // Flipped before raising, so a handler that reads the field sees the value it was passed.
    eventToggle = !eventToggle;
    onDoEventToggle.Raise(eventToggle);
}

void CheatManager::Describe(TypeBuilder<CheatManager>& type) {
    type.Doc("The debug panel's cheat flags, the pause toggle and a designer event toggle.");
    type.ClassEvent("onDoEventToggle", onDoEventToggle);
    type.Field("cursorToggle", &CheatManager::cursorToggle)
        .Doc("Key that shows the pointer in development builds; nothing reads it. Default None.");
    type.Field("pauseToggle", &CheatManager::pauseToggle)
        .Doc("Key of the pause toggle in development builds; nothing reads it. Default P.");
    type.Field("doEventToggle", &CheatManager::doEventToggle)
        .Doc("Key of the event toggle in development builds; nothing reads it. Default Q.");
    type.Field("eventToggle", &CheatManager::eventToggle)
        .Doc("State of the event toggle; EventToggle flips it. Default true.");
    type.Field("ignoreRatingCooldown", &CheatManager::ignoreRatingCooldown)
        .Doc(
            "The rating popup may open at any time, whatever its cooldown and the player's answer. Default "
            "false.");
    type.Field("isImmune", &CheatManager::isImmune)
        .Doc("The player takes no harm (shown by the debug display). Default false.");
    type.Operation("ResetValues", &CheatManager::ResetValues);
    type.Operation("ToggleEditorPause", &CheatManager::ToggleEditorPause);
    type.Operation("EventToggle", &CheatManager::EventToggle);
}

}  // namespace ck
