/*
 * Checks what the player sees of a streak and how a frenzy meter fills, runs and empties. The
 * streak tests change the streak on the score manager and read two labels, or the events fired for
 * certain counts. The frenzy tests feed points to a handler, then run frames to let its countdown
 * pass, reading the fill, glow, particles and timer text. Components are built on dormant objects,
 * wired up and then woken, so that they start with their fields already set.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ComboDisplay.h"
#include "casualkit/level/FrenzyHandler.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/StreakDisplay.h"
#include "casualkit/level/StreakHandler.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// Turns seconds into frames for the frenzy tests, which rely on the engine advancing 1/60 of a
// second per frame.
constexpr int kFramesPerSecond = 60;

// A level in play with a streak label and a combo label listening to the score manager.
class StreakTest : public test::ManagerTest {
protected:
    StreakTest() {
        levels->levelList = MakeLevels(3);
        Boot();
        // The object stays dormant until the labels and settings are in place. Waking it earlier
        // would start the displays with null labels.
        SceneObject& object = engine->CreateObject("Streak", nullptr, /*dormant=*/true);
        streak = &object.AddComponent<StreakDisplay>();
        streak->streakDisplay = &engine->CreateObject("StreakLabel").AddComponent<Text>();
        streak->minAngle = -15;
        streak->maxAngle = 15;
        streak->valuePrefix = "+";
        streak->valueSuffix = "!";
        combo = &object.AddComponent<ComboDisplay>();
        combo->comboText = &engine->CreateObject("ComboLabel").AddComponent<Text>();
        engine->Wake(object);
    }
    std::string StreakShown() const { return streak->streakDisplay->GetText(); }
    std::string ComboShown() const { return combo->comboText->GetText(); }

    StreakDisplay* streak = nullptr;
    ComboDisplay* combo = nullptr;
};

// A streak sequence, step by step: what each label shows after the change. Steps of 0 reset.
TEST_F(StreakTest, LabelsFollowTheStreak) {
    struct Step {
        int delta;
        int streak;
        const char* streakText;
        const char* comboText;
    };
    // The sequence opens with a reset because a booted manager already holds a streak of 1. In the
    // capped step 4 + 3 would be 7, and both labels show the capped 5.
    const std::vector<Step> steps = {
        {0, 0, "", ""},
        {1, 1, "", "x 1  Combo!"},
        {1, 2, "+2!", "x 2  Combo!"},
        {2, 4, "+4!", "x 4  Combo!"},
        {3, 5, "+5!", "x 5  Combo!"},  // capped at the manager's maxStreak
        {0, 0, "", ""},
    };
    for (const Step& step : steps) {
        if (step.delta == 0) {
            score->ResetStreak();
        } else {
            score->UpdateStreak(step.delta);
        }
        // Adds the step's streak to any failure message, since the checks share the same lines for
        // each step.
        SCOPED_TRACE(step.streak);
        EXPECT_EQ(score->CurrStreak(), step.streak);
        EXPECT_EQ(StreakShown(), step.streakText);
        EXPECT_EQ(ComboShown(), step.comboText);
        // Angles can read back between 0 and 360, so a tilt of -10 may appear as 350. Subtracting
        // 360 above 180 brings it back to the signed range set by minAngle and maxAngle, with 0.01
        // of slack for rounding.
        const float tilt = streak->streakDisplay->GetTransform().LocalEulerAngles().z;
        const float wrapped = tilt > 180 ? tilt - 360 : tilt;
        EXPECT_GE(wrapped, -15.01f);
        EXPECT_LE(wrapped, 15.01f);
    }
}

