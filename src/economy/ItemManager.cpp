/*
 * Treats ownership as membership of currInventory, whose pointers lead to the records inside
 * itemDB, so a count written through one list shows in the other. Changes go to these live lists
 * first; SaveItems then folds them into saveInventory, the record that is written to the file, and
 * loading runs the other way. TakeItemDatabase must run before a look-up by id can succeed, so
 * OnStart, both loads and GiveStartingItems call it.
 */
#include "casualkit/economy/ItemManager.h"

#include "casualkit/core/SaveManager.h"
#include "casualkit/data/IconData.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace ck {

void ItemManager::OnStart() {
    BaseManager<ItemManager>::OnStart();
    TakeItemDatabase();
}

void ItemManager::TakeItemDatabase() {
    if (m_tookItemDatabase) {
        return;
    }
    // Set before the database is checked, so a missing itemDB is reported once and later calls
    // return at once. An itemDB assigned after that is not picked up.
    m_tookItemDatabase = true;
    if (!itemDB) {
        Log::Error("ItemManager: ItemDB is missing!");
        return;
    }
    // Taken by reference because the address of each record is stored: the elements of
    // itemDB->data must stay where they are while the lists are in use.
    for (ItemData& record : itemDB->data) {
        itemDBCopy.push_back(&record);
        if (std::find(categories.begin(), categories.end(), record.category) == categories.end()) {
            categories.push_back(record.category);
        }
    }
}

// Only membership counts, not the quantity: an item acquired with a count of 0 is owned.
bool ItemManager::OwnedItem(std::string_view id) const {
    return std::any_of(currInventory.begin(), currInventory.end(),
                       [id](const ItemData* item) { return item->id == id; });
}

// AddItem and DeductItem ask OwnedItem first, so their look-up finds a record and the error is not
// logged.
ItemData* ItemManager::GetInventoryItem(std::string_view id) const {
    for (ItemData* item : currInventory) {
        if (item->id == id) {
            return item;
        }
    }
    Log::Error("{0} doesnt exit from currInventory!", id);
    return nullptr;
}

ItemData* ItemManager::GetItemFromDB(std::string_view id) const {
    for (ItemData* item : itemDBCopy) {
        if (item->id == id) {
            return item;
        }
    }
    Log::Error("{0} doesnt exist from itemDBCopy!", id);
    return nullptr;
}

void ItemManager::AddItem(const std::string& id, int addAmount, bool saveItem) {
    if (OwnedItem(id)) {
        ItemData* owned = GetInventoryItem(id);
        owned->quantity = math::AddSaturated(owned->quantity, addAmount);
    } else if (ItemData* item = GetItemFromDB(id)) {
        // Not owned: the acquired amount replaces the designer's value in memory.
        item->quantity = addAmount;
        // A grant of 0 still lists the item and so makes it owned; ItemUnlockController grants its
        // items this way.
        currInventory.push_back(item);
    }
    if (saveItem) {
        SaveItems();
    }
    // Raised last, so listeners read the new count and, with saveItem, find it already saved.
    OnItemUpdated.Raise();
}

void ItemManager::DeductItem(const std::string& id, int deductAmount, bool saveItem) {
    if (!OwnedItem(id)) {
        return;
    }
    ItemData* owned = GetInventoryItem(id);
    // Negated in 64 bits: the smallest int has no 32-bit negation.
    const std::int64_t left = std::int64_t{owned->quantity} - deductAmount;
    // The clamp matters for a negative deductAmount: 2147483647 minus -1 is 2147483648 in 64 bits
    // and is brought back to 2147483647.
    owned->quantity = static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // With 3 owned, deducting 3 or 5 leaves 0 or -2 and the item leaves the inventory. Its record
    // stays in itemDBCopy with that number until the item is acquired or restored again, so
    // quantity means an owned count only for items in currInventory.
    if (owned->quantity <= 0) {
        std::erase(currInventory, owned);
    }
    if (saveItem) {
        SaveItems();
    }
    OnItemUpdated.Raise();
}

void ItemManager::AddAdProgress(const std::string& id) {
    auto found = std::find_if(adItemProgress.begin(), adItemProgress.end(),
                              [&id](const AdItemProgress& entry) { return entry.itemId == id; });
    if (found != adItemProgress.end()) {
        found->adProgress = math::AddSaturated(found->adProgress, 1);
    } else {
        adItemProgress.push_back({id, 1});
    }
    // Saved after each ad, so a restart between two ads keeps the count.
    SaveItems();
}

int ItemManager::GetAdProgress(std::string_view id) const {
    for (const AdItemProgress& entry : adItemProgress) {
        if (entry.itemId == id) {
            return entry.adProgress;
        }
    }
    return 0;
}

