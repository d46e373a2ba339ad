/*
 * Tests the meters of the combat library and what shows or changes them: clamped values with
 * events at exact numbers, health, stamina, bars and icons, damage, the power-up bar and the
 * balance display. Meters whose fields matter at creation are built through Make, which configures
 * a dormant object and then wakes it; the displays and damagers are added to live objects and set
 * up afterwards. Listeners write into local lists or counters, and the tests compare these with
 * the values after running steps or seconds.
 */
#include "casualkit/combat/BalanceOfPower.h"
#include "casualkit/combat/Fwd.h"
#include "casualkit/combat/HealthController.h"
#include "casualkit/combat/ObjectDamager.h"
#include "casualkit/combat/PowerUpBar.h"
#include "casualkit/combat/ResourceDisplay.h"
#include "casualkit/combat/ResourceIconController.h"
#include "casualkit/combat/StaminaController.h"
#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/Fwd.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

// Meters on objects made dormant, so that the designer fields are set before creation.
class MetersTest : public test::PhysicsTest {
protected:
    template <class T>
    T& Make(const std::function<void(T&)>& configure = {}) {
        SceneObject& object = engine->CreateObject("Meter", nullptr, /*dormant=*/true);
        T& component = object.AddComponent<T>();
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (configure) {
            configure(component);
        }
        engine->Wake(object);
        return component;
    }
    // Value events at `values`, each noting its value in `fired` (code listeners stay with the list
    // they were added to, so they go in after the entries are in place).
    static void Triggers(ResourceController& meter, std::vector<int> values, std::vector<int>& fired) {
        // The list gets its final size before a listener goes in, since growing it later could
        // move the entries.
        meter.valueEvents.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int value = values[i];
            meter.valueEvents[i].triggerVal = value;
            // The value is captured by copy because the loop variable ends with each pass, while
            // the list is captured by reference and must outlive every adjustment of the meter.
            meter.valueEvents[i].events.AddListener([&fired, value] { fired.push_back(value); });
        }
    }
};

// ---------------------------------------------------------------------------------------------------
// Clamping and value events.

struct ClampCase {
    const char* name;
    float maxVal;
    float delta;
    float expected;
};