TEST_F(StreakTest, TextOptionsAndTheGameEnd) {
    streak->showValue = false;
    streak->ChangePrefix("Great");
    streak->ChangeSuffix(" run");
    combo->comboPrefix = "";
    // The streak goes from 1 to 3. With showValue off the number is left out and the prefix and
    // suffix are joined as they are, so the space in the result comes from the suffix.
    score->UpdateStreak(2);
    EXPECT_EQ(StreakShown(), "Great run");
    EXPECT_EQ(ComboShown(), " 3  Combo!");

    game->ResolveGame(true, 0);
    EXPECT_FALSE(streak->GetObject().ActiveInHierarchy()) << "the streak display hides at the game end";
}

TEST_F(StreakTest, OnlyTheFirstRowWithTheValueFires) {
    SceneObject& object = engine->CreateObject("Handler", nullptr, /*dormant=*/true);
    auto& handler = object.AddComponent<StreakHandler>();
    std::vector<std::string> fired;
    // Two rows share the value 2. The first match ends the search, so the text of the third row
    // must not turn up.
    const std::vector<std::pair<int, std::string>> rows = {{2, "two"}, {3, "three"}, {2, "again"}};
    // Sized first: copying a list keeps only its wired listeners, not those added by code.
    handler.streakEvents.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        handler.streakEvents[i].streakCountTrigger = rows[i].first;
        handler.streakEvents[i].onStreakReached.AddListener(
            [&fired, name = rows[i].second] { fired.push_back(name); });
    }
    engine->Wake(object);
    score->UpdateStreak(1);  // 2
    score->UpdateStreak(1);  // 3
    score->UpdateStreak(1);  // 4: no row
    score->ResetStreak();
    // Reaching 2 again after a reset fires the row a second time: a row is not used up by firing.
    score->UpdateStreak(2);  // 2
    EXPECT_EQ(fired, (std::vector<std::string>{"two", "three", "two"}));

    object.SetActive(false);
    // Going 2, 1, 2 lands on a value with a row, so an unchanged count shows that the inactive
    // handler has stopped listening.
    score->UpdateStreak(-1);
    score->UpdateStreak(1);
    EXPECT_EQ(fired.size(), 3u) << "a disabled handler does not listen";
}

// A frenzy handler with a meter, a glow, a timer label and one particle effect, on a level in play.
class FrenzyTest : public test::ManagerTest {
protected:
    FrenzyTest() {
        levels->levelList = MakeLevels(3);
        Boot();
    }
    // Each step gives the points needed and the frenzy's length in seconds, so {10, 2} asks for 10
    // points and lasts 2 seconds. Each call builds a new object and points handler at it; an
    // earlier one stays in the scene unless the test deactivates it.
    FrenzyHandler& Make(const std::vector<FrenzyData>& steps) {
        SceneObject& object = engine->CreateObject("Frenzy", nullptr, /*dormant=*/true);
        handler = &object.AddComponent<FrenzyHandler>();
        handler->frenzyProgression = steps;
        handler->frenzyFill = &engine->CreateObject("Meter").AddComponent<Image>();
        handler->glowObject = &engine->CreateObject("Glow");
        handler->timerText = &engine->CreateObject("Timer").AddComponent<Text>();
        handler->defaultFillColor = Vec4(0, 1, 0, 1);
        handler->particles.emplace_back(&engine->CreateObject("Sparks").AddComponent<ParticleSystem>());
        engine->Wake(object);
        return *handler;
    }
    float Fill() const { return handler->frenzyFill->fillAmount; }
    bool Glowing() const { return handler->glowObject->ActiveInHierarchy(); }
    bool Sparking() const { return handler->particles[0]->GetObject().ActiveInHierarchy(); }
    std::string Timer() const { return handler->timerText->GetText(); }
    // Adding 0.5 rounds to the nearest frame. Without it, a product just below a whole number
    // would be cut and lose a frame.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    FrenzyHandler* handler = nullptr;
};

