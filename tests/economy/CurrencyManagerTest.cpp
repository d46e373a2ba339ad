/*
 * Checks the currency manager's arithmetic and what it saves. There are two balances per currency:
 * the wallet, whose coins are copied to the player's save, and the attained amount, which a win or
 * GiveAttainedCurrency moves into the wallet. A multiplier scales earnings, and UpdatedCurrency
 * tells listeners about changes. Starting values and any returning player's save must be in place
 * before Boot, which builds the balances from them.
 */
#include "casualkit/data/ItemData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ck {
namespace {

class CurrencyManagerTest : public test::ManagerTest {
protected:
    CurrencyManagerTest() {
        levels->levelList = MakeLevels(1);
        currency->startingCoins = 100;
        currency->startingPremium = 5;
        // Connected before Boot, so events raised while booting count as well; tests that check
        // the number set it back to 0 first.
        currencyUpdate = CurrencyManager::UpdatedCurrency.Connect([this] { ++updates; }, root);
    }
    int Coins() { return currency->GetCurrency(CurrencyType::Coins); }

    // Declared before the connection, so the connection is gone before the counter its handler
    // writes to.
    int updates = 0;
    ScopedConnection currencyUpdate;
};

TEST_F(CurrencyManagerTest, ANewPlayerGetsTheStartingBalances) {
    Boot();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Premium), 5);
    // The opening balance is written to the save during Boot, before the player has earned
    // anything.
    EXPECT_EQ(SavedPlayer()->coins, 100);
    EXPECT_EQ(currency->CurrencyMultiplier(), 1);
}

TEST_F(CurrencyManagerTest, OnlyCoinsSurviveARestart) {
    PlayerSave returning;
    returning.coins = 40;
    // Boot finds this save and takes its 40 coins in place of the starting 100.
    ASSERT_TRUE(SaveManager::SaveData(returning, "playerData"));
    Boot();
    EXPECT_EQ(Coins(), 40);
    // The premium entry is made afresh from the starting value, whatever was earned before.
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Premium), 5);
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 0);
}

// One balance change: which balance moves by how much, with the multiplier in force. Earnings are
// multiplied; a deduction from the wallet is a price and applies as it is; the wallet never goes
// below 0; the attained amount is neither clamped nor saved.
struct UpdateCase {
    const char* name;
    CurrencyType type;
    int amount;
    bool toWallet;
    int multiplier;
    int expectedWallet;    // of `type`; coins start at 100, premium at 5
    int expectedAttained;  // of `type`
    // The saved record is checked for coins whichever currency moved, so a premium change must
    // leave it at 100.
    int expectedSavedCoins;
};

class CurrencyUpdate : public CurrencyManagerTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(CurrencyUpdate, MovesOneBalance) {
    const UpdateCase& c = GetParam();
    Boot();
    // Written straight to the field, without going through AddMultiplier. The counter is cleared
    // afterwards so that only the update under test is counted.
    currency->currencyMultiplier = c.multiplier;
    updates = 0;

    currency->UpdateCurrency(c.type, c.amount, c.toWallet);

    EXPECT_EQ(currency->GetCurrency(c.type), c.expectedWallet);
    EXPECT_EQ(currency->GetAccumulated(c.type), c.expectedAttained);
    EXPECT_EQ(SavedPlayer()->coins, c.expectedSavedCoins);
    // One event per call, also when the wallet is clamped or only the attained amount moves.
    EXPECT_EQ(updates, 1);
}

// Worked rows: 10 times 3 on top of 100 gives 130; a price of 30 at multiplier 3 still takes 30
// and leaves 70; 7 premium times 2 on top of 5 gives 19, with the saved coins unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyUpdate,
    ::testing::Values(UpdateCase{"EarnIntoWallet", CurrencyType::Coins, 10, true, 1, 110, 0, 110},
                      UpdateCase{"EarnMultiplied", CurrencyType::Coins, 10, true, 3, 130, 0, 130},
                      UpdateCase{"SpendExactly", CurrencyType::Coins, -100, true, 1, 0, 0, 0},
                      UpdateCase{"SpendIsNotMultiplied", CurrencyType::Coins, -30, true, 3, 70, 0, 70},
                      UpdateCase{"OversizedSpendLeavesZero", CurrencyType::Coins, -500, true, 1, 0, 0, 0},
                      UpdateCase{"PremiumIsNotCopiedToTheRecord", CurrencyType::Premium, 7, true, 2, 19, 0,
                                 100},
                      UpdateCase{"Attained", CurrencyType::Coins, 10, false, 2, 100, 20, 100},
                      UpdateCase{"AttainedIsNotClamped", CurrencyType::Coins, -10, false, 1, 100, -10, 100}),
    test::CaseName());

