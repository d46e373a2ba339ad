/*
 * Checks the two scene components that sit on top of the currency manager: a display that writes a
 * balance into texts, and a coin that pays out when a tagged object passes through it. Displays
 * are tested by changing balances through the manager and reading the texts back. Coins are tested
 * by dropping a ball with real physics, so the trigger, the tag check, the payout and the delayed
 * destruction run as one chain. The shared fixture boots with 12 coins and a multiplier of 1, and
 * the expected amounts build on those.
 */
#include "casualkit/economy/CurrencyDisplay.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/CurrencyObject.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

class CurrencyComponents : public test::ManagerTest {
protected:
    CurrencyComponents() {
        // The level list and the starting coins are set before Boot, which makes the opening
        // balance from them.
        levels->levelList = MakeLevels(1);
        currency->startingCoins = 12;
        Boot();
    }

    Text& MakeText(const std::string& name) { return engine->CreateObject(name).AddComponent<Text>(); }
};

// What a display shows for the same 12 coins (3 attained), by its settings.
struct DisplayCase {
    const char* name;
    bool accumulated;
    bool showName;
    const char* overrideName;
    const char* expected;
};

class CurrencyDisplayText : public CurrencyComponents, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(CurrencyDisplayText, ShowsTheAmountAndName) {
    const DisplayCase& c = GetParam();
    // The last argument, false, sends the 3 to the attained amount and leaves the wallet at 12, so
    // each row can tell which of the two is shown.
    currency->UpdateCurrency(CurrencyType::Coins, 3, false);
    Text& label = MakeText("Amount");
    SceneObject& object = engine->CreateObject("Counter");
    // The object is inactive while the display is set up. Activating it writes the text with every
    // setting in place, so no Refresh is needed.
    object.SetActive(false);
    auto& display = object.AddComponent<CurrencyDisplay>();
    display.currencyText = &label;
    display.showLevelAccumulated = c.accumulated;
    display.showCurrencyName = c.showName;
    display.overrideCurrencyName = c.overrideName;
    object.SetActive(true);

    EXPECT_EQ(label.GetText(), c.expected);
}

// The currency's own name follows a space, while an override is appended as it stands: "12 Coins"
// but "12<sprite=0>". The override has no effect unless showCurrencyName is on.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyDisplayText,
                         ::testing::Values(DisplayCase{"Amount", false, false, "", "12"},
                                           DisplayCase{"WithName", false, true, "", "12 Coins"},
                                           DisplayCase{"WithOverride", false, true, "<sprite=0>",
                                                       "12<sprite=0>"},
                                           DisplayCase{"OverrideNeedsShowName", false, false, "c", "12"},
                                           DisplayCase{"Attained", true, true, "", "3 Coins"}),
                         test::CaseName());

TEST_F(CurrencyComponents, ADisplayFollowsEveryChangeWhileEnabled) {
    Text& label = MakeText("Amount");
    Text& multiplier = MakeText("Multiplier");
    auto& display = engine->CreateObject("Counter").AddComponent<CurrencyDisplay>();
    display.currencyText = &label;
    display.multiplierText = &multiplier;
    display.showCurrMultiplier = true;
    // This display was active before its fields were assigned, so it has to be refreshed by hand
    // once.
    display.Refresh();
    EXPECT_FALSE(multiplier.GetObject().ActiveSelf());  // x1 is not shown

    currency->AddMultiplier(1);
    // With the multiplier at 2, the 4 coins count as 8, and 12 + 8 gives the 20 shown.
    currency->UpdateCurrency(CurrencyType::Coins, 4, true);
    EXPECT_EQ(label.GetText(), "20");
    EXPECT_TRUE(multiplier.GetObject().ActiveSelf());
    EXPECT_EQ(multiplier.GetText(), "x2");

    display.ToggleDisplayAccumulated(true);
    // The earnings so far went to the wallet, so the attained amount is still 0.
    EXPECT_EQ(label.GetText(), "0");

    // While disabled the display misses the change, 5 times 2 attained. Enabling it again must
    // catch up to 10 without a further change.
    display.SetEnabled(false);
    currency->UpdateCurrency(CurrencyType::Coins, 5, false);
    EXPECT_EQ(label.GetText(), "0");
    display.SetEnabled(true);
    EXPECT_EQ(label.GetText(), "10");
}

