/*
 * Enters the control components, and the enum TurnSwipe goes with, into the registry passed in.
 */
#include "casualkit/control/BaseInput.h"
#include "casualkit/control/Fwd.h"
#include "casualkit/control/HoldThrust.h"
#include "casualkit/control/PlayerController.h"
#include "casualkit/control/SwipeInputController.h"
#include "casualkit/control/TapAction.h"
#include "casualkit/control/TurnSwipe.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterControlTypes(TypeRegistry& registry) {
    registry.Add<PlayerController>();
    registry.Add<BaseInput>();
    registry.Add<TapAction>();
    registry.Add<SwipeInputController>();
    registry.Add<HoldThrust>();
    // The pairs are written by hand, so an enumerator added to LeanState needs its own pair here.
    registry.Enum<LeanState>(
        "LeanState", {{"None", LeanState::None}, {"Left", LeanState::Left}, {"Right", LeanState::Right}});
    registry.Add<TurnSwipe>();
}

}  // namespace ck
