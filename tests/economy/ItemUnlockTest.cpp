/*
 * Checks the unlock track, where points earned in play fill the current target and the player then
 * buys it, watches an ad for it or skips it. Tests boot, earn steps, open the popup and act on it,
 * which moves the manager on to the next record. The position and points live in the
 * "itemProgress" save, which a new manager reads after a restart, and the mark for a new unlock in
 * the "unlockState" setting. Fixture and manager share the unlock records, so tests change them
 * before Boot().
 */
#include "casualkit/core/ButtonFunc.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/ItemUnlockableData.h"
#include "casualkit/economy/ItemUnlockController.h"
#include "casualkit/economy/ItemUnlockManager.h"
#include "casualkit/economy/ItemUnlockSaveData.h"
#include "casualkit/economy/StoreCategoryController.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"
#include "casualkit/services/AdFormat.h"
#include "economy/StoreFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ck {
namespace {

// The unlock order hat (index 0: unlocked from the start), cape, shield, crown; every step gains 25
// points and needs 100. The cape and shield cost 120 and 30 coins, the crown 5 premium.
class ItemUnlockTest : public test::EconomyAdTest {
protected:
    ItemUnlockTest() {
        unlockDB = std::make_shared<ItemUnlockDatabase>();
        for (const char* id : {"hat", "cape", "shield", "crown"}) {
            ItemUnlockableData record;
            record.id = id;
            record.pointsRequired = 100;
            record.pointGain = 25;
            unlockDB->data.push_back(record);
        }
        unlocks = &AddManager();
    }

    ItemUnlockManager& AddManager() {
        ItemUnlockManager& manager = Child("ItemUnlockManager").AddComponent<ItemUnlockManager>();
        manager.unlockDB = unlockDB;
        return manager;
    }
    // The app closes and starts again: a new manager reads what the old one saved.
    void Restart() {
        // The old manager is given a frame to go before its successor is added, so that the two do
        // not overlap. References to the old one are invalid afterwards; tests have to go through
        // unlocks, which points to the new one.
        engine->Destroy(unlocks->GetObject());
        engine->RunFrames(1);
        unlocks = &AddManager();
        engine->RunFrames(1);
    }
    // Opens the popup, which starts in the next frame.
    ItemUnlockController& OpenPopup(bool useStored = true) {
        SceneObject& screen = engine->CreateObject("UnlockPopup");
        ItemUnlockController& popup = screen.AddComponent<ItemUnlockController>();
        popup.useStoredProgress = useStored;
        popup.itemNameText = &engine->CreateObject("Name").AddComponent<Text>();
        popup.itemProgressText = &engine->CreateObject("Progress").AddComponent<Text>();
        popup.unlockBtn = &engine->CreateObject("Unlock");
        popup.adButton = &engine->CreateObject("Ad");
        popup.skipItemBtn = &engine->CreateObject("Skip").AddComponent<Button>();
        popup.noCurrencyDisplay = &engine->CreateObject("NoCurrency");
        // Hidden here, so that finding it shown later proves that the popup did it. All fields are
        // set before the frame that starts the popup.
        popup.noCurrencyDisplay->SetActive(false);
        popup.timeToSkipShow = 0.5f;
        popup.onFinishedTransactions.AddListener([this] { ++finished; });
        engine->RunFrames(1);
        return popup;
    }
    // A step is worth the target's pointGain of 25, so 4 steps reach the 100 required.
    void Earn(int steps) {
        for (int i = 0; i < steps; ++i) {
            unlocks->AddProgress(true);
        }
    }
    const std::string& Target() const { return unlocks->CurrItemToUnlock()->id; }
    int UnlockState() { return engine->Settings().GetInt("unlockState", -1); }

