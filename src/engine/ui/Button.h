#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/ui/Selectable.h"

namespace ck {

/// A push button: a press runs its on-click list.
class Button : public Selectable {
public:
    // Designer fields: documented in Describe (Button.cpp).
    ActionList<> onClick;

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnPress() override;
};

}  // namespace ck
