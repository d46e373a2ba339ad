#pragma once

#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/platform/AdService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Image;
class ItemData;
class SceneObject;
class Sprite;
class Text;
class Transform;

/// The store screen: a tile for every priced item (filtered by category), a tile for every item paid
/// for with rewarded-ad views, a confirmation panel for the selected item, a random buy whose coin
/// price climbs with every use, and a fixed coin reward for a rewarded ad.
///
/// Tiles are made once from their templates and reused on every refill; tiles beyond the items of a
/// refill stay inactive and keep their old item. The random-buy price index is kept in the save file
/// "purchaseProg" and always points into `randomUnlockCosts` (a list shortened by the designer makes
/// the last price repeat); without any price the random buy is hidden.
///
/// The coin reward is paid for a finished rewarded ad this store asked for (FreeMoneyAd), once per
/// ad; ads others asked for pay nothing here.
class StoreController : public Component {
public:
    /// The save-file key of the random-buy price index.
    static constexpr std::string_view kPurchaseProgressKey = "purchaseProg";

    // Designer fields: documented in Describe (StoreController.cpp).
    TemplateRef storeItemTemplate;
    Ref<Transform> storeItemArea;
    Ref<SceneObject> randomBuy;
    std::vector<Ref<StoreItemController>> activeStoreItems;
    TemplateRef adItemTemplate;
    Ref<Transform> aditemArea;
    std::vector<Ref<AdItemController>> activeAdItems;
    Ref<SceneObject> confirmDisplay;
    Ref<Image> confirmImage;
    Ref<Image> confirmCostImage;
    Ref<Image> previewImage;
    Ref<Text> confirmNameText;
    Ref<Text> confirmCostText;
    Ref<Text> confirmDescText;
    Ref<SceneObject> notEnoughDisplay;
    Ref<Image> notEnoughIcon;
    Ref<Text> notEnoughText;
    Ref<Text> buyText;
    Ref<Text> randomCostText;
    std::vector<int> randomUnlockCosts;
    int adMoneyReward = 100;
    Ref<Text> adMoneyText;
    Ref<CurrencyManager> currencyManager;
    Ref<ItemManager> itemManager;
    /// The item on the confirmation panel (one of the item manager's records); null before any.
    ItemData* selectedItem = nullptr;
    int unlockCostIndex = 0;
    bool adRequested = false;

    /// Raised with the id of every newly selected item.
    Event<std::string> OnSelectChanged{"StoreController.OnSelectChanged"};

    /// Refills the priced tiles with the store items of `category` ("All": every category), reads
    /// the random-buy price again, then refills the ad tiles.
    void SpawnStoreItems(const std::string& category);
    /// Refills the ad tiles with every item that costs rewarded-ad views.
    void SpawnAdItems();
    /// Selects `data` and, when the player does not own it, opens the confirmation panel on it.
    void SetSelectedItem(ItemData& data);
    /// Buys the selected item: paid for, or granted free with `ignoreCost`.
    void BuyItem(bool ignoreCost);
    /// Pays the current random-buy price in coins and selects a random item not owned.
    void RandomBuy();
    /// Whether some priced tile (active or not) holds an item the player does not own.
    bool HasBuyableAvailable() const;
    /// Asks for a rewarded ad that pays adMoneyReward coins when it finishes.
    void FreeMoneyAd();
    /// The currency manager's icon of `type`.
    std::shared_ptr<const Sprite> GetCurrencyIcon(CurrencyType type) const;

    static void Describe(TypeBuilder<StoreController>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdDone(AdResult result, ObjectId requester);
    void Purchase(ItemData& item, bool pay);
    void ShowNotEnough(const ItemData& item);
    // The price index from "purchaseProg", clamped into the list, and the price shown.
    void ReadCostIndex();
    void ShowRandomCost();
    void UpdateRandomBuy();
    // The working item manager (the field, else the instance); null with none.
    ItemManager* Items() const;
    CurrencyManager* Currency() const;

    ScopedConnection m_adFinished;  // while enabled
};

}  // namespace ck