    std::shared_ptr<ItemUnlockDatabase> unlockDB;
    ItemUnlockManager* unlocks = nullptr;
    int finished = 0;
};

// Whether an item is unlocked depends on its place in the order: index 0 is before the current
// index 1 and counts as unlocked, 1 and 3 do not. An id without a record is unlocked too, but has
// no requirement to report, hence -1 and an error.
TEST_F(ItemUnlockTest, AFirstRunTargetsTheSecondRecord) {
    Boot();
    ASSERT_NE(unlocks->CurrItemToUnlock(), nullptr);
    EXPECT_EQ(Target(), "cape");
    EXPECT_EQ(unlocks->CurrUnlockIndex(), 1);
    EXPECT_EQ(unlocks->CurrUnlockProgress(), 0);
    EXPECT_EQ(UnlockState(), 0);
    EXPECT_TRUE(unlocks->IsItemUnlocked("hat"));
    EXPECT_TRUE(unlocks->IsItemUnlocked("magnet"));  // no record: never locked
    EXPECT_FALSE(unlocks->IsItemUnlocked("cape"));
    EXPECT_FALSE(unlocks->IsItemUnlocked("crown"));
    LogCapture log;
    EXPECT_EQ(unlocks->GetItemRequirements("magnet"), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find magnet"));
    EXPECT_EQ(unlocks->GetItemRequirements("shield"), 100);
}

// A manager without anything to unlock says so and offers nothing.
struct EmptyCase {
    const char* name;
    bool withDatabase;
    const char* error;
};

class UnlockNothing : public ItemUnlockTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(UnlockNothing, LogsAndOffersNothing) {
    const EmptyCase& c = GetParam();
    unlockDB->data.clear();
    if (!c.withDatabase) {
        unlocks->unlockDB.reset();
    }
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
    EXPECT_EQ(unlocks->CurrItemToUnlock(), nullptr);
    EXPECT_FALSE(unlocks->HasUnlockableToProgress());
    EXPECT_FALSE(unlocks->CanUnlockItem());
    EXPECT_EQ(unlocks->CurrUnlockRequired(), 0);
    Earn(2);
    EXPECT_FALSE(unlocks->HasProgress());
}

INSTANTIATE_TEST_SUITE_P(
    ItemUnlock, UnlockNothing,
    ::testing::Values(
        EmptyCase{
            "NoRecords", true,
            "ItemUnlockManager on Managers/ItemUnlockManager: unlockDB has no records, so nothing unlocks"},
        EmptyCase{
            "NoDatabase", false,
            "ItemUnlockManager on Managers/ItemUnlockManager: there is no unlockDB, so nothing unlocks"}),
    test::CaseName());

// The popup over points earned in play: the percentage and which button it offers.
struct PopupCase {
    const char* name;
    int stepsEarned;
    bool useStored;
    const char* percent;
    bool complete;
};

class UnlockPopup : public ItemUnlockTest, public ::testing::WithParamInterface<PopupCase> {};

// Once the points are complete the popup offers the ad and, after timeToSkipShow, skipping. Until
// then it shows unlockBtn, and the skip button stays hidden even after the delay.
TEST_P(UnlockPopup, ShowsTheProgressAndTheButtonForIt) {
    const PopupCase& c = GetParam();
    Boot();
    Earn(c.stepsEarned);
    LogCapture log;
    ItemUnlockController& popup = OpenPopup(c.useStored);
    EXPECT_EQ(popup.itemNameText->GetText(), "The cape");
    EXPECT_EQ(popup.itemProgressText->GetText(), c.percent);
    EXPECT_EQ(popup.adButton->ActiveSelf(), c.complete);
    EXPECT_EQ(popup.unlockBtn->ActiveSelf(), !c.complete);
    EXPECT_FALSE(popup.skipItemBtn->GetObject().ActiveSelf());
    engine->RunFrames(40);  // past timeToSkipShow
    EXPECT_EQ(popup.skipItemBtn->GetObject().ActiveSelf(), c.complete);
    EXPECT_EQ(SaveManager::LoadFile<ItemUnlockSaveData>("itemProgress")->unlockProgress,
              unlocks->CurrUnlockProgress());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The percentage is points over required: 3 * 25 of 100 gives 75%, and 6 * 25 gives 150%. With
// stored progress off, the 3 steps earned are left aside and the popup shows one step, 25%.
INSTANTIATE_TEST_SUITE_P(ItemUnlock, UnlockPopup,
                         ::testing::Values(PopupCase{"FourStepsFillIt", 4, true, "100%", true},
                                           PopupCase{"ThreeStepsDoNot", 3, true, "75%", false},
                                           PopupCase{"PastTheTargetIsNotCapped", 6, true, "150%", true},
                                           PopupCase{"WithoutStoredPointsOneStep", 3, false, "25%", false}),
                         test::CaseName());

// The next target starts from 0 although the cape had 100 points. A skip finishes the transaction
// like a purchase, so the listener runs, and the unlockState of 1 is the stored form of the
// new-unlock mark.
TEST_F(ItemUnlockTest, SkippingMovesOnWithoutGranting) {
    Boot();
    Earn(4);
    ItemUnlockController& popup = OpenPopup();
    popup.SkipItem();
    EXPECT_EQ(Target(), "shield");
    EXPECT_EQ(unlocks->CurrUnlockProgress(), 0);
    EXPECT_EQ(UnlockState(), 1);
    EXPECT_TRUE(unlocks->HasNewUnlockable());
    EXPECT_FALSE(items->OwnedItem("cape"));
    EXPECT_EQ(finished, 1);
}

// Paying for the target, from 100 coins.
struct BuyCase {
    const char* name;
    int stepsEarned;
    int coins;  // afterwards
    bool owned;
    bool noCurrency;
    int finished;
};

class UnlockBuy : public ItemUnlockTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(UnlockBuy, PaysThePriceOnceThePointsAreReached) {
    const BuyCase& c = GetParam();
    // Prices belong to the item ids, so swapping the two ids puts the 30-coin item first and the
    // 120-coin one second.
    unlockDB->data[1].id = "shield";  // 30 coins
    unlockDB->data[2].id = "cape";    // 120 coins
    Boot();
    if (c.noCurrency) {
        // noCurrency also picks the target: one move takes index 1 to 2, the cape, which 100 coins
        // cannot pay for.
        unlocks->UpdateCurrUnlockable();  // on to the cape
    }
    SetCoins(100);
    Earn(c.stepsEarned);
    ItemUnlockController& popup = OpenPopup();
    // Copied before buying, since a purchase moves the target on and Target() would then name the
    // next item.
    const std::string target = Target();
    popup.BuyUnlock();
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(items->OwnedItem(target), c.owned);
    EXPECT_EQ(popup.noCurrencyDisplay->ActiveSelf(), c.noCurrency);
    EXPECT_EQ(finished, c.finished);
}

// Paying leaves 100 - 30 = 70. Too few coins show the notice and do not finish the transaction;
// too few points, 2 * 25 = 50 of 100, charge nothing yet do finish it.
INSTANTIATE_TEST_SUITE_P(ItemUnlock, UnlockBuy,
                         ::testing::Values(BuyCase{"Affordable", 4, 70, true, false, 1},
                                           BuyCase{"ShortOfCoins", 4, 100, false, true, 0},
                                           BuyCase{"PointsMissing", 2, 100, false, false, 1}),
                         test::CaseName());

// A reward counts when the ad ran to its end and this popup had requested it. The skipped ad, the
// other component's ad and the one without a requester leave the cape locked and the transaction
// open.
TEST_F(ItemUnlockTest, OnlyAFinishedAdOfThePopupsOwnUnlocks) {
    Boot();
    Earn(4);
    ItemUnlockController& popup = OpenPopup();
    Simulator().QueueResult(AdResult::Skipped);
    popup.UnlockViaAd();
    Answer();
    EXPECT_FALSE(items->OwnedItem("cape"));

    Component& other = engine->CreateObject("Other").AddComponent<StoreCategoryController>();
    ads->RequestRewarded(other);            // someone else's ad
    ads->ShowAd(AdFormat::Rewarded, true);  // nobody's
    Answer();
    EXPECT_FALSE(items->OwnedItem("cape"));
    EXPECT_EQ(finished, 0);

    // Two taps have to yield one grant. If both counted, the target would be the crown and
    // finished would be 2.
    popup.UnlockViaAd();
    popup.UnlockViaAd();  // a second tap during the ad
    Answer();
    EXPECT_TRUE(items->OwnedItem("cape"));
    EXPECT_EQ(items->GetEquippedFromSlot("player")->id, "cape");
    EXPECT_EQ(Target(), "shield");  // moved on once
    EXPECT_EQ(finished, 1);
}

TEST_F(ItemUnlockTest, PastTheLastRecordARestartOffersNothingAgain) {
    Boot();
    // Starting from index 1, three moves lead to 4, one past the last record. That value is saved
    // as it is, so that a restart knows the order is done instead of beginning again.
    for (int step = 0; step < 3; ++step) {
        unlocks->UpdateCurrUnlockable();
    }
    EXPECT_EQ(unlocks->CurrItemToUnlock(), nullptr);
    EXPECT_FALSE(unlocks->HasUnlockableToProgress());
    EXPECT_EQ(SaveManager::LoadFile<ItemUnlockSaveData>("itemProgress")->unlockIndex, 4);
    Restart();
    EXPECT_EQ(unlocks->CurrItemToUnlock(), nullptr);
    EXPECT_FALSE(unlocks->HasUnlockableToProgress());
    EXPECT_TRUE(unlocks->IsItemUnlocked("crown"));
    Earn(4);
    EXPECT_FALSE(unlocks->HasProgress());

    SetCoins(100);
    LogCapture log;
    ItemUnlockController& popup = OpenPopup();
    EXPECT_TRUE(log.Has(LogLevel::Error, "ItemUnlockController on UnlockPopup: there is no item to unlock"));
    EXPECT_FALSE(popup.adButton->ActiveSelf());
    EXPECT_FALSE(popup.unlockBtn->ActiveSelf());
    popup.BuyUnlock();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(ItemUnlockTest, ARestartKeepsTheTargetAndItsProgress) {
    Boot();
    Earn(3);
    OpenPopup();
    Restart();
    EXPECT_EQ(Target(), "cape");
    EXPECT_EQ(unlocks->CurrUnlockProgress(), 75);
}

// A share of 0 points cannot be found by division, so this case is settled separately: an error
// for the designer, and a popup that treats the target as complete.
TEST_F(ItemUnlockTest, ATargetNeedingNoPointsShowsComplete) {
    unlockDB->data[1].pointsRequired = 0;
    Boot();
    LogCapture log;
    ItemUnlockController& popup = OpenPopup();
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "ItemUnlockController on UnlockPopup: cape requires no points, so it shows as complete"));
    EXPECT_EQ(popup.itemProgressText->GetText(), "100%");
    EXPECT_TRUE(popup.adButton->ActiveSelf());
}

// The menu button opens the popup only with a target and points earned in play.
struct MenuCase {
    const char* name;
    int stepsEarned;
    bool exhausted;
    bool opens;
};

class UnlockMenuButton : public ItemUnlockTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(UnlockMenuButton, OpensThePopupOnlyWithSomethingToShow) {
    const MenuCase& c = GetParam();
    RegisterEmptyScene("ItemUnlockPopup");
    Boot();
    // Three moves from index 1 pass the last record, so the step earned below has no target to
    // count for.
    if (c.exhausted) {
        for (int step = 0; step < 3; ++step) {
            unlocks->UpdateCurrUnlockable();
        }
    }
    Earn(c.stepsEarned);
    ButtonFunc& button = engine->CreateObject("Menu").AddComponent<ButtonFunc>();
    button.OpenUnlockIfAble();
    engine->RunFrames(5);
    EXPECT_EQ(engine->Scenes().IsLoaded("ItemUnlockPopup"), c.opens);
}

INSTANTIATE_TEST_SUITE_P(ItemUnlock, UnlockMenuButton,
                         ::testing::Values(MenuCase{"WithPoints", 1, false, true},
                                           MenuCase{"WithoutPoints", 0, false, false},
                                           MenuCase{"EveryItemThrough", 1, true, false}),
                         test::CaseName());

// One call has three effects that must agree: the manager's flag, the event with the same value,
// and the setting as 1 or 0.
TEST_F(ItemUnlockTest, TheMenuButtonSetsTheNewUnlockMark) {
    Boot();
    bool heard = false;
    ScopedConnection listen =
        ItemUnlockManager::OnUpdatedNewUnlock.Connect([&](bool value) { heard = value; }, root);
    ButtonFunc& button = engine->CreateObject("Menu").AddComponent<ButtonFunc>();
    button.SetNewUnlock(true);
    EXPECT_TRUE(unlocks->HasNewUnlockable());
    EXPECT_TRUE(heard);
    EXPECT_EQ(UnlockState(), 1);
    button.SetNewUnlock(false);
    EXPECT_EQ(UnlockState(), 0);
}

}  // namespace
}  // namespace ck
