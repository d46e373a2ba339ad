#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

#include <optional>
#include <vector>

namespace ck {

class SceneObject;

/// Switches a list of objects on and off after random waits, or to a forced state on demand. After
/// every toggle it raises onToggledObjects, then onToggledOn or onToggledOff by the first object's
/// new state. An empty list is an error: the operation logs it and does nothing.
class ObjectActiveToggler : public Component {
public:
    // Designer fields: documented in Describe (ObjectActiveToggler.cpp).
    std::vector<Ref<SceneObject>> objectsToToggle;
    float minRandomTimeToToggle = 2;
    float maxRandomTimeToToggle = 5;
    bool loopRandomizer = true;
    bool randomizeTimeOnceOnly = false;
    ActionList<> onToggledObjects;
    ActionList<> onToggledOff;
    ActionList<> onToggledOn;

    /// Starts the random timer (replacing a running one): wait, flip every object, and again while
    /// `loopRandomizer`.
    void StartToggleTimer();
    /// Stops the timer, sets every object to `newToggle`, and starts the timer again.
    void ForceToggle(bool newToggle);
    /// ForceToggle(true) after `delay` seconds.
    void DelayForceOn(float delay);

    static void Describe(TypeBuilder<ObjectActiveToggler>& type);

private:
    bool CheckList() const;
    /// Flips each object (no value) or sets it to `forced`, then raises the events.
    void Toggle(std::optional<bool> forced);
    Routine ToggleCR();
    Routine DelayForceOnCR(float delay);

    RoutineId m_toggle = 0;
};

}  // namespace ck
