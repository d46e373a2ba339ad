#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class AiController;
class AiGlobalController;

/// The base of an agent's state behaviours (follow, attack): at creation it finds the scene's AI
/// coordinator and the controller on its own object. Both may be missing, or destroyed later.
class AiFSMState : public Component {
public:
    /// The state begins (default: nothing).
    virtual void OnStateEnter() {}
    /// One frame of the state (default: nothing).
    virtual void OnStateUpdate() {}

    static void Describe(TypeBuilder<AiFSMState>& type);

protected:
    /// Subclasses that override it call this first.
    void OnCreate() override;

    Ref<AiGlobalController> globalController;
    Ref<AiController> aiController;
};

}  // namespace ck