TEST_F(CurrencyComponents, TheMultiplierTextNeedsTheDesignersSwitch) {
    Text& multiplier = MakeText("Multiplier");
    auto& display = engine->CreateObject("Counter").AddComponent<CurrencyDisplay>();
    display.multiplierText = &multiplier;
    currency->AddMultiplier(2);
    // The text is kept up to date, 1 + 2 giving x3, even though its object stays hidden while
    // showCurrMultiplier is off.
    EXPECT_FALSE(multiplier.GetObject().ActiveSelf());
    EXPECT_EQ(multiplier.GetText(), "x3");
}

TEST(CurrencyDisplayAlone, WithoutAManagerItShowsNothing) {
    // Declared before the engine so that it is destroyed after it; the engine works in this
    // folder.
    test::TempFolder folder;
    const auto engine = MakeEngine(EngineConfig{folder.Path(), "casualkit-test", 1});
    auto& label = engine->CreateObject("Amount").AddComponent<Text>();
    // A visible starting text tells a display that leaves the label alone from one that writes an
    // empty string or a 0.
    label.SetText("blank");
    SceneObject& object = engine->CreateObject("Counter");
    object.SetActive(false);
    auto& display = object.AddComponent<CurrencyDisplay>();
    display.currencyText = &label;
    object.SetActive(true);
    display.Refresh();
    EXPECT_EQ(label.GetText(), "blank");
}

// A coin on the path of a falling ball: a trigger volume with a model and an effect.
class Collectable : public CurrencyComponents {
protected:
    Collectable() {
        SceneObject& coinObject = engine->CreateObject("Coin");
        coinObject.GetTransform().SetPosition({0, 0, 0});
        auto& box = coinObject.AddComponent<BoxCollider>();
        // A trigger reports the overlap without stopping the ball, which falls on through.
        box.isTrigger = true;
        // The model and the effect are separate children, so a pick-up can hide one and show the
        // other while the coin object itself lives on.
        SceneObject& model = engine->CreateObject("Model");
        model.GetTransform().SetParent(&coinObject.GetTransform());
        SceneObject& vfx = engine->CreateObject("Sparkle");
        vfx.GetTransform().SetParent(&coinObject.GetTransform());
        vfx.SetActive(false);
        coin = &coinObject.AddComponent<CurrencyObject>();
        coin->model = &model;
        coin->vfxObject = &vfx;
        coin->objectCollider = &box;
        coin->currencyValue = 5;
    }

    // Starts the ball 2 units above the coin and runs one second, enough for it to fall through.
    // The coin's tags and wallet setting must be set before this call.
    void DropBall(const std::string& tag) {
        SceneObject& ball = engine->CreateObject("Ball");
        ball.SetTag(tag);
        ball.GetTransform().SetPosition({0, 2, 0});
        ball.AddComponent<SphereCollider>().radius = 0.25f;
        ball.AddComponent<RigidBody>();
        engine->RunSeconds(1.0);
    }

    CurrencyObject* coin = nullptr;
};

TEST_F(Collectable, ATargetPassingThroughCollectsIt) {
    coin->targetTags = {"Player"};
    // These references turn false once their object is destroyed, so the coin's removal can be
    // checked without touching the coin itself.
    Ref<SceneObject> coinObject = &coin->GetObject();
    Ref<SceneObject> model = coin->model;
    Ref<SceneObject> vfx = coin->vfxObject;
    DropBall("Player");

    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 5);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Coins), 12);
    ASSERT_TRUE(coinObject);  // destroyed a second after the pick-up
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(vfx->ActiveSelf());
    EXPECT_FALSE(coin->objectCollider->IsEnabled());
    // The pick-up happens partway through the ball's one-second fall, so the coin's remaining
    // second is not over when DropBall returns; one more second covers the rest.
    engine->RunSeconds(1.0);
    EXPECT_FALSE(coinObject);
}

TEST_F(Collectable, StraightToTheWallet) {
    // One match anywhere in the list is enough; here it is the second entry.
    coin->targetTags = {"Enemy", "Player"};
    coin->addStraightToWallet = true;
    DropBall("Player");
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Coins), 17);
    EXPECT_EQ(SavedPlayer()->coins, 17);
}

TEST_F(Collectable, OtherTagsAndAnEmptyListNeverCollect) {
    coin->targetTags = {"Player"};
    // Tags are compared with case, so "player" does not match "Player".
    DropBall("player");
    coin->targetTags.clear();
    // GainCurrency is called directly to show that an empty list matches nothing, not that it
    // accepts everything.
    coin->GainCurrency("Player");
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Coins), 0);
    EXPECT_TRUE(coin->model->ActiveSelf());
}

}  // namespace
}  // namespace ck