// MetersTest is already a test fixture, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class ResourceClamp : public MetersTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ResourceClamp, KeepsTheValueBetweenZeroAndTheMaximum) {
    const ClampCase& c = GetParam();
    // A new meter starts at its maximum: in the Drain case 3 - 1 gives 2. With a maximum of 0 it
    // starts at 0 and has no upper limit, so adding 25 gives 25, but the lower limit of 0 still
    // holds.
    auto& meter = Make<ResourceController>([&](ResourceController& r) { r.maxVal = c.maxVal; });
    meter.AdjustValue(c.delta);
    EXPECT_FLOAT_EQ(meter.CurrVal(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResourceClamp,
                         ::testing::Values(ClampCase{"Drain", 3, -1, 2}, ClampCase{"Overfill", 3, 5, 3},
                                           ClampCase{"BelowZero", 3, -10, 0},
                                           ClampCase{"NoMaximumGrows", 0, 25, 25},
                                           ClampCase{"NoMaximumStopsAtZero", 0, -4, 0}),
                         test::CaseName());

TEST_F(MetersTest, ValueEventsFireOnlyAtTheirExactValue) {
    std::vector<int> fired;
    auto& meter = Make<ResourceController>([&](ResourceController& r) {
        r.maxVal = 5;
        Triggers(r, {3, 0}, fired);
    });
    meter.AdjustValue(-1.5f);  // 3.5: no trigger
    meter.AdjustValue(-0.5f);  // 3
    meter.AdjustValue(-9);     // clamped to 0
    // The last step aims at 3 - 9 = -6. The event at 0 still fires, so events are matched against
    // the clamped value and not the raw sum.
    EXPECT_EQ(fired, (std::vector<int>{3, 0}));
}

// ---------------------------------------------------------------------------------------------------
// Health.

TEST_F(MetersTest, DamageBeyondTheHealthEmptiesItAndReportsZero) {
    std::vector<int> fired;
    std::vector<float> damaged;
    auto& health = Make<HealthController>([&](HealthController& h) {
        h.maxVal = 3;
        Triggers(h, {0}, fired);
        h.onDamaged.AddListener([&](float value) { damaged.push_back(value); });
    });
    health.TakeDamage(5);
    health.TakeDamage(1);  // stays at 0, still reported
    EXPECT_FLOAT_EQ(health.CurrVal(), 0);
    // Listeners receive the health that is left, not the size of the hit, so both entries are 0
    // although the hits were 5 and 1.
    EXPECT_EQ(damaged, (std::vector<float>{0, 0}));
    // The second hit changes nothing, yet the event at 0 fires again: being at the value after an
    // adjustment is enough.
    EXPECT_EQ(fired, (std::vector<int>{0, 0}));
}

TEST_F(MetersTest, ResetHpHealsToFullAndReportsIt) {
    std::vector<float> damaged;
    auto& health = Make<HealthController>([&](HealthController& h) {
        h.maxVal = 3;
        h.onDamaged.AddListener([&](float value) { damaged.push_back(value); });
    });
    health.TakeDamage(2);
    health.ResetHp();
    EXPECT_FLOAT_EQ(health.CurrVal(), 3);
    // The first entry is 3 - 2 = 1 from the hit. The second is the full 3, because healing reports
    // through the same onDamaged list.
    EXPECT_EQ(damaged, (std::vector<float>{1, 3}));
}

// ---------------------------------------------------------------------------------------------------
// Stamina, on physics steps of 0.02 s.

TEST_F(MetersTest, StaminaInUseEmptiesThenReportsEmptyOnEveryStep) {
    int used = 0;
    int empty = 0;
    auto& stamina = Make<StaminaController>([&](StaminaController& s) {
        s.maxVal = 1;
        s.onUseStamina.AddListener([&] { ++used; });
        s.onStaminaEmpty.AddListener([&] { ++empty; });
    });
    // Set after the wake, since a new meter starts full.
    stamina.SetCurrVal(0.5f);
    stamina.StartUseStamina();
    // The use drains 1 a second, 0.02 a step, so 24 steps take 0.48 and leave about 0.02.
    Step(24);
    EXPECT_EQ(empty, 0);
    EXPECT_GT(stamina.CurrVal(), 0);
    Step(1);  // half a second
    EXPECT_NEAR(stamina.CurrVal(), 0, 1e-6);
    Step(5);
    EXPECT_EQ(used, 24);
    // The 25th step, which empties the meter, counts as empty and not as use. With the 5 steps
    // after it that makes 6, while use stays at 24.
    EXPECT_EQ(empty, 6);
}

TEST_F(MetersTest, StaminaRefillsUpToItsMaximumWhileNotInUse) {
    int regen = 0;
    auto& stamina = Make<StaminaController>([&](StaminaController& s) {
        s.maxVal = 1;
        s.regenRate = 2;
        s.onRegenStamina.AddListener([&] { ++regen; });
    });
    stamina.SetCurrVal(0);
    Step(10);
    // 10 steps of 0.02 s at a rate of 2 a second give 0.4.
    EXPECT_NEAR(stamina.CurrVal(), 0.4f, 1e-5);
    Step(40);
    EXPECT_FLOAT_EQ(stamina.CurrVal(), 1);
    // The remaining 0.6 takes about 15 steps, so roughly 25 of the last 40 run at the maximum and
    // still report.
    EXPECT_EQ(regen, 50);  // also at full
}

// ---------------------------------------------------------------------------------------------------
// Displays.

struct BarCase {
    const char* name;
    float curr;
    float max;
    float fill;
    const char* label;
};

class ResourceBar : public MetersTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ResourceBar, FillsToTheShareAndCountsCurrOverMax) {
    const BarCase& c = GetParam();
    SceneObject& object = engine->CreateObject("Display");
    auto& display = object.AddComponent<ResourceDisplay>();
    Image& bar = engine->CreateObject("Bar").AddComponent<Image>();
    Text& label = engine->CreateObject("Count").AddComponent<Text>();
    display.resourceBar = bar;
    display.countText = label;
    display.DisplayResource(c.curr, c.max);
    // The fill is checked only after it has had time to settle, not right after the call.
    engine->RunSeconds(1.1);
    EXPECT_NEAR(bar.fillAmount, c.fill, 1e-4);
    EXPECT_EQ(label.text, c.label);
}

// Labels carry no trailing zeros, so 3 reads "3" and 2.5 reads "2.5". A maximum of 0 allows no
// division, and that case expects a full bar.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceBar,
                         ::testing::Values(BarCase{"Part", 3, 4, 0.75f, "3 / 4"},
                                           BarCase{"Fraction", 2.5f, 5, 0.5f, "2.5 / 5"},
                                           BarCase{"NoMaximumReadsFull", 7, 0, 1, "7 / 0"}),
                         test::CaseName());

