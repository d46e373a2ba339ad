#pragma once

#include "casualkit/data/Fwd.h"
#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Transform;

/// Uses items by spawning their object templates (the item manager's ItemObjDB), and keeps a main
/// active item that one button uses. Choosing or using the main item announces its icon through
/// onMainActiveChangeIcon (empty when there is none).
class InventoryController : public Component {
public:
    // Designer fields: documented in Describe (InventoryController.cpp).
    Ref<Transform> playerPos;
    ActionList<> onUseMainItem;
    /// Taken at start.
    Ref<ItemManager> itemManager;
    /// The item UseMainActiveItem uses; empty: none.
    std::string mainActiveItem;

    /// The icon id of the new main active item; empty when it was used up.
    static inline Event<std::string> onMainActiveChangeIcon{"InventoryController.onMainActiveChangeIcon"};

    /// Makes `newItem` the main active item and announces `icon`.
    void SetAsMainActiveItem(const std::string& newItem, const std::string& icon);
    /// Runs onUseMainItem and spawns the main item's object at playerPos; the main item is then
    /// cleared. An item without an object record stays the main item. The inventory is not touched.
    void UseMainActiveItem();
    /// Uses `useAmount` of an owned item (saved) and spawns its object here.
    void UseItem(const std::string& itemIdToUse, int useAmount);

    static void Describe(TypeBuilder<InventoryController>& type);

protected:
    void OnStart() override;

private:
    // The template of the item's object record; null (an error when there is no ItemObjDB at all).
    const ItemObjectData* ObjectOf(const std::string& itemId) const;
};

}  // namespace ck
