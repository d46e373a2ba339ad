/*
 * Takes a store screen through listing, selecting, buying, the random buy and rewards from
 * simulated ads. The fixture prepares the tile templates, and OpenStore wires a new
 * StoreController to its own panels and texts and runs the frame in which it starts. The tests
 * then call the controller or its tiles directly and read balances, owned items, panels and texts.
 * Whatever the boot or the store's start reads must be set before OpenStore, and the result of an
 * ad is checked only after Answer has run a frame.
 */
#include "casualkit/core/SaveManager.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/economy/AdItemController.h"
#include "casualkit/economy/StoreCategoryController.h"
#include "casualkit/economy/StoreController.h"
#include "casualkit/economy/StoreItemController.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdFormat.h"
#include "economy/StoreFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ck {
namespace {

// A store screen with priced and ad tiles, the panels and the random buy, over the fixture's catalogue.
class StoreTest : public test::EconomyAdTest {
protected:
    // The store makes its tiles from these two templates, so each has its controller on the root,
    // already linked to the child objects it needs.
    StoreTest() {
        library = &TemplateLibrary::Install(*engine, registry);
        tileTemplate = library->Create("Tile");
        StoreItemController& tile = tileTemplate->Root()->AddComponent<StoreItemController>();
        tile.lockState = &library->AddChild(*tileTemplate->Root(), "Lock");
        adTemplate = library->Create("AdTile");
        AdItemController& adTile = adTemplate->Root()->AddComponent<AdItemController>();
        adTile.lockedState = &library->AddChild(*adTemplate->Root(), "Lock");
        adTile.adReq = &library->AddChild(*adTemplate->Root(), "Req").AddComponent<Text>();
    }

    // Boots, then opens a store with `costs` as its random-buy prices; the store starts in the next frame.
    StoreController& OpenStore(std::vector<int> costs = {100, 250, 500}) {
        // Boots once per test. A second store opened after CloseStore therefore meets the same
        // managers and the same saved data, which is what the restart check relies on.
        if (!booted) {
            Boot();
            booted = true;
        }
        SceneObject& screen = engine->CreateObject("Store");
        StoreController& shop = screen.AddComponent<StoreController>();
        shop.storeItemTemplate = tileTemplate;
        shop.storeItemArea = &engine->CreateObject("Tiles").GetTransform();
        shop.adItemTemplate = adTemplate;
        shop.aditemArea = &engine->CreateObject("AdTiles").GetTransform();
        shop.randomBuy = &engine->CreateObject("RandomBuy");
        shop.confirmDisplay = &engine->CreateObject("Confirm");
        shop.notEnoughDisplay = &engine->CreateObject("NotEnough");
        // Hidden here, while the confirm panel is left showing: the store itself is expected to
        // hide that one when it starts.
        shop.notEnoughDisplay->SetActive(false);
        shop.notEnoughText = &engine->CreateObject("NotEnoughText").AddComponent<Text>();
        shop.buyText = &engine->CreateObject("BuyText").AddComponent<Text>();
        shop.randomCostText = &engine->CreateObject("RandomCost").AddComponent<Text>();
        shop.adMoneyText = &engine->CreateObject("AdMoney").AddComponent<Text>();
        // The prices must be in place before the next frame, in which the store checks the list
        // and writes the first price.
        shop.randomUnlockCosts = std::move(costs);
        engine->RunFrames(1);
        return shop;
    }
    // The shop reference is dead after this call; a test that goes on needs the one from a new
    // OpenStore.
    void CloseStore(StoreController& shop) {
        engine->Destroy(shop.GetObject());
        engine->RunFrames(1);
    }
    // The ids of the active priced tiles, in order ("hat shield").
    static std::string Shown(const StoreController& shop) {
        std::string ids;
        // The list keeps inactive tiles for reuse, so its size is not the number shown. The Ref is
        // tested first because its tile may be gone.
        for (const Ref<StoreItemController>& tile : shop.activeStoreItems) {
            if (tile.Get() != nullptr && tile->GetObject().ActiveSelf()) {
                ids += (ids.empty() ? "" : " ") + tile->itemData->id;
            }
        }
        return ids;
    }
    static std::string AdShown(const StoreController& shop) {
        std::string ids;
        for (const Ref<AdItemController>& tile : shop.activeAdItems) {
            if (tile.Get() != nullptr && tile->GetObject().ActiveSelf()) {
                ids += (ids.empty() ? "" : " ") + tile->data->id;
            }
        }
        return ids;
    }
    // The id must be in the catalogue, since the pointer is dereferenced unchecked. The result
    // refers to the database entry itself, so its address can be compared with selectedItem.
    ItemData& Item(const std::string& id) { return *items->GetItemFromDB(id); }

