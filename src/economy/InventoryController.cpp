/*
 * Turns item ids into spawned objects by looking them up in the item manager's ItemObjDB. There
 * are two routes: UseMainActiveItem spends the single item held in mainActiveItem, while UseItem
 * takes an id and deducts it from the owned items. Both find the object through ObjectOf, and
 * changes of the main item are announced with an icon name.
 */
#include "casualkit/economy/InventoryController.h"

#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck {

void InventoryController::OnStart() {
    itemManager = ItemManager::Instance();
}

void InventoryController::SetAsMainActiveItem(const std::string& newItem, const std::string& icon) {
    mainActiveItem = newItem;
    onMainActiveChangeIcon.Raise(icon);
}

const ItemObjectData* InventoryController::ObjectOf(const std::string& itemId) const {
    // Falls back to the instance so that a call before OnStart, or one made when OnStart found no
    // manager, still works.
    const ItemManager* items = itemManager.Get() != nullptr ? itemManager.Get() : ItemManager::Instance();
    if (items == nullptr) {
        return nullptr;
    }
    if (!items->ItemObjDB()) {
        Log::Error("InventoryController on {0}: the item manager has no ItemObjDB, so {1} spawns nothing",
                   GetObject().Path(), itemId);
        return nullptr;
    }
    return items->ItemObjDB()->GetFile(itemId);
}

void InventoryController::UseMainActiveItem() {
    if (mainActiveItem.empty()) {
        return;
    }
    // Run before the lookup, so listeners are told even if no object is found, and a listener that
    // sets another main item changes what is spawned.
    onUseMainItem.Invoke();
    const ItemObjectData* record = ObjectOf(mainActiveItem);
    // The main item is kept when it has no record; it is cleared only after a spawn.
    if (record == nullptr) {
        return;
    }
    const Transform* where = playerPos.Get();
    const Vec3 position = where != nullptr ? where->Position() : GetTransform().Position();
    Instantiate(record->itemTemplate, position, Quat(1, 0, 0, 0));
    mainActiveItem.clear();
    // An empty icon name announces that no main item is left.
    onMainActiveChangeIcon.Raise(std::string());
}

// An item that is not owned does nothing. One object is spawned whatever useAmount is: using 3
// deducts 3 and spawns one, at this object's position rather than at playerPos.
void InventoryController::UseItem(const std::string& itemIdToUse, int useAmount) {
    ItemManager* items = itemManager.Get() != nullptr ? itemManager.Get() : ItemManager::Instance();
    if (items == nullptr || !items->OwnedItem(itemIdToUse)) {
        return;
    }
    items->DeductItem(itemIdToUse, useAmount, true);
    if (const ItemObjectData* record = ObjectOf(itemIdToUse)) {
        Instantiate(record->itemTemplate, GetTransform().Position(), Quat(1, 0, 0, 0));
    }
}

// UseItem and SetAsMainActiveItem are not registered as operations; they are called from code with
// their arguments.
void InventoryController::Describe(TypeBuilder<InventoryController>& type) {
    type.Doc("Uses items by spawning their objects, and keeps a main active item.");
    type.Field("playerPos", &InventoryController::playerPos)
        .Doc("Where the main active item's object is spawned (default: this object).");
    type.Field("onUseMainItem", &InventoryController::onUseMainItem).Doc("Run when the main item is used.");
    type.Field("mainActiveItem", &InventoryController::mainActiveItem)
        .Doc("The item UseMainActiveItem uses. Default empty (none).");
    type.ClassEvent("onMainActiveChangeIcon", onMainActiveChangeIcon);
    type.Operation("UseMainActiveItem", &InventoryController::UseMainActiveItem);
}

}  // namespace ck
