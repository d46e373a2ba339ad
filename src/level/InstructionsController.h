#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// A level's how-to-play overlay: the main menu shows its `display` as it leaves, and the player's
/// first tap hides the overlay's own object `hideTime` seconds later. Put it on an active object of
/// every level the main menu is laid over; the panel itself (`display`) may start hidden.
class InstructionsController : public Component {
public:
    // Designer fields: documented in Describe (InstructionsController.cpp).
    Ref<SceneObject> display;
    bool willHide = true;
    float hideTime = 3;
    ActionList<> onHide;

    /// The first active overlay in the loaded scenes, looked up when none is cached; null, with the
    /// error "NULL INSTRUCT", when there is none.
    static InstructionsController* Instance();

    /// Shows `display` when it is set.
    void ShowInstructions();
    /// With `willHide`, and while its own object is active: runs onHide and hides the object `delay`
    /// seconds later. Each call while it is still visible starts another such wait.
    void HideInstructions(float delay);

    static void Describe(TypeBuilder<InstructionsController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTap() { HideInstructions(hideTime); }
    Routine HideCR(float delay);

    static inline Ref<InstructionsController> m_instance;
    // While enabled.
    ScopedConnection m_tap;
};

}  // namespace ck
