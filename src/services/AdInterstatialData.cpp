/*
 * Counts triggers and, when the count reaches its target, asks the ad manager for an interstitial
 * and starts again from zero.
 */
#include "casualkit/services/AdInterstatialData.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdFormat.h"
#include "casualkit/services/AdManager.h"

#include <limits>

namespace ck {

// With triggerCount 3 the log reads 1/3, 2/3, 3/3 and the third call shows the ad; 0 and 1 both
// show one on every call. A negative count returns before counting or logging.
void AdInterstatialData::HandleTrigger(bool logProgress) {
    if (triggerCount < 0) {
        return;
    }
    // Saturates: a counter that is never reset (a trigger count no one reaches) must not wrap.
    if (currTriggerCount < std::numeric_limits<int>::max()) {
        ++currTriggerCount;
    }
    if (logProgress) {
        Log::Write(LogLevel::Error,
                   id + ": " + std::to_string(currTriggerCount) + "/" + std::to_string(triggerCount));
    }
    if (currTriggerCount >= triggerCount) {
        // Without an ad manager no ad is shown, yet the count still restarts.
        if (AdManager* ads = AdManager::Instance()) {
            ads->ShowAd(ads->interstatialId, true);
        }
        currTriggerCount = 0;
    }
}

void AdInterstatialData::Describe(TypeBuilder<AdInterstatialData>& type) {
    type.Doc("Shows an interstitial every triggerCount triggers, the cooldown ignored.");
    type.Field("id", &AdInterstatialData::id).Doc("Names the counter in progress logs.");
    type.Field("triggerCount", &AdInterstatialData::triggerCount)
        .Doc("Triggers per interstitial; negative never shows one. Default 0.");
    type.Field("currTriggerCount", &AdInterstatialData::currTriggerCount).Doc("Triggers counted so far.");
}

}  // namespace ck
