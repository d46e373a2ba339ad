/*
 * Simulates a small bowling lane to check when a physics body earns a point and when those points
 * win the level. The fixture boots one level with a chosen requirement, lays a floor and records
 * game ends; tests then add pins, run frames and start the game. One table calls the scoring rule
 * directly, while the other tests let the engine move the bodies. Scoring depends on the game
 * having started, so the order of adding pins, running frames and calling GameDoStart is part of
 * what is tested.
 */
#include "casualkit/core/GameManager.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/ScoreOnVelocity.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// A bowling lane: a static floor, pins that score when knocked over, and the level won at `requirement`
// points.
class PinLane : public test::ManagerTest {
protected:
    explicit PinLane(int requirement = 3) {
        levels->levelList = MakeLevels(1);
        // The requirement goes into the level list before Boot, so the level starts with it. The
        // default of 3 matches the three pins used by the tests that win.
        levels->levelList->data[0].rating.m_scoreReqs = {requirement};
        Boot();
        SceneObject& floor = engine->CreateObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at height 0. A pin is 1.5 high
        // and centred at 0.75, so it stands exactly on the floor.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 40};
        gameEnd = LevelManager::OnGameEnd.Connect([this](bool isWin) { ends.push_back(isWin); }, root);
    }

    ScoreOnVelocity& AddPin(float x) {
        SceneObject& pin = engine->CreateObject("Pin");
        pin.SetTag("Score");
        pin.GetTransform().SetPosition({x, 0.75f, 0});
        pin.AddComponent<BoxCollider>().size = {0.3f, 1.5f, 0.3f};
        pin.AddComponent<RigidBody>().mass = 0.5f;
        return pin.AddComponent<ScoreOnVelocity>();
    }

    std::vector<bool> ends;
    ScopedConnection gameEnd;
};

// When a body scores: at the trigger speed, or rolled past the tip angle either way from where it started. A
// roll reading just under 360 is the start roll wobbling, not a tip.
struct TipCase {
    const char* name;
    float startRoll;
    float speed;
    float roll;
    bool scores;
};

class ScoreOnVelocityTip : public PinLane, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ScoreOnVelocityTip, ScoresOnSpeedOrTip) {
    const TipCase& c = GetParam();
    ScoreOnVelocity& pin = AddPin(0);
    // No frame runs in this test, so the start rotation is set by hand and the rule is asked
    // directly with made-up readings.
    pin.startRotation = {0, 0, c.startRoll};
    EXPECT_EQ(pin.ShouldScore(c.speed, c.roll), c.scores);
}

// The two limits differ at the edge: a speed of exactly 50 scores, but a roll of exactly 10 does
// not and 10.5 does. The roll is measured from the start roll: from 30, a reading of 15 is 15
// degrees away and scores, while 35 is 5 away and does not.
INSTANTIATE_TEST_SUITE_P(Table, ScoreOnVelocityTip,
                         ::testing::Values(TipCase{"AtRest", 0, 0, 0, false},
                                           TipCase{"TriggerSpeed", 0, 50, 0, true},
                                           TipCase{"JustBelowSpeed", 0, 49.9f, 0, false},
                                           TipCase{"TippedRight", 0, 0, 10.5f, true},
                                           TipCase{"AtTheTipAngle", 0, 0, 10, false},
                                           TipCase{"TippedLeftReadsHigh", 0, 0, 355, true},
                                           TipCase{"WobbleUnderFullTurn", 0, 0, 359.5f, false},
                                           TipCase{"BackFromATiltedStart", 30, 0, 15, true},
                                           TipCase{"NearATiltedStart", 30, 0, 35, false}),
                         test::CaseName());

TEST_F(PinLane, NothingScoresBeforeTheGameStarts) {
    ScoreOnVelocity& pin = AddPin(0);
    engine->RunFrames(2);
    // 60 is above the trigger speed of 50 used in the table, so the missing game start is what
    // keeps the score at 0.
    pin.GetComponent<RigidBody>()->SetVelocity({60, 0, 0});
    engine->RunFrames(2);
    EXPECT_EQ(score->Score(), 0);
    EXPECT_FALSE(pin.hasTriggered);
}

TEST_F(PinLane, AFlungPinScoresOnceAndTheLastPointWinsAfterTheDelay) {
    std::vector<ScoreOnVelocity*> pins{&AddPin(-4), &AddPin(0), &AddPin(4)};
    engine->RunFrames(2);
    levels->GameDoStart();
    for (ScoreOnVelocity* pin : pins) {
        // The pins stand 4 apart and fly straight up, so they do not hit each other. Earlier pins
        // are still moving fast while later ones are thrown, so a total of 3 also shows that no
        // pin scores twice.
        pin->GetComponent<RigidBody>()->SetVelocity({0, 60, 0});
        engine->RunFrames(2);
    }
    EXPECT_EQ(score->Score(), 3);
    EXPECT_TRUE(ends.empty());

    // The last point does not end the game at once, as the empty list above shows. Running 1.1
    // seconds passes the delay, after which one win is announced.
    engine->RunSeconds(1.1);  // winDelay
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(game->IsWinResult());
    EXPECT_EQ(score->Score(), 3);
}

TEST_F(PinLane, APinStartedDuringAGameCountsFromItsFirstTick) {
    levels->GameDoStart();
    // This pin is added after the game start was announced, so it has to pick up the running game
    // in its own first frame.
    ScoreOnVelocity& pin = AddPin(0);
    engine->RunFrames(1);
    EXPECT_TRUE(pin.hasGameStarted);
    // Knocked over by hand: the roll changes, the speed stays low.
    pin.GetTransform().SetEulerAngles({0, 0, 80});
    engine->RunFrames(2);
    EXPECT_TRUE(pin.hasTriggered);
    EXPECT_EQ(score->Score(), 1);
}

TEST_F(PinLane, ABallRolledIntoThePinsKnocksThemOver) {
    std::vector<ScoreOnVelocity*> pins{&AddPin(0), &AddPin(1), &AddPin(2)};
    SceneObject& ball = engine->CreateObject("Ball");
    ball.SetTag("Player");
    ball.GetTransform().SetPosition({-6, 0.4f, 0});
    ball.AddComponent<SphereCollider>().radius = 0.4f;
    auto& body = ball.AddComponent<RigidBody>();
    body.mass = 6;
    engine->RunFrames(2);

    levels->GameDoStart();
    // The speed of 12 is far below the trigger speed of 50, so the pins are expected to score by
    // tipping. The ball has 12 times the mass of a pin, and the pins are 1.5 high but 1 apart, so
    // a falling pin can reach the next. Four seconds leave time for the falls and the win delay.
    body.SetVelocity({12, 0, 0});
    engine->RunSeconds(4);

    EXPECT_EQ(score->Score(), 3);
    EXPECT_EQ(ends, std::vector<bool>{true});
}

}  // namespace
}  // namespace ck
