/*
 * Walks the player through the records of unlockDB one target at a time. OnStart has to run first:
 * it restores or creates the target, and RecordAt turns the index into the cached currItemToUnlock
 * pointer. Points go straight onto the target or into a pool that ApplyStoredProgress moves over,
 * and CanUnlockItem compares the result with the requirement. UpdateCurrUnlockable ends a step: it
 * moves the index, clears the progress, sets the new-item flag and saves.
 */
#include "casualkit/economy/ItemUnlockManager.h"

#include "casualkit/core/SaveManager.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/ItemUnlockableData.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/economy/ItemUnlockSaveData.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"

#include <algorithm>

namespace ck {

void ItemUnlockManager::OnStart() {
    BaseManager<ItemUnlockManager>::OnStart();
    if (!unlockDB) {
        Log::Error("ItemUnlockManager on {0}: there is no unlockDB, so nothing unlocks", GetObject().Path());
    } else if (unlockDB->data.empty()) {
        Log::Error("ItemUnlockManager on {0}: unlockDB has no records, so nothing unlocks",
                   GetObject().Path());
    }
    std::optional<ItemUnlockSaveData> saved;
    if (SaveManager::HasFile(kProgressKey)) {
        saved = SaveManager::LoadFile<ItemUnlockSaveData>(kProgressKey);
    }
    // A saved index of 0 is treated like no save, because targets start at 1. An index past the
    // list's end gives a null target.
    if (saved && saved->unlockIndex > 0) {
        currUnlockIndex = saved->unlockIndex;
        currUnlockProgress = saved->unlockProgress;
        currItemToUnlock = RecordAt(currUnlockIndex);
    } else {
        // From 0, UpdateCurrUnlockable steps to index 1, which is why record 0 counts as unlocked.
        currUnlockIndex = 0;
        UpdateCurrUnlockable();
    }
    // The setter also raises OnUpdatedNewUnlock, so listeners get the stored state at startup.
    // Without saved progress it is false, since UpdateCurrUnlockable has just stored 0.
    SetHasNewUnlockable(GetEngine().Settings().GetInt(kNewUnlockKey, 0) == 1);
}

int ItemUnlockManager::ListCount() const {
    return unlockDB ? unlockDB->ListCount() : 0;
}

ItemUnlockableData* ItemUnlockManager::RecordAt(int index) const {
    if (index < 0 || index >= ListCount()) {
        return nullptr;
    }
    return &unlockDB->data[static_cast<std::size_t>(index)];
}

int ItemUnlockManager::CurrUnlockRequired() const {
    return currItemToUnlock != nullptr ? currItemToUnlock->pointsRequired : 0;
}

void ItemUnlockManager::AddProgress(bool isStoredProgress) {
    if (currItemToUnlock != nullptr) {
        AddProgress(currItemToUnlock->pointGain, isStoredProgress);
    }
}

void ItemUnlockManager::AddProgress(int delta, bool isStoredProgress) {
    // Both tests count: before OnStart, index 0 can lie inside the list while the target pointer
    // is still null.
    if (!HasUnlockableToProgress() || currItemToUnlock == nullptr) {
        return;
    }
    (isStoredProgress ? storedProgress : currUnlockProgress) += delta;
}

// Emptying the pool keeps a second call from counting it twice: 3 points plus 4 stored give 7,
// then stay 7. Nothing is saved here; the caller must use SaveUnlockData for the points to outlast
// a restart.
void ItemUnlockManager::ApplyStoredProgress() {
    currUnlockProgress += storedProgress;
    storedProgress = 0;
}

bool ItemUnlockManager::HasUnlockableToProgress() const {
    return currUnlockIndex < ListCount();
}

bool ItemUnlockManager::CanUnlockItem() const {
    return currItemToUnlock != nullptr && currUnlockProgress >= currItemToUnlock->pointsRequired;
}

void ItemUnlockManager::UpdateCurrUnlockable() {
    // The index stops at the list's length, which means every record is through: with 3 records,
    // repeated calls give 1, 2, 3, 3. The inner max makes it 1 for an empty list too.
    currUnlockIndex = std::min(currUnlockIndex + 1, std::max(ListCount(), 1));
    // Surplus points are dropped: 12 of 10 still starts the next target at 0. The stored pool is
    // kept.
    currUnlockProgress = 0;
    // The step from 0 to 1 only sets up the first target, so it announces nothing new.
    SetHasNewUnlockable(currUnlockIndex > 1);
    currItemToUnlock = RecordAt(currUnlockIndex);
    // Saved past the last record too: otherwise a restart would offer the last item once more.
    SaveUnlockData();
}

ItemData* ItemUnlockManager::GetCurrItemData() const {
    ItemManager* items = ItemManager::Instance();
    if (currItemToUnlock == nullptr || items == nullptr) {
        return nullptr;
    }
    return items->GetItemFromDB(currItemToUnlock->id);
}

std::shared_ptr<const Sprite> ItemUnlockManager::GetCurrItemIcon() const {
    const ItemData* item = GetCurrItemData();
    const ItemManager* items = ItemManager::Instance();
    return item != nullptr && items != nullptr ? items->GetIcon(item->iconId) : nullptr;
}

ItemUnlockableData* ItemUnlockManager::GetUnlockData(std::string_view id) const {
    if (!unlockDB) {
        return nullptr;
    }
    const auto found = std::find_if(unlockDB->data.begin(), unlockDB->data.end(),
                                    [id](const ItemUnlockableData& record) { return record.id == id; });
    return found != unlockDB->data.end() ? &*found : nullptr;
}

int ItemUnlockManager::GetItemRequirements(std::string_view id) const {
    if (const ItemUnlockableData* record = GetUnlockData(id)) {
        return record->pointsRequired;
    }
    Log::Error("Cannot find {0}", id);
    return -1;
}

bool ItemUnlockManager::IsItemUnlocked(std::string_view id) const {
    const ItemUnlockableData* record = GetUnlockData(id);
    if (record == nullptr) {
        return true;
    }
    // Subtracting the array's start gives the record's index: with the target at index 2, records
    // 0 and 1 are unlocked and record 2 is not.
    return record - unlockDB->data.data() < currUnlockIndex;
}

void ItemUnlockManager::SaveUnlockData() const {
    SaveManager::SaveData(ItemUnlockSaveData(currUnlockIndex, currUnlockProgress), kProgressKey);
}

void ItemUnlockManager::SetHasNewUnlockable(bool newHasUnlockable) {
    // Field and setting are written before the event, so handlers read the new value. It is raised
    // even without a change.
    hasNewUnlockable = newHasUnlockable;
    GetEngine().Settings().SetInt(kNewUnlockKey, newHasUnlockable ? 1 : 0);
    OnUpdatedNewUnlock.Raise(newHasUnlockable);
}

void ItemUnlockManager::Describe(TypeBuilder<ItemUnlockManager>& type) {
    type.Doc("Items earned by play, one after the other in the order of unlockDB.");
    type.Field("unlockDB", &ItemUnlockManager::unlockDB)
        .Doc(
            "The unlock order (ItemUnlockDatabase); each record's id is an item's. Index 0 counts as "
            "unlocked.");
    type.Field("lockFromStore", &ItemUnlockManager::lockFromStore).Doc("Read by nothing in the game.");
    type.ClassEvent("OnUpdatedNewUnlock", OnUpdatedNewUnlock);
    type.Field("currUnlockIndex", &ItemUnlockManager::currUnlockIndex).Doc("Index of the target.");
    type.Field("currUnlockProgress", &ItemUnlockManager::currUnlockProgress).Doc("Points for the target.");
    type.Field("storedProgress", &ItemUnlockManager::storedProgress)
        .Doc("Points earned in play and not yet applied; not saved.");
    type.Field("hasNewUnlockable", &ItemUnlockManager::hasNewUnlockable)
        .Doc("A new item became available (the settings store's \"unlockState\").");
    // The cast picks the overload that takes only a bool; the bare name would be ambiguous.
    type.Operation("AddProgress",
                   static_cast<void (ItemUnlockManager::*)(bool)>(&ItemUnlockManager::AddProgress));
    type.Operation("ApplyStoredProgress", &ItemUnlockManager::ApplyStoredProgress);
    type.Operation("UpdateCurrUnlockable", &ItemUnlockManager::UpdateCurrUnlockable);
    type.Operation("SetHasNewUnlockable", &ItemUnlockManager::SetHasNewUnlockable);
}

}  // namespace ck