// Returns null without a database as well as for a look that is not found, so callers need a
// single null test.
PlayerSlotData* ItemManager::FindLook(std::string_view id) const {
    if (!modelSlotDB) {
        Log::Error("ItemManager on {0}: ModelSlotDB is missing, so the look {1} cannot be found",
                   GetObject().Path(), id);
        return nullptr;
    }
    return modelSlotDB->GetFile(id);
}

void ItemManager::SetNewPlayerSlot(const std::string& id) {
    PlayerSlotData* look = FindLook(id);
    if (look == nullptr) {
        Log::Error("No slot data of ID: {0}", id);
        return;
    }
    // Matched by slotId, not by the look's own id: a second hat replaces the hat worn, while looks
    // in other slots stay as they are.
    auto sameSlot =
        std::find_if(currSlotsEquipped.begin(), currSlotsEquipped.end(),
                     [look](const PlayerSlotData* equipped) { return equipped->slotId == look->slotId; });
    if (sameSlot != currSlotsEquipped.end()) {
        *sameSlot = look;
    } else {
        currSlotsEquipped.push_back(look);
    }
    // Listeners run before the file is written, so a look they equip in response is part of the
    // save below too.
    OnItemUpdated.Raise();
    SaveItems();
}

// An empty slot is an ordinary answer, so unlike the item look-ups this logs no error.
PlayerSlotData* ItemManager::GetEquippedFromSlot(std::string_view slotId) const {
    for (PlayerSlotData* equipped : currSlotsEquipped) {
        if (equipped->slotId == slotId) {
            return equipped;
        }
    }
    return nullptr;
}

bool ItemManager::EquippedItem(std::string_view id, ItemType type) const {
    if (type != ItemType::AssetSlot) {
        return false;
    }
    return std::any_of(currSlotsEquipped.begin(), currSlotsEquipped.end(),
                       [id](const PlayerSlotData* equipped) { return equipped->id == id; });
}

std::shared_ptr<const Sprite> ItemManager::GetIcon(std::string_view iconId) const {
    if (!iconDB) {
        Log::Error("ItemManager on {0}: IconDB is missing, so the icon {1} cannot be shown",
                   GetObject().Path(), iconId);
        return nullptr;
    }
    // A record without a sprite is treated like a missing one and gets the placeholder. Null comes
    // back only when there is no database, or when "wipIcon" itself is absent or has no sprite.
    if (const IconData* icon = iconDB->GetFile(iconId); icon != nullptr && icon->iconSprite) {
        return icon->iconSprite;
    }
    Log::Error("{0} doesnt exist from ItemIconDB! Returning placeholder!", iconId);
    const IconData* placeholder = iconDB->GetFile("wipIcon");
    return placeholder != nullptr ? placeholder->iconSprite : nullptr;
}

// Appends to currInventory without clearing it, so callers empty the list first. The saved count
// is written into the database record, because that is where owned counts are kept.
void ItemManager::RestoreItems(const SaveInventory& saved) {
    for (const ItemSaveData& entry : saved.savedInventory) {
        // An item the database no longer has is dropped (the look-up has said so).
        if (ItemData* item = GetItemFromDB(entry.id)) {
            item->quantity = entry.quantity;
            currInventory.push_back(item);
        }
    }
}

void ItemManager::LoadInventory() {
    TakeItemDatabase();
    currInventory.clear();
    // Stays empty both when there is no file and when the file cannot be read, so the one test
    // below chooses between restoring and the starting items.
    std::optional<SaveInventory> saved;
    if (SaveManager::HasFile(kInventoryKey)) {
        saved = SaveManager::LoadFile<SaveInventory>(kInventoryKey);
        if (!saved) {
            // Kept for support; the player goes on with the starting items.
            Log::Warning(
                "ItemManager: the saved inventory cannot be read; it is kept aside and the "
                "starting items are given");
            // Has to come before GiveStartingItems, whose save replaces the file under the same
            // key.
            SaveManager::KeepDamaged(kInventoryKey);
        }
    }
    if (saved) {
        // The loaded record becomes saveInventory as a whole, so the next SaveItems merges into
        // what the file held.
        saveInventory = std::move(*saved);
        RestoreItems(saveInventory);
        // Loading runs again when a new player is made in the same run: the list is rebuilt, not
        // added to.
        currSlotsEquipped.clear();
        for (const std::string& lookId : saveInventory.savedEquippedSlots) {
            if (PlayerSlotData* look = FindLook(lookId)) {
                currSlotsEquipped.push_back(look);
            }
        }
        adItemProgress = saveInventory.savedAdProgress;
    } else {
        GiveStartingItems();
    }
    // Restoring writes no file, so the text is refreshed here; after GiveStartingItems this
    // repeats what SaveItems has just set.
    savedInventoryJson = SaveManager::RecordToJson(saveInventory);
}

