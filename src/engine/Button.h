#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace ck {

/// A push button: a press runs its on-click list.
class Button : public Selectable {
public:
    /// Run on every press, in list order.
    Event<> onClick;

protected:
    void OnPress() override;
};

}  // namespace ck