class ResourceIcons : public MetersTest {
protected:
    ResourceIcons() {
        RegisterEngineTypes(registry);
        RegisterCombatTypes(registry);
        TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
        icon = library.Create("Icon");
        // The controller sits on the template's root so that each icon made from it carries one;
        // Row reads it without a null check.
        icon->Root()->AddComponent<ResourceIconController>();
        SceneObject& object = engine->CreateObject("Display");
        display = &object.AddComponent<ResourceDisplay>();
        display->displayType = ResourceDisplayType::Icon;
        display->iconTemplate = icon;
        display->iconParent = &engine->CreateObject("Icons").GetTransform();
        bar = &engine->CreateObject("Bar").AddComponent<Image>();
        display->resourceBar = *bar;
    }
    // "full" or "empty" per icon shown, in order.
    std::vector<std::string> Row() const {
        std::vector<std::string> row;
        for (const Ref<SceneObject>& entry : display->icons) {
            row.push_back(entry->GetComponent<ResourceIconController>()->isEmpty ? "empty" : "full");
        }
        return row;
    }

    TypeRegistry registry;
    TemplateRef icon;
    ResourceDisplay* display = nullptr;
    Image* bar = nullptr;
};

TEST_F(ResourceIcons, StartedUnitsShowAsIconsAndTheBarIsSwitchedOff) {
    display->showEmptyIcon = true;
    display->DisplayResource(2.5f, 4);
    // The row holds five icons for a maximum of 4: 2.5 shows as three full ones, and the missing
    // 1.5 shows as two empty ones.
    EXPECT_EQ(Row(), (std::vector<std::string>{"full", "full", "full", "empty", "empty"}));
    EXPECT_FALSE(bar->IsEnabled());
}

TEST_F(ResourceIcons, EachDisplayReplacesTheIconsIncludingThoseAlreadyThere) {
    SceneObject& placed = engine->CreateObject("Placed");
    placed.GetTransform().SetParent(display->iconParent.Get());
    display->DisplayResource(2, 4);  // no empty icons without showEmptyIcon
    display->DisplayResource(1, 4);
    // Gives removed objects a frame to leave the hierarchy before the children are counted.
    engine->RunFrames(1);
    EXPECT_EQ(Row(), (std::vector<std::string>{"full"}));
    // The placed object and the two icons of the first call are gone, which leaves the single icon
    // of the second.
    EXPECT_EQ(display->iconParent->Children().size(), 1u);
}

// ---------------------------------------------------------------------------------------------------
// Damage.

struct DamageCase {
    const char* name;
    bool healthOnChild;
};

