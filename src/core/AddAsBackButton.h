#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Button;
template <class T>
class TypeBuilder;

/// Makes the button on its object answer the device back key while it is on screen: enabling pushes
/// it on the game manager's back-button stack, disabling removes that entry again (the newest one of
/// this button), so a popup closed out of order, or a marker without a button, leaves the other
/// popups' entries alone.
class AddAsBackButton : public Component {
public:
    // Designer fields: documented in Describe (AddAsBackButton.cpp).
    Ref<Button> backBtn;

    static void Describe(TypeBuilder<AddAsBackButton>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ck