TEST_F(CurrencyManagerTest, AFullWalletStaysFullInsteadOfWrappingRound) {
    // 2,147,483,640 coins and a 10-coin win used to be saved as 0 coins.
    PlayerSave returning;
    // Seven below the largest int, so even an unmultiplied win of 10 would overflow.
    returning.coins = 2'147'483'640;
    ASSERT_TRUE(SaveManager::SaveData(returning, "playerData"));
    Boot();
    currency->currencyMultiplier = 3;
    currency->UpdateCurrency(CurrencyType::Coins, 10, false);
    // 30 are attained already and this adds 6,000,000,000, far beyond an int, so both the product
    // and the sum must stop at the maximum.
    currency->UpdateCurrency(CurrencyType::Coins, 2'000'000'000, false);  // attained, times 3
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), std::numeric_limits<int>::max());
    // Banking multiplies by 3 once more and adds to a nearly full wallet; both steps must hold at
    // the maximum, and that value is what gets saved.
    currency->GiveAttainedCurrency();
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(SaveManager::LoadFile<PlayerSave>("playerData")->coins, std::numeric_limits<int>::max());
    // Adding the largest int to 3 would wrap to a negative number, which would turn later earnings
    // into losses.
    currency->AddMultiplier(std::numeric_limits<int>::max());
    EXPECT_GT(currency->CurrencyMultiplier(), 0);
}

TEST_F(CurrencyManagerTest, APriceThatIsJustAffordableLeavesNothing) {
    Boot();
    currency->currencyMultiplier = 4;
    // The comparison includes equality: 100 coins pay a price of 100 but not one of 101.
    ASSERT_TRUE(currency->HasEnoughCurrency(CurrencyType::Coins, 100));
    EXPECT_FALSE(currency->HasEnoughCurrency(CurrencyType::Coins, 101));
    currency->UpdateCurrency(CurrencyType::Coins, -100, true);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CurrencyManagerTest, BankingAppliesTheMultiplierASecondTime) {
    Boot();
    currency->currencyMultiplier = 2;
    currency->UpdateCurrency(CurrencyType::Coins, 10, false);
    currency->UpdateCurrency(CurrencyType::Premium, 1, false);
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 20);

    // One call banks both currencies. The 20 attained coins are doubled again to 40, giving 140; 1
    // premium became 2 when earned and 4 when banked, on top of 5.
    currency->GiveAttainedCurrency();

    EXPECT_EQ(Coins(), 140);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Premium), 9);
    EXPECT_EQ(SavedPlayer()->coins, 140);
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 0);
}

TEST_F(CurrencyManagerTest, BankingNothingRaisesAndSavesNothing) {
    Boot();
    // Memory now differs from the file, so the 100 read back below shows that no save took place.
    LivePlayer().coins = 999;  // would reach the file with any save
    updates = 0;
    currency->GiveAttainedCurrency();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(SavedPlayer()->coins, 100);
}

TEST_F(CurrencyManagerTest, AWinBanksWhatTheGameAttainedAndALossKeepsIt) {
    Boot();
    currency->UpdateCurrency(CurrencyType::Coins, 15, false);
    // A loss neither banks nor clears the attained amount, so the 15 carry over into the next
    // game.
    game->ResolveGame(false, 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 15);

    game->ResetResolve();
    currency->UpdateCurrency(CurrencyType::Coins, 5, false);
    // The 15 kept and the 5 new coins are banked together, 100 + 20. The test doesn't bank them
    // itself: the manager reacts to the game's result.
    game->ResolveGame(true, 0);
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 0);
}

