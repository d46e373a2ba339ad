/*
 * Fires a list at regular intervals by keeping a running count of presses and testing its
 * remainder. OnStart only reports a bad interval; OnTapStart checks it again itself, so a bad
 * value set later is also held off. Nothing here resets the count.
 */
#include "casualkit/control/TapAction.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <limits>

namespace ck {

void TapAction::OnStart() {
    if (triggerOnThisActionCount < 1) {
        Log::Error(
            "TapAction on {0}: triggerOnThisActionCount is {1}, it must be 1 or more; the trigger never "
            "fires",
            GetObject().Path(), triggerOnThisActionCount);
    }
}

void TapAction::OnTapStart(const Vec3& /*initPos*/) {
    // A count below 1 has no multiples to fire on (and 0 would divide by zero).
    if (triggerOnThisActionCount < 1) {
        return;
    }
    // Saturate rather than overflow on a press count past the int range.
    if (currActionCount < std::numeric_limits<int>::max()) {
        // At the limit the remainder stops changing: an interval of 1 still fires on every press,
        // while 10 leaves 2147483647 % 10 = 7 and fires no more.
        ++currActionCount;
    }
    // Counting first makes an interval of 3 fire on the third press, not the first.
    if (currActionCount % triggerOnThisActionCount == 0) {
        actionTrigger.Invoke();
    }
}

void TapAction::Describe(TypeBuilder<TapAction>& type) {
    type.Doc("Runs actionTrigger on every n-th press.");
    type.Base<BaseInput>();
    type.Field("triggerOnThisActionCount", &TapAction::triggerOnThisActionCount)
        .Min(1)
        .Doc("The trigger fires on every press whose count is a multiple of this. Default 10; 1 or more.");
    type.Field("actionTrigger", &TapAction::actionTrigger).Doc("What fires.");
    type.Field("currActionCount", &TapAction::currActionCount).Doc("Presses counted so far. Starts at 0.");
    type.Operation("OnTapStart", &TapAction::OnTapStart,
                   "Counts a press. Wire to the controller's OnSelectInput.");
    type.Operation("OnTapUpdate", &TapAction::OnTapUpdate, "Does nothing; part of the input-command set.");
    type.Operation("OnRelease", &TapAction::OnRelease, "Does nothing; part of the input-command set.");
}

}  // namespace ck
