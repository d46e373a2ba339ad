#pragma once

#include "casualkit/control/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// The base of command schemes fed by a player controller (TapAction, TapMove). When the designer
/// leaves playerController empty, the controller on the same object is taken at creation.
class BaseInput : public Component {
public:
    static void Describe(TypeBuilder<BaseInput>& type);

protected:
    void OnCreate() override;

    // Designer fields: documented in Describe (BaseInput.cpp).
    Ref<PlayerController> playerController;
};

}  // namespace ck
