#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// What using an item does. An item tile (ItemController) calls Use when the player uses the item;
/// effects derive from this and add their own behaviour.
class ItemEffect : public Component {
public:
    /// Applies the effect; nothing in the base.
    virtual void Use() {}

    static void Describe(TypeBuilder<ItemEffect>& type);
};

}  // namespace ck
