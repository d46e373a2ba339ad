#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/platform/AdService.h"

#include <vector>

namespace ck {

class Button;
class Image;
class ItemData;
class SceneObject;
class Text;

/// The unlock popup "ItemUnlockPopup": applies the points earned (or one step), shows the target's
/// progress and lets the player take the item once its points are reached (for a rewarded ad of
/// this popup's own asking, or for the item's price) or skip it.
///
/// Without a target, or with a target that requires no points, the popup logs an error naming its
/// object; with no target both buttons stay hidden.
class ItemUnlockController : public Component {
public:
    // Designer fields: documented in Describe (ItemUnlockController.cpp).
    bool useStoredProgress = false;
    Ref<Text> itemNameText;
    Ref<Text> itemProgressText;
    Ref<Image> itemImage;
    std::vector<Ref<Image>> itemSilhouettes;
    Ref<SceneObject> unlockBtn;
    Ref<SceneObject> adButton;
    Ref<Button> skipItemBtn;
    float progressBarFillTime = 1;
    float timeToSkipShow = 3;
    Ref<SceneObject> noCurrencyDisplay;
    ActionList<> onFinishedTransactions;
    Ref<ItemUnlockManager> unlockManager;
    Ref<ItemManager> itemManager;
    /// The target's item (one of the item manager's records); null without a target.
    ItemData* itemToUnlock = nullptr;

    /// Grants the target (a look is equipped with `autoEquip`), moves on to the next one and runs
    /// onFinishedTransactions.
    void UnlockItem(bool autoEquip);
    /// Pays the item's price and unlocks it; short of the currency, shows noCurrencyDisplay. Before
    /// the points are reached only onFinishedTransactions runs.
    void BuyUnlock();
    /// Moves on to the next target without granting this one; runs onFinishedTransactions.
    void SkipItem();
    /// Asks for a rewarded ad that unlocks the item when it finishes.
    void UnlockViaAd();

    static void Describe(TypeBuilder<ItemUnlockController>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdFinish(AdResult result, ObjectId requester);
    Routine ShowSkipCR();
    // Whether the target's points are reached (always, for one that needs none).
    bool IsComplete() const;

    ScopedConnection m_adFinished;  // while enabled
};

}  // namespace ck