TEST_F(FrenzyTest, FillsStartsDrainsAndEnds) {
    Make({{10, 2}});
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(Timer(), "Frenzy");
    EXPECT_FALSE(Glowing());
    EXPECT_EQ(handler->frenzyFill->color, Vec4(0, 1, 0, 1));

    // The fill is points over requirement, 4 / 10 = 0.4. The next 7 make 11, which passes 10 and
    // starts the frenzy with the points back at 0.
    handler->AddFrenzyPoints(4);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    handler->AddFrenzyPoints(7);  // 11: a frenzy; the extra point is not carried over
    EXPECT_TRUE(handler->isFrenzyTime);
    EXPECT_FALSE(handler->canGetFrenzy);
    EXPECT_EQ(handler->frenzyTriggered, 1);
    EXPECT_FLOAT_EQ(handler->currFrenzyPoints, 0);
    EXPECT_TRUE(Glowing());
    EXPECT_TRUE(Sparking());
    EXPECT_EQ(handler->frenzyFill->color, Vec4(1, 0, 0, 1));

    handler->AddFrenzyPoints(5);
    EXPECT_FLOAT_EQ(handler->currFrenzyPoints, 0) << "points during a frenzy are lost";

    // After half a second 1.5 of the 2 seconds remain, a fill of 0.75. The tolerance of 0.02
    // covers about two frames. The later run brings the total to 2.1 seconds, just past the end.
    RunSeconds(0.5f);
    EXPECT_NEAR(Fill(), 0.75f, 0.02f) << "the meter drains over the frenzy";
    EXPECT_EQ(Timer(), "1.50");

    RunSeconds(1.6f);
    EXPECT_FALSE(handler->isFrenzyTime);
    EXPECT_TRUE(handler->canGetFrenzy);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(Timer(), "Frenzy");
    EXPECT_FALSE(Glowing());
    EXPECT_FALSE(Sparking());
    EXPECT_EQ(handler->frenzyFill->color, Vec4(0, 1, 0, 1));
    handler->AddFrenzyPoints(5);
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "idle again, collecting";
}

TEST_F(FrenzyTest, EachFrenzyTakesTheNextStepAndTheLastRepeats) {
    Make({{1, 0.5f}, {2, 1}, {3, 1.5f}});
    struct Frenzy {
        float points;
        int stepAfter;
    };
    // The second number is the step index after the frenzy: 1, then 2, then still 2, because index
    // 2 is the last of three steps and repeats.
    for (const Frenzy& frenzy : std::vector<Frenzy>{{1, 1}, {2, 2}, {3, 2}, {3, 2}}) {
        // Read before the points go in, while the active step is surely the one about to run,
        // because a finished frenzy moves on to the next.
        const float duration = handler->ActiveFrenzyData()->FrenzyDuration();
        // Stops half a point short, then adds exactly that half. Meeting the requirement is
        // enough; it need not be exceeded.
        handler->AddFrenzyPoints(frenzy.points - 0.5f);
        EXPECT_FALSE(handler->isFrenzyTime) << "short of the step's requirement";
        handler->AddFrenzyPoints(0.5f);
        EXPECT_TRUE(handler->isFrenzyTime);
        EXPECT_FLOAT_EQ(handler->currFrenzyTime, duration);
        RunSeconds(duration + 0.1f);
        EXPECT_EQ(handler->currFrenzyAchieved, frenzy.stepAfter);
    }
    EXPECT_EQ(handler->frenzyTriggered, 4);
}

TEST_F(FrenzyTest, ALossClearsPointsAndParticlesButTheFrenzyRunsOut) {
    Make({{10, 2}});
    handler->AddFrenzyPoints(10);
    // A loss in the middle of a frenzy stops the particles at once, but the glow, colour and
    // countdown go on until the 2 seconds are over.
    game->ResolveGame(false, 0);
    EXPECT_FALSE(Sparking());
    EXPECT_TRUE(Glowing());
    EXPECT_TRUE(handler->isFrenzyTime);
    EXPECT_EQ(handler->frenzyFill->color, Vec4(1, 0, 0, 1));
    RunSeconds(2.1f);
    EXPECT_FALSE(Glowing());
    EXPECT_EQ(Timer(), "Frenzy");
}

