#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Renderer;

/// Blinks a renderer: hides it at once, shows it `blinkInterval` later and so on, until `blinkTime`
/// has passed; then it is shown for good. A blink started during another starts over.
class BlinkObject : public Component {
public:
    // Designer fields: documented in Describe (BlinkObject.cpp).
    float blinkTime = 2;
    float blinkInterval = 0.25f;
    Ref<Renderer> blinkTarget;
    float elapsedTime = 0;
    bool state = true;

    /// Starts blinking; without a target, or with an interval of 0 or less, logs an error and the
    /// renderer stays as it is.
    void StartBlink();

    static void Describe(TypeBuilder<BlinkObject>& type);

private:
    Routine BlinkCR();

    RoutineId m_blink = 0;
};

}  // namespace ck
