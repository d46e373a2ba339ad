#include "casualkit/behaviours/BlinkObject.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Renderer.h"
#include "casualkit/platform/Log.h"

namespace ck {

void BlinkObject::StartBlink() {
    if (!blinkTarget) {
        Log::Error("BlinkObject: blinkTarget of {0} is not set", Name());
        return;
    }
    // Time only grows by whole intervals, so an interval of 0 would blink once a frame for ever.
    if (!(blinkInterval > 0)) {
        Log::Error("BlinkObject: blinkInterval of {0} must be above 0, got {1}", Name(), blinkInterval);
        return;
    }
    StopRoutine(m_blink);
    elapsedTime = 0;
    m_blink = StartRoutine(BlinkCR());
}

Routine BlinkObject::BlinkCR() {
    // `state` carries over from one blink to the next: with an odd number of steps the next blink
    // starts by showing.
    while (true) {
        const bool shown = !state;
        state = shown;
        if (Renderer* renderer = blinkTarget.Get()) {
            renderer->SetEnabled(shown);
        }
        co_await WaitForSeconds{blinkInterval};
        elapsedTime += blinkInterval;
        if (elapsedTime >= blinkTime) {
            break;
        }
    }
    if (Renderer* renderer = blinkTarget.Get()) {
        renderer->SetEnabled(true);
    }
    m_blink = 0;
}

void BlinkObject::Describe(TypeBuilder<BlinkObject>& type) {
    type.Doc("Blinks a renderer for a while (a hit flash), then leaves it shown.");
    type.Field("blinkTime", &BlinkObject::blinkTime).Unit("s").Doc("Seconds the blinking lasts. Default 2.");
    type.Field("blinkInterval", &BlinkObject::blinkInterval)
        .Unit("s")
        .Doc("Seconds between two switches; must be above 0. Default 0.25.");
    type.Field("blinkTarget", &BlinkObject::blinkTarget).Doc("The renderer switched off and on.");
    type.Field("elapsedTime", &BlinkObject::elapsedTime).Unit("s").Doc("Seconds blinked so far.");
    type.Field("state", &BlinkObject::state).Doc("Whether the renderer was last shown; starts on.");
    type.Operation("StartBlink", &BlinkObject::StartBlink);
}

}  // namespace ck