    TemplateLibrary* library = nullptr;
    std::shared_ptr<ObjectTemplate> tileTemplate;
    std::shared_ptr<ObjectTemplate> adTemplate;
    bool booted = false;
};

TEST_F(StoreTest, PricedTilesSkipGameAndAdItemsAndFollowTheCategory) {
    LogCapture log;
    StoreController& shop = OpenStore();
    // The costs are 5, 30, 50 and 120. The magnet is left out as a game item although it has a
    // price of 10 coins.
    EXPECT_EQ(Shown(shop), "crown shield hat cape");  // by cost; the premium crown costs 5
    EXPECT_EQ(AdShown(shop), "halo");                 // any type, with views as its price
    EXPECT_EQ(shop.adMoneyText->GetText(), "+100");
    EXPECT_EQ(shop.randomCostText->GetText(), "100");
    EXPECT_TRUE(shop.randomBuy->ActiveSelf());
    EXPECT_FALSE(shop.confirmDisplay->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    StoreCategoryController& button =
        engine->CreateObject("PowerUps").AddComponent<StoreCategoryController>();
    button.Initialize("PowerUps", shop);
    button.ShowCategory();
    EXPECT_EQ(Shown(shop), "shield");
    EXPECT_EQ(shop.activeStoreItems.size(), 4u);  // reused, the others inactive with their old items
    // The shield is the only tile showing, so once it is owned a true answer can come only from
    // the hidden crown, hat and cape.
    items->AddItem("shield", 1, true);
    EXPECT_TRUE(shop.HasBuyableAvailable());  // the inactive tiles still count
}

// Buying the selected item, from 50 coins and 3 premium.
struct BuyCase {
    const char* name;
    const char* item;
    bool ignoreCost;
    bool owned;             // afterwards
    int coins;              // afterwards
    const char* equipped;   // in the slot "player" afterwards, or empty
    const char* notEnough;  // the not-enough line, or empty when the panel stays hidden
};

// StoreTest already brings in the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class StoreBuy : public StoreTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuy, PaysGrantsAndEquips) {
    const BuyCase& c = GetParam();
    // Set before OpenStore, whose boot gives out the starting balance. With 3 premium the crown at
    // 5 stays out of reach.
    currency->startingPremium = 3;
    StoreController& shop = OpenStore();
    SetCoins(50);
    shop.SetSelectedItem(Item(c.item));
    EXPECT_TRUE(shop.confirmDisplay->ActiveSelf());
    shop.BuyItem(c.ignoreCost);
    EXPECT_EQ(items->OwnedItem(c.item), c.owned);
    EXPECT_EQ(Coins(), c.coins);
    const PlayerSlotData* look = items->GetEquippedFromSlot("player");
    // The conditional yields a std::string, so the ids are compared as text and not by address.
    // Null means that nothing is equipped in the slot.
    EXPECT_EQ(look != nullptr ? look->id : "", c.equipped);
    // A purchase closes the confirm panel, and a refused one leaves it open.
    EXPECT_EQ(shop.confirmDisplay->ActiveSelf(), !c.owned);
    EXPECT_EQ(shop.notEnoughDisplay->ActiveSelf(), *c.notEnough != '\0');
    EXPECT_EQ(shop.notEnoughText->GetText(), c.notEnough);
}

// The hat costs 50, so a balance equal to the price is enough and leaves 0. The shield leaves 50 -
// 30 = 20 and equips nothing, as it is no look. The cape at 120 is refused and the 50 coins stay,
// but with ignoreCost it is granted and equipped, again with the 50 coins untouched.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreBuy,
    ::testing::Values(BuyCase{"ALookForAllTheCoins", "hat", false, true, 0, "hat", ""},
                      BuyCase{"AConsumable", "shield", false, true, 20, "", ""},
                      BuyCase{"ShortOfCoins", "cape", false, false, 50, "", "Not enough Coins"},
                      BuyCase{"ShortOfPremium", "crown", false, false, 50, "", "Not enough Gems"},
                      BuyCase{"FreeWhateverTheBalance", "cape", true, true, 50, "cape", ""}),
    test::CaseName());