void ItemManager::LoadInventory(const SaveInventory& inv) {
    TakeItemDatabase();
    currInventory.clear();
    RestoreItems(inv);
    // The text and the file come from `inv` as given, not from the restored list: an entry whose
    // item the database lacks is missing from currInventory but still written.
    savedInventoryJson = SaveManager::RecordToJson(inv);
    // Written over the old file in one step: a crash never leaves the player without one.
    SaveManager::SaveData(inv, kInventoryKey);
}

void ItemManager::GiveStartingItems() {
    TakeItemDatabase();
    currInventory.clear();
    currSlotsEquipped.clear();
    // Emptied so that SaveItems appends the starting items in their own order; entries left over
    // would be updated in their old places.
    saveInventory.savedInventory.clear();
    for (const StartingItemsData& entry : startingItems) {
        ItemData* item = GetItemFromDB(entry.id);
        // An unknown id costs only its own entry; the remaining starting items are still given.
        if (item == nullptr) {
            Log::Error("ItemManager: Cannot give starting item {0}. Does not exist", entry.id);
            continue;
        }
        item->quantity = entry.quantity;
        currInventory.push_back(item);
        // The item's id is tried as a look id as well. Items without a matching look are only
        // added to the inventory.
        if (modelSlotDB && modelSlotDB->HasMatch(entry.id)) {
            currSlotsEquipped.push_back(modelSlotDB->GetFile(entry.id));
        }
    }
    // The save below replaces the old file in one step; it is never deleted first.
    SaveItems();
}

// Touches neither currInventory nor the equipped looks. When the file is absent or unreadable,
// saveInventory stays as it was and the JSON text describes that record.
void ItemManager::MakeInvJson() {
    if (SaveManager::HasFile(kInventoryKey)) {
        if (std::optional<SaveInventory> saved = SaveManager::LoadFile<SaveInventory>(kInventoryKey)) {
            saveInventory = std::move(*saved);
        }
    }
    savedInventoryJson = SaveManager::RecordToJson(saveInventory);
}

// Merges instead of rebuilding, so entries already saved keep their order. With a and b saved and
// b and c owned, b is updated, c is appended and a is erased, which leaves b and c.
void ItemManager::SaveItems() {
    for (const ItemData* item : currInventory) {
        const bool listed =
            std::any_of(saveInventory.savedInventory.begin(), saveInventory.savedInventory.end(),
                        [item](const ItemSaveData& entry) { return entry.id == item->id; });
        if (listed) {
            saveInventory.UpdateItemData(*item);
        } else {
            saveInventory.savedInventory.emplace_back(*item);
        }
    }
    std::erase_if(saveInventory.savedInventory,
                  [this](const ItemSaveData& entry) { return !OwnedItem(entry.id); });
    // Looks have no count to merge, so their list is rebuilt. Only ids are stored; LoadInventory
    // turns them back into looks through FindLook.
    saveInventory.savedEquippedSlots.clear();
    for (const PlayerSlotData* look : currSlotsEquipped) {
        saveInventory.savedEquippedSlots.push_back(look->id);
    }
    saveInventory.savedAdProgress = adItemProgress;
    savedInventoryJson = SaveManager::RecordToJson(saveInventory);
    SaveManager::SaveData(saveInventory, kInventoryKey);
}

void StartingItemsData::Describe(TypeBuilder<StartingItemsData>& type) {
    type.Doc("An item a new player receives.");
    type.Field("id", &StartingItemsData::id).Doc("The item's id in the item database.");
    type.Field("quantity", &StartingItemsData::quantity).Doc("The amount given. Default 0.");
}

void ItemManager::Describe(TypeBuilder<ItemManager>& type) {
    type.Doc("The items, the player's inventory and equipped looks, saved as \"playerInventory\".");
    type.Field("itemDB", &ItemManager::itemDB).Doc("The item definitions (an ItemDatabase data file).");
    type.Field("itemObjDB", &ItemManager::itemObjDB)
        .Doc("Object templates spawned when an item is used, by item id (an ItemObjectDatabase). Optional.");
    type.Field("iconDB", &ItemManager::iconDB).Doc("Item icons by id; \"wipIcon\" is the placeholder.");
    type.Field("modelSlotDB", &ItemManager::modelSlotDB)
        .Doc("Model-slot looks by id (a PlayerSlotDatabase); a look's id is its AssetSlot item's id.");
    type.Field("startingItems", &ItemManager::startingItems)
        .Doc("What a new player receives; an item that is also a look starts equipped.");
    type.ClassEvent("OnItemUpdated", OnItemUpdated);
    type.Operation("AddAdProgress", &ItemManager::AddAdProgress);
    type.Operation("SetNewPlayerSlot", &ItemManager::SetNewPlayerSlot);
    type.Operation("GiveStartingItems", &ItemManager::GiveStartingItems);
}

}  // namespace ck
