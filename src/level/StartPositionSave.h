#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Puts its object back where it started, a delay after being asked.
class StartPositionSave : public Component {
public:
    // Designer fields: documented in Describe (StartPositionSave.cpp).
    float resetDelay = 2;
    ActionList<> onReset;
    Vec3 startPosition{0};
    bool isRestarting = false;

    /// Moves the object to `startPosition` `resetDelay` seconds later, then runs onReset. Ignored
    /// while a reset is under way.
    void ResetToStartPosition();

    static void Describe(TypeBuilder<StartPositionSave>& type);

protected:
    void OnStart() override;

private:
    Routine ResetCR();
};

}  // namespace ck