TEST_F(CurrencyManagerTest, TheMultiplierStopsAtItsMaximum) {
    Boot();
    updates = 0;
    // 1 + 10 is cut to the maximum of 4. This call and the reset below raise the two updates
    // counted at the end.
    currency->AddMultiplier(10);
    EXPECT_EQ(currency->CurrencyMultiplier(), 4);
    EXPECT_TRUE(currency->ReachedMaxMult());
    currency->ResetMultiplier();
    EXPECT_EQ(currency->CurrencyMultiplier(), 1);
    EXPECT_FALSE(currency->ReachedMaxMult());
    EXPECT_EQ(updates, 2);
}

TEST_F(CurrencyManagerTest, ResettingRefillsTheStartingValuesSilently) {
    Boot();
    currency->UpdateCurrency(CurrencyType::Coins, -60, true);
    updates = 0;
    // The wallet stood at 40 after spending 60. The refill to 100 raises no event, so listeners
    // are not told of it.
    currency->ResetCurrency();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Premium), 5);
    EXPECT_EQ(updates, 0);
    // A value outside the enum gives 0 instead of failing.
    EXPECT_EQ(currency->GetStartingVal(static_cast<CurrencyType>(7)), 0);
}

// Text in and out: currency names and costs.
struct ParseCase {
    const char* text;
    CurrencyType expected;
    bool error;
};

class CurrencyParse : public CurrencyManagerTest, public ::testing::WithParamInterface<ParseCase> {};

// Runs without Boot: the static parser needs just the manager's premiumName, not its balances.
// Text it cannot read gives Coins together with an error, so the Coins result alone does not prove
// success.
TEST_P(CurrencyParse, ReadsNamesNumbersAndThePremiumName) {
    const ParseCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(CurrencyManager::StringToCurrency(c.text), c.expected);
    EXPECT_EQ(log.Has(LogLevel::Error, "Failed to parse string " + std::string(c.text) + " to currency type"),
              c.error);
}

// Enum names, their numbers and the premium currency's display name are accepted, all with exact
// case. "2" is a number but names no currency, so it fails like the unknown words and the empty
// text.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyParse,
                         ::testing::Values(ParseCase{"Coins", CurrencyType::Coins, false},
                                           ParseCase{"Premium", CurrencyType::Premium, false},
                                           ParseCase{"1", CurrencyType::Premium, false},
                                           ParseCase{"0", CurrencyType::Coins, false},
                                           ParseCase{"Gems", CurrencyType::Premium, false},
                                           ParseCase{"premium", CurrencyType::Coins, true},
                                           ParseCase{"gems", CurrencyType::Coins, true},
                                           ParseCase{"2", CurrencyType::Coins, true},
                                           ParseCase{"", CurrencyType::Coins, true}));

TEST_F(CurrencyManagerTest, ARenamedPremiumCurrencyIsReadByItsNewName) {
    currency->premiumName = "Rubies";
    LogCapture log;
    EXPECT_EQ(CurrencyManager::StringToCurrency("Rubies"), CurrencyType::Premium);
    // The old name is no longer recognised: it falls back to Coins and accounts for the single
    // error counted below.
    EXPECT_EQ(CurrencyManager::StringToCurrency("Gems"), CurrencyType::Coins);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(CurrencyManagerTest, CostStringsNameTheCurrency) {
    // The premium currency is written under its premiumName, "Gems", not under the enum name
    // "Premium".
    EXPECT_EQ(currency->MakeCostString(CurrencyType::Premium, 50, true), "50 Gems");
    EXPECT_EQ(currency->MakeCostString(CurrencyType::Coins, 50, true), "50 Coins");
    EXPECT_EQ(currency->MakeCostString(CurrencyType::Coins, 50, false), "50");
    // The item carries both its price of 250 and its currency, so the item overload needs no
    // currency argument.
    const ItemData hat("hat", "Hat", "Hat", "looks", ItemType::AssetSlot, 1, 250, CurrencyType::Premium,
                       "hatIcon");
    EXPECT_EQ(currency->MakeCostString(hat, true), "250 Gems");
    EXPECT_EQ(currency->MakeCostString(hat, false), "250");
}

}  // namespace
}  // namespace ck
