/*
 * Registers the effect base with the type builder and offers its virtual Use as an operation.
 */
#include "casualkit/economy/ItemEffect.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ItemEffect::Describe(TypeBuilder<ItemEffect>& type) {
    type.Doc("Base of item effects: what using an item does (nothing in the base).");
    type.Operation("Use", &ItemEffect::Use);
}

}  // namespace ck