TEST_F(StoreTest, AnOwnedItemIsNotSoldTwice) {
    StoreController& shop = OpenStore();
    SetCoins(200);
    shop.SetSelectedItem(Item("shield"));
    shop.BuyItem(false);
    shop.SetSelectedItem(Item("shield"));
    EXPECT_FALSE(shop.confirmDisplay->ActiveSelf());  // owned: selected, no panel
    shop.BuyItem(false);
    EXPECT_EQ(shop.buyText->GetText(), "Already owned The shield");
    // 200 - 30 = 170: only the first purchase was charged.
    EXPECT_EQ(Coins(), 170);
}

// The random buy's prices over several uses and a restart of the store: the saved price index
// ("purchaseProg", -1: no file) is always kept inside the price list.
struct RandomCase {
    const char* name;
    std::vector<int> costs;
    int savedIndex;
    int buys;
    std::vector<int> charged;
    const char* priceAfterRestart;
};

class StoreRandomBuy : public StoreTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(StoreRandomBuy, ChargesTheClimbingPrice) {
    const RandomCase& c = GetParam();
    // Boots here and not in OpenStore, so that the price index can be saved after the boot but
    // before the store starts and loads it. The flag keeps OpenStore from booting again.
    Boot();
    booted = true;
    if (c.savedIndex >= 0) {
        SaveManager::SaveData(static_cast<std::int32_t>(c.savedIndex), "purchaseProg");
    }
    StoreController& shop = OpenStore(c.costs);
    // Enough for the dearest case, 100 + 250 + 500 + 500 = 1350, so no use is refused for lack of
    // coins.
    SetCoins(5000);
    std::vector<int> charged;
    // The selected item is never bought, so the items to draw from do not run out between uses.
    for (int i = 0; i < c.buys; ++i) {
        const int before = Coins();
        shop.RandomBuy();
        charged.push_back(before - Coins());
        EXPECT_TRUE(shop.confirmDisplay->ActiveSelf());
        // Stops the test here on null, because the next line dereferences the item.
        ASSERT_NE(shop.selectedItem, nullptr);
        EXPECT_FALSE(items->OwnedItem(shop.selectedItem->id));  // selected, not granted
    }
    EXPECT_EQ(charged, c.charged);
    CloseStore(shop);
    StoreController& again = OpenStore(c.costs);
    // The new store has no state from the old one, so its first price shows what was saved.
    EXPECT_EQ(again.randomCostText->GetText(), c.priceAfterRestart);
}

// With {100, 250, 500} the index climbs 0, 1, 2 and then stays at 2, so the fourth use costs 500
// again and a restart shows 500. A saved index of 7 in a list of two is brought down to 1, so both
// uses cost 250.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreRandomBuy,
    ::testing::Values(RandomCase{"TheLastPriceRepeats", {100, 250, 500}, -1, 4, {100, 250, 500, 500}, "500"},
                      RandomCase{"ASavedIndexPastAShortenedList", {100, 250}, 7, 2, {250, 250}, "250"},
                      RandomCase{"ANegativeSavedIndex", {100, 250}, -5, 0, {}, "100"},
                      RandomCase{"ASinglePrice", {80}, -1, 2, {80, 80}, "80"}),
    test::CaseName());

TEST_F(StoreTest, WithoutPricesTheRandomBuyIsHiddenAndDoesNothing) {
    // Capturing starts before the store opens, because the first error is logged while it starts.
    LogCapture log;
    StoreController& shop = OpenStore({});
    EXPECT_FALSE(shop.randomBuy->ActiveSelf());
    EXPECT_EQ(shop.randomCostText->GetText(), "");
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "StoreController on Store: randomUnlockCosts is empty, so the random buy is hidden"));
    // With coins at hand, an unchanged balance shows that the missing prices stop the buy and not
    // a lack of money.
    SetCoins(500);
    shop.RandomBuy();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(shop.selectedItem, nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "StoreController on Store: randomUnlockCosts is empty, so there is no random buy"));
}

