/*
 * Holds one clamped number and tells others when it changes. AdjustValue is the full path, from
 * clamping through the value events to the display, while SetCurrVal and ShowValue give derived
 * classes the storing and the showing as separate steps. Creation fills the value and shows it
 * without running value events.
 */
#include "casualkit/combat/ResourceController.h"

#include "casualkit/combat/ResourceDisplay.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

// With maxVal 10, 12 becomes 10 and -3 becomes 0. With maxVal 0 the upper test is skipped, so 12
// stays 12.
float ResourceController::Clamp(float value) const {
    if (maxVal > 0 && value >= maxVal) {
        return maxVal;
    }
    return value <= 0 ? 0 : value;
}

void ResourceController::OnCreate() {
    currVal = maxVal;
    if (ResourceDisplay* display = resourceDisplay.Get()) {
        display->DisplayResource(currVal, maxVal);
        display->GetObject().SetActive(!hideDisplayOnFull);
    }
}

void ResourceController::ShowValue() const {
    if (ResourceDisplay* display = resourceDisplay.Get()) {
        display->DisplayResource(currVal, maxVal);
    }
}

void ResourceController::AdjustValue(float delta) {
    currVal = Clamp(currVal + delta);
    for (const IntEvents& entry : valueEvents) {
        // Exact comparison after clamping: 3 - 5 becomes 0 and matches a trigger of 0, while going
        // from 3 to 1 skips a trigger of 2, and 2.5 matches none.
        if (currVal == static_cast<float>(entry.TriggerVal())) {
            entry.ExecuteEvent();
        }
    }
    // Shown after the events, so a change that a reaction makes to currVal is included.
    if (ResourceDisplay* display = resourceDisplay.Get()) {
        display->DisplayResource(currVal, maxVal);
        if (hideDisplayOnFull) {
            display->GetObject().SetActive(currVal != maxVal);
        }
    }
}

void ResourceController::Describe(TypeBuilder<ResourceController>& type) {
    type.Doc("A value that fills and drains (health, stamina, a meter), with reactions at whole values.");
    type.Field("maxVal", &ResourceController::maxVal)
        .Doc("Maximum and starting value; 0 or less means no upper bound. Default 0.");
    type.Field("currVal", &ResourceController::currVal).Doc("Current value; set to maxVal at creation.");
    type.Field("hideDisplayOnFull", &ResourceController::hideDisplayOnFull)
        .Doc("Hide the display while the value is full. Default false.");
    type.Field("resourceDisplay", &ResourceController::resourceDisplay)
        .Doc("Shows the value as a bar or icons; none when not set.");
    type.Field("valueEvents", &ResourceController::valueEvents)
        .Doc("Reactions run when a change brings the value exactly to their trigger value.");
    type.Operation("AdjustValue", &ResourceController::AdjustValue);
}

}  // namespace ck