class DamageDealing : public MetersTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageDealing, ReachesHealthOnTheTargetOrBelowIt) {
    SceneObject& target = engine->CreateObject("Target");
    // Both branches are references to scene objects, so nothing is copied and the holder may be
    // the target itself.
    SceneObject& holder = GetParam().healthOnChild ? engine->CreateObject("Child") : target;
    // When the holder is the target it gets no parent, since an object cannot be placed under
    // itself.
    holder.GetTransform().SetParent(&holder == &target ? nullptr : &target.GetTransform());
    auto& health = holder.AddComponent<HealthController>();
    health.maxVal = 5;
    // The maximum was set after the component was added to a live object, so the current value is
    // set by hand. The hit of 2 then leaves 5 - 2 = 3.
    health.SetCurrVal(5);
    auto& damager = engine->CreateObject("Spike").AddComponent<ObjectDamager>();
    damager.damageValue = 2;
    damager.DealDamage(&target);
    EXPECT_FLOAT_EQ(health.CurrVal(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageDealing,
                         ::testing::Values(DamageCase{"OnTarget", false}, DamageCase{"OnChild", true}),
                         test::CaseName());

TEST_F(MetersTest, DamageWithoutADamageableTargetIsLogged) {
    LogCapture log;
    auto& damager = engine->CreateObject("Spike").AddComponent<ObjectDamager>();
    damager.DealDamage(&engine->CreateObject("Rock"));
    damager.DealDamage(nullptr);
    // This message names the object that was hit, while the one for a null target has only the
    // damager to name.
    EXPECT_TRUE(log.Has(LogLevel::Error, "No damage interface found in Rock"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectDamager on Spike: DealDamage needs a target object"));
}

// ---------------------------------------------------------------------------------------------------
// The power-up bar.

class PowerUp : public MetersTest {
protected:
    PowerUpBar& MakeBar(std::vector<int> required, bool autoActivate = false) {
        return Make<PowerUpBar>([&](PowerUpBar& bar) {
            // Moving out of the captured list is fine because Make runs this callback once.
            bar.requiredPower = std::move(required);
            bar.powerUpDuration = 1;
            bar.autoActivatePowerUp = autoActivate;
            // The label is linked before the wake, so the bar can write its first text, such as
            // "0/5", on creation.
            bar.powerTextDisplay = engine->CreateObject("Label").AddComponent<Text>();
            bar.onPowerFilled.AddListener([this] { journal.push_back("filled"); });
            bar.onPowerActivated.AddListener([this] { journal.push_back("activated"); });
            bar.onPowerEnd.AddListener([this] { journal.push_back("end"); });
        });
    }
    std::vector<std::string> journal;
};

TEST_F(PowerUp, FirstRequirementOnceThenTheLastRepeats) {
    PowerUpBar& bar = MakeBar({5, 10});
    EXPECT_EQ(bar.powerTextDisplay->text, "0/5");
    bar.AddPower(3);
    EXPECT_EQ(bar.powerTextDisplay->text, "3/5");
    bar.ActivatePower();  // not full: nothing
    EXPECT_TRUE(journal.empty());
    bar.AddPower(2);
    // Power past the requirement is not carried over: 3 + 2 fills the 5, and these 4 change
    // nothing.
    bar.AddPower(4);  // already full: lost
    EXPECT_EQ(bar.currPower, 5);
    bar.ActivatePower();
    EXPECT_TRUE(bar.isPowerActive);
    bar.AddPower(8);  // during the power: lost
    EXPECT_EQ(bar.currPower, 0);
    // Slightly longer than the one-second powerUpDuration, so the power has ended when the flag is
    // read.
    engine->RunSeconds(1.05);
    EXPECT_FALSE(bar.isPowerActive);
    // The label still shows the first requirement here; the 10 appears with the next AddPower.
    EXPECT_EQ(bar.powerTextDisplay->text, "0/5");
    for (int round = 0; round < 2; ++round) {
        bar.AddPower(9);
        EXPECT_EQ(bar.powerTextDisplay->text, "9/10");
        bar.AddPower(1);
        bar.ActivatePower();
        engine->RunSeconds(1.05);
    }
    // Three activations leave the count at 1, the index of the last entry in requiredPower, which
    // is why 10 is asked for in both later rounds.
    EXPECT_EQ(bar.powerActivatedCount, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"filled", "activated", "end", "filled", "activated", "end",
                                                 "filled", "activated", "end"}));
}

TEST_F(PowerUp, AutoActivationStartsThePowerWhenFull) {
    PowerUpBar& bar = MakeBar({2}, /*autoActivate=*/true);
    bar.AddPower(2);
    EXPECT_TRUE(bar.isPowerActive);
    // No frame runs between the call and this check, so filling and activation both happen inside
    // AddPower, in that order.
    EXPECT_EQ(journal, (std::vector<std::string>{"filled", "activated"}));
}

TEST_F(PowerUp, AnEmptyRequirementListIsAnErrorAndDisablesTheBar) {
    // The capture starts before the bar is made, so an error logged on creation is caught as well.
    LogCapture log;
    PowerUpBar& bar = MakeBar({});
    bar.AddPower(3);
    bar.ActivatePower();
    EXPECT_TRUE(log.Has(LogLevel::Error, "PowerUpBar on Meter: requiredPower is empty; the bar is disabled"));
    EXPECT_FALSE(bar.IsEnabled());
    // The calls on the disabled bar must leave no trace, neither stored power nor an event.
    EXPECT_EQ(bar.currPower, 0);
    EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------------------------------------------
// The balance.

struct BalanceCase {
    const char* name;
    float left;
    float right;
    float fill;
    const char* label;
};

class Balance : public MetersTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(Balance, FillsWithTheLeftShare) {
    const BalanceCase& c = GetParam();
    auto& balance = engine->CreateObject("Balance").AddComponent<BalanceOfPower>();
    Image& fill = engine->CreateObject("Fill").AddComponent<Image>();
    Text& label = engine->CreateObject("Label").AddComponent<Text>();
    balance.balanceOfPowerDisplay = fill;
    balance.valueDisplay = label;
    balance.SetLeftValue(c.left);
    // The right side is passed as an int, so the cases keep it whole; a fraction would be cut off
    // before it reached the balance.
    balance.SetRightValue(static_cast<int>(c.right));
    engine->RunSeconds(0.5);
    EXPECT_NEAR(fill.fillAmount, c.fill, 1e-4);
    EXPECT_EQ(label.text, c.label);
}

// The fill is left / (left + right): 3 and 1 give 3 / 4 = 0.75, and 1.5 and 0 give 1. Two zeros
// have no share to compute, and the expected fill is the even 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, Balance,
                         ::testing::Values(BalanceCase{"Even", 3, 3, 0.5f, "3/3"},
                                           BalanceCase{"LeftAhead", 3, 1, 0.75f, "3/1"},
                                           BalanceCase{"Fraction", 1.5f, 0, 1, "1.5/0"},
                                           BalanceCase{"BothZeroIsNeutral", 0, 0, 0.5f, "0/0"}),
                         test::CaseName());

}  // namespace
}  // namespace ck