TEST_F(StoreTest, WithoutItemsTheStoreStaysEmpty) {
    items->itemDB->data.clear();
    LogCapture log;
    StoreController& shop = OpenStore();
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "StoreController on Store: the item manager has no items, so the store stays empty"));
    EXPECT_TRUE(shop.activeStoreItems.empty());
    EXPECT_TRUE(shop.activeAdItems.empty());
    // The default prices are set here, yet the button is hidden because there is no item to draw.
    EXPECT_FALSE(shop.randomBuy->ActiveSelf());
    shop.RandomBuy();
    shop.BuyItem(false);  // nothing selected: logged, nothing bought
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "StoreController on Store: BuyItem without a selected item or the managers"));
}

TEST_F(StoreTest, TheRandomBuyNeedsTheCoinsAndAnItemNotOwned) {
    StoreController& shop = OpenStore({100});
    // One coin short of the price of 100.
    SetCoins(99);
    shop.RandomBuy();
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(shop.selectedItem, nullptr);
    SetCoins(1000);
    // These are all the priced tiles. The magnet and halo are still not owned, but the random buy
    // does not offer them, so nothing is selected or charged.
    for (const char* id : {"hat", "cape", "shield", "crown"}) {
        items->AddItem(id, 1, true);
    }
    shop.RandomBuy();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(shop.selectedItem, nullptr);
}

// The store's coin ad pays adMoneyReward for a finished ad of its own asking, once per ad.
TEST_F(StoreTest, TheCoinAdPaysOnlyForItsOwnFinishedAd) {
    StoreController& shop = OpenStore();
    SetCoins(0);
    // Sets the outcome of the next ad only; the later ones finish, as the simulator does by
    // default.
    Simulator().QueueResult(AdResult::Skipped);
    shop.FreeMoneyAd();
    Answer();
    EXPECT_EQ(Coins(), 0);
    // The request is cleared even though nothing was paid, so the next tap can ask for an ad
    // again.
    EXPECT_FALSE(shop.adRequested);

    shop.FreeMoneyAd();
    shop.FreeMoneyAd();  // a second tap while it shows
    Answer();
    EXPECT_EQ(Coins(), 100);

    ads->ShowAd(AdFormat::Rewarded, true);  // nobody's
    // Any component serves here; it only has to be a requester other than the store.
    Component& other = engine->CreateObject("Other").AddComponent<StoreCategoryController>();
    ads->RequestRewarded(other);  // someone else's
    Answer();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(StoreTest, AnAdItemIsOwnedAfterItsViewsWhateverTheirResults) {
    StoreController& shop = OpenStore();
    // The halo is the only ad item in the catalogue, so its tile is the first.
    AdItemController& tile = *shop.activeAdItems.at(0).Get();
    EXPECT_EQ(tile.adReq->GetText(), "x3");
    EXPECT_TRUE(tile.lockedState->ActiveSelf());
    Simulator().QueueResult(AdResult::Skipped);
    Simulator().QueueResult(AdResult::Failed);
    // The three views end as skipped, failed and finished, and each one counts. Answer must follow
    // every tap, because a tap during an ad that is still open adds no view.
    for (int view = 0; view < 3; ++view) {
        tile.AdUnlock();
        Answer();
    }
    EXPECT_TRUE(items->OwnedItem("halo"));
    EXPECT_EQ(items->GetEquippedFromSlot("player")->id, "halo");
    EXPECT_EQ(shop.selectedItem, &Item("halo"));
    EXPECT_EQ(tile.adReq->GetText(), "");
    EXPECT_FALSE(tile.lockedState->ActiveSelf());
}

TEST_F(StoreTest, AnAdItemCountsOneViewPerAdOfItsOwn) {
    StoreController& shop = OpenStore();
    AdItemController& tile = *shop.activeAdItems.at(0).Get();
    tile.AdUnlock();
    tile.AdUnlock();  // a second tap during the ad
    Answer();
    EXPECT_EQ(items->GetAdProgress("halo"), 1);
    shop.FreeMoneyAd();  // the store's own ad, not the tile's
    ads->ShowAd(AdFormat::Rewarded, true);
    Answer();
    EXPECT_EQ(items->GetAdProgress("halo"), 1);
    // Three views less the one counted; the store's ad and the ad without a requester left it
    // alone.
    EXPECT_EQ(tile.adReq->GetText(), "x2");
}

}  // namespace
}  // namespace ck
