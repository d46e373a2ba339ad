#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/economy/SaveInventory.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class IconDatabase;
class ItemData;
class ItemDatabase;
class ItemObjectDatabase;
class PlayerSlotData;
class PlayerSlotDatabase;
class Sprite;

/// An item and the amount a new player receives of it.
struct StartingItemsData {
    // Designer fields: documented in Describe (ItemManager.cpp).
    std::string id;
    int quantity = 0;

    static void Describe(TypeBuilder<StartingItemsData>& type);
};

/// Every item the designer defined, what the player owns and how many of each, which model-slot looks
/// are equipped, and the rewarded ads watched towards ad-priced items. All of it is kept in the save
/// file "playerInventory" and every change is announced through OnItemUpdated.
///
/// The inventory holds the item database's own records: while an item is owned, its record's
/// `quantity` is the owned count, and acquiring an item not owned writes the acquired amount into it.
///
/// The working list is taken from `itemDB` when the manager starts, or earlier when the save
/// manager hands the player over first (start-up runs in the game manager's first activation, which
/// may come before this manager's), so loading always finds the items.
class ItemManager : public BaseManager<ItemManager> {
public:
    /// The save-file key of the inventory.
    static constexpr std::string_view kInventoryKey = "playerInventory";

    // Designer fields: documented in Describe (ItemManager.cpp).
    std::shared_ptr<ItemDatabase> itemDB;
    std::shared_ptr<ItemObjectDatabase> itemObjDB;
    std::shared_ptr<IconDatabase> iconDB;
    std::shared_ptr<PlayerSlotDatabase> modelSlotDB;
    /// The working list of definitions: the records of `itemDB` themselves, in database order until
    /// the store sorts it.
    std::vector<ItemData*> itemDBCopy;
    std::vector<StartingItemsData> startingItems;
    /// The owned items, in the order acquired or loaded.
    std::vector<ItemData*> currInventory;
    /// The equipped looks, one per slot id when filled through SetNewPlayerSlot.
    std::vector<PlayerSlotData*> currSlotsEquipped;
    std::vector<AdItemProgress> adItemProgress;
    /// The JSON text of the last inventory record written or read.
    std::string savedInventoryJson;
    /// "All", then every distinct item category in database order.
    std::vector<std::string> categories{"All"};
    SaveInventory saveInventory;

    /// Raised after every change of the inventory, the equipped looks or a grant attempt.
    static inline ManagerEvent<> OnItemUpdated{"ItemManager.OnItemUpdated"};

    const std::shared_ptr<ItemObjectDatabase>& ItemObjDB() const { return itemObjDB; }
    const std::shared_ptr<PlayerSlotDatabase>& ModelSlotDB() const { return modelSlotDB; }
    const std::vector<ItemData*>& ItemDB() const { return itemDBCopy; }
    std::vector<ItemData*>& ItemDB() { return itemDBCopy; }
    const std::vector<ItemData*>& CurrInventory() const { return currInventory; }
    const std::string& SavedInventoryJson() const { return savedInventoryJson; }
    const std::vector<std::string>& Categories() const { return categories; }

    /// Whether the player owns an item of that id.
    bool OwnedItem(std::string_view id) const;
    /// The owned record; null with the error "{0} doesnt exit from currInventory!".
    ItemData* GetInventoryItem(std::string_view id) const;
    /// The definition; null with the error "{0} doesnt exist from itemDBCopy!".
    ItemData* GetItemFromDB(std::string_view id) const;
    /// Grants `addAmount`: added to an owned count, or the item is acquired with that count (when the
    /// database has it). Saves when `saveItem`; raises OnItemUpdated even when nothing was added.
    void AddItem(const std::string& id, int addAmount, bool saveItem);
    /// Uses up `deductAmount` of an owned item, which is dropped at 0 or below. Saves when
    /// `saveItem` and raises OnItemUpdated; an item not owned changes nothing and raises nothing.
    void DeductItem(const std::string& id, int deductAmount, bool saveItem);
    /// Counts one rewarded ad watched for the item and saves. Raises nothing.
    void AddAdProgress(const std::string& id);
    /// Rewarded ads counted for the item; 0 without any.
    int GetAdProgress(std::string_view id) const;
    /// Equips the look `id` in its slot, in the place of the look equipped there (or appended); raises
    /// OnItemUpdated and saves. A look the database does not have is the error "No slot data of ID:
    /// {0}".
    void SetNewPlayerSlot(const std::string& id);
    /// The look equipped in `slotId`; null when none is.
    PlayerSlotData* GetEquippedFromSlot(std::string_view slotId) const;
    /// Whether the look of record id `id` is equipped; always false for a `type` other than AssetSlot.
    bool EquippedItem(std::string_view id, ItemType type) const;
    /// The icon `iconId`; otherwise the placeholder "wipIcon" with the error "{0} doesnt exist from
    /// ItemIconDB! Returning placeholder!".
    std::shared_ptr<const Sprite> GetIcon(std::string_view iconId) const;
    /// Restores the inventory from "playerInventory", or gives the starting items when there is no
    /// such file (or only an unreadable one, which is kept aside first).
    void LoadInventory();
    /// Replaces the owned items by those of `inv` and writes `inv` as the inventory file. Equipped
    /// looks, ad progress and `saveInventory` are left as they are.
    void LoadInventory(const SaveInventory& inv);
    /// Resets the inventory to the starting items (with their looks equipped) and saves it.
    void GiveStartingItems();
    /// Reads the inventory file (when there is one) into `saveInventory`; sets savedInventoryJson.
    void MakeInvJson();

    static void Describe(TypeBuilder<ItemManager>& type);

protected:
    void OnStart() override;

private:
    // Takes the working list and the categories from `itemDB`, once.
    void TakeItemDatabase();
    // The owned records of `saved`'s entries, with the saved counts.
    void RestoreItems(const SaveInventory& saved);
    void SaveItems();
    PlayerSlotData* FindLook(std::string_view id) const;

    bool m_tookItemDatabase = false;
};

}  // namespace ck
