#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string_view>

namespace ck {

class ItemData;
class Sprite;

/// Items earned by play: the records of `unlockDB`, in order, are unlocked one after the other.
/// Gameplay adds points towards the current target (into a stored pool during a game, applied when
/// the unlock popup opens); once the target's `pointsRequired` are reached the popup lets the player
/// take it or skip it, and the next record becomes the target. The record at index 0 counts as
/// unlocked from the start.
///
/// The target index and its progress are saved as "itemProgress" whenever the target changes and
/// when the popup applies points; once every record is through, the index past the last is saved
/// too, so a restart offers nothing again. The stored pool is not saved. Whether a new item became
/// available (HasNewUnlockable) is kept in the settings store under "unlockState".
class ItemUnlockManager : public BaseManager<ItemUnlockManager> {
public:
    static constexpr std::string_view kProgressKey = "itemProgress";
    static constexpr std::string_view kNewUnlockKey = "unlockState";

    // Designer fields: documented in Describe (ItemUnlockManager.cpp).
    std::shared_ptr<ItemUnlockDatabase> unlockDB;
    bool lockFromStore = false;
    /// The target; null once every record is through.
    ItemUnlockableData* currItemToUnlock = nullptr;
    int currUnlockIndex = 0;
    int currUnlockProgress = 0;
    int storedProgress = 0;
    bool hasNewUnlockable = false;

    /// Raised with the new value of hasNewUnlockable.
    static inline ManagerEvent<bool> OnUpdatedNewUnlock{"ItemUnlockManager.OnUpdatedNewUnlock"};

    bool LockFromStore() const { return lockFromStore; }
    const ItemUnlockableData* CurrItemToUnlock() const { return currItemToUnlock; }
    int CurrUnlockIndex() const { return currUnlockIndex; }
    int CurrUnlockProgress() const { return currUnlockProgress; }
    bool HasNewUnlockable() const { return hasNewUnlockable; }
    /// The target's pointsRequired; 0 without a target.
    int CurrUnlockRequired() const;

    /// One step of the target's pointGain, into the stored pool when `isStoredProgress`, else
    /// straight onto the target's progress. Nothing without a target.
    void AddProgress(bool isStoredProgress);
    /// The same with `delta` points.
    void AddProgress(int delta, bool isStoredProgress);
    /// Moves the stored pool onto the target's progress.
    void ApplyStoredProgress();
    /// Whether some record is still to be unlocked.
    bool HasUnlockableToProgress() const;
    /// Whether the stored pool holds points.
    bool HasProgress() const { return storedProgress > 0; }
    /// Whether the target's points are reached; false without a target.
    bool CanUnlockItem() const;
    /// Moves on to the next record with no progress, and saves.
    void UpdateCurrUnlockable();
    /// The item manager's record of the target; null without a target or item manager.
    ItemData* GetCurrItemData() const;
    /// The target item's icon; null without one.
    std::shared_ptr<const Sprite> GetCurrItemIcon() const;
    /// The unlock record of that id; null when there is none.
    ItemUnlockableData* GetUnlockData(std::string_view id) const;
    /// That record's pointsRequired; -1 with the error "Cannot find <id>" when there is none.
    int GetItemRequirements(std::string_view id) const;
    /// True for an id without an unlock record; otherwise whether its record comes before the target.
    bool IsItemUnlocked(std::string_view id) const;
    /// Writes the target index and progress as "itemProgress".
    void SaveUnlockData() const;
    /// Sets hasNewUnlockable, stores it under "unlockState" (1 or 0) and raises OnUpdatedNewUnlock.
    void SetHasNewUnlockable(bool newHasUnlockable);

    static void Describe(TypeBuilder<ItemUnlockManager>& type);

protected:
    void OnStart() override;

private:
    int ListCount() const;
    ItemUnlockableData* RecordAt(int index) const;
};

}  // namespace ck
