#pragma once

#include "engine/ActionList.h"
#include "engine/Selectable.h"
#include "engine/TypeBuilderFwd.h"

namespace ck {

/// A push button: a press runs its on-click list.
class Button : public Selectable {
public:
    /// Run on every press, in list order.
    ActionList<> onClick;

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnPress() override;
};

}  // namespace ck
