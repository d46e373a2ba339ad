#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/input/KeyCode.h"

namespace ck {

/// Holds the debug panel's cheat flags that the rest of the game consults (the rating popup's
/// cooldown, immunity), the pause toggle, and a designer event toggle that CheatManagerListener turns
/// into wired actions. The keys are set for development builds; nothing reads them.
class CheatManager : public BaseManager<CheatManager> {
public:
    // Designer fields: documented in Describe (CheatManager.cpp).
    KeyCode cursorToggle = KeyCode::None;
    KeyCode pauseToggle = KeyCode::P;
    KeyCode doEventToggle = KeyCode::Q;
    bool eventToggle = true;
    bool ignoreRatingCooldown = false;
    bool isImmune = false;
    /// The time scale the pause toggle saved, restored by the next toggle. Default 1, so that a
    /// toggle while something else stopped time brings the game back to normal speed.
    float oldTimeScale = 1;

    /// Raised by EventToggle with the new value of `eventToggle`.
    static inline ManagerEvent<bool> onDoEventToggle{"CheatManager.onDoEventToggle"};

    /// The rating popup follows its cooldown again.
    void ResetValues();
    /// Stops time (remembering the time scale) when it runs, otherwise restores the remembered scale.
    void ToggleEditorPause();
    /// Flips `eventToggle` and raises onDoEventToggle with the new value.
    void EventToggle();

    static void Describe(TypeBuilder<CheatManager>& type);
};

}  // namespace ck