TEST_F(FrenzyTest, ALossWhileIdleEmptiesTheMeterAndAWinDoesNothing) {
    Make({{10, 2}});
    handler->AddFrenzyPoints(6);
    // The handler method is called directly, so a win and a loss can be tried in turn without
    // resolving the game. The win leaves 6 of 10 points in place and the loss clears them.
    handler->OnGameOver(true);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    handler->OnGameOver(false);
    EXPECT_FLOAT_EQ(Fill(), 0);
    handler->AddFrenzyPoints(3);
    handler->ResetCurrFrenzyPoints();
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(FrenzyTest, PointsAreIgnoredWhenSwitchedOffOrInactive) {
    Make({{10, 2}});
    handler->disableFrenzy = true;
    // 20 is twice the requirement, so if either switch were ignored a frenzy would start and show
    // in the checks. The two switches are tried one at a time.
    handler->AddFrenzyPoints(20);
    EXPECT_FLOAT_EQ(handler->currFrenzyPoints, 0);
    handler->disableFrenzy = false;
    handler->GetObject().SetActive(false);
    handler->AddFrenzyPoints(20);
    EXPECT_FLOAT_EQ(handler->currFrenzyPoints, 0);
    EXPECT_EQ(handler->frenzyTriggered, 0);
}

TEST_F(FrenzyTest, NoMeterMeansNoCountdownLabel) {
    // Built by hand because Make always attaches a meter, and this test needs frenzyFill left
    // unset.
    SceneObject& object = engine->CreateObject("Frenzy", nullptr, /*dormant=*/true);
    handler = &object.AddComponent<FrenzyHandler>();
    handler->frenzyProgression = {{5, 1}};
    handler->timerText = &engine->CreateObject("Timer").AddComponent<Text>();
    engine->Wake(object);
    handler->AddFrenzyPoints(5);
    RunSeconds(0.5f);
    EXPECT_EQ(Timer(), "Frenzy");
    EXPECT_FLOAT_EQ(handler->currFrenzyTime, 1) << "the countdown runs only with a meter";
}

TEST_F(FrenzyTest, ARequirementOfZeroOrLessShowsAnEmptyMeter) {
    // A fill worked out as points over requirement would divide by zero here, or turn negative, so
    // the meter has to be held at 0. Adding 0 points is enough to start, since 0 is not below 0 or
    // -3.
    for (const float requirement : {0.f, -3.f}) {
        Make({{requirement, 1}});
        EXPECT_FLOAT_EQ(Fill(), 0) << requirement;
        handler->AddFrenzyPoints(0);
        EXPECT_TRUE(handler->isFrenzyTime) << "any points reach such a requirement";
        RunSeconds(1.1f);
        EXPECT_FLOAT_EQ(Fill(), 0) << requirement;
        // Retires this handler before the next pass builds another, so the two do not run side by
        // side.
        handler->GetObject().SetActive(false);
    }
}

TEST_F(FrenzyTest, AnEmptyProgressionIsAnErrorAndSwitchesTheHandlerOff) {
    // Must exist before Make, because the error is logged while the handler wakes.
    LogCapture log;
    Make({});
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "FrenzyHandler Frenzy: frenzyProgression is empty; the frenzy meter is switched off"));
    EXPECT_FALSE(handler->IsEnabled());
    EXPECT_EQ(handler->ActiveFrenzyData(), nullptr);
    // There is no active step to read, so adding points, resetting, losing and running frames must
    // each cope with a null step and change nothing.
    handler->AddFrenzyPoints(100);
    handler->ResetCurrFrenzyPoints();
    game->ResolveGame(false, 0);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(handler->currFrenzyPoints, 0);
    EXPECT_EQ(handler->frenzyTriggered, 0);
}

}  // namespace
}  // namespace ck
