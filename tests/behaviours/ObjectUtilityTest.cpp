/*
 * Drives an ObjectUtility through its operations and checks what they do to the object's
 * transform, the score, the time scale, the log and the end of the game. Most cases share a
 * fixture with a running game and two vectors filled by the level-end and game-end events: a case
 * calls an operation, runs the engine to just before and just after the expected moment, and
 * compares the state. The last two cases start from a bare engine instead and look at what gets
 * logged when managers were never made or are already destroyed.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectUtility.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/ActionArg.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

// A toolbox on an object of the level scene of a booted game that has started, with the level
// manager's and the game manager's game-end events recorded.
class ObjectUtilityTest : public test::MoverTest {
protected:
    ObjectUtilityTest() {
        // The by-name calls in WiredCallsByNameReachTheManagers look their operations up in this
        // registry.
        RegisterBehaviourTypes(registry);
        // Later cases depend on both values: the axis moves and RemoveParent expect to start at
        // (1, 2, 3), and the DestroyObject error text contains "Tool".
        utility = &AddMover<ObjectUtility>({}, Vec3(1, 2, 3), "Tool");
        // Connected before StartGame, so an end event raised as early as the start would be
        // recorded too. Each entry is the isWin flag of one event, in order, which lets a
        // comparison check the outcome and the number of events together.
        levelEnds = LevelManager::OnGameEnd.Connect([this](bool isWin) { levelEnd.push_back(isWin); }, root);
        gameEnds = GameManager::OnGameEnd.Connect([this](bool isWin) { gameEnd.push_back(isWin); }, root);
        StartGame();
    }

    Transform& ToolTransform() { return utility->GetObject().GetTransform(); }

    ObjectUtility* utility = nullptr;
    std::vector<bool> levelEnd;
    std::vector<bool> gameEnd;
    // Declared after the vectors, so the connections are destroyed first and the vectors outlive
    // the handlers that push into them.
    ScopedConnection levelEnds;
    ScopedConnection gameEnds;
};

TEST_F(ObjectUtilityTest, ResolveGameEndsTheGameOnlyWhileActive) {
    struct Case {
        const char* name;
        bool isActive;
        bool isWin;
        std::vector<bool> ends;
    };
    // The inactive row asks for a win yet expects an empty list: a switched-off toolbox drops the
    // call instead of ending the game with another result.
    const Case cases[] = {
        {"win", true, true, {true}}, {"loss", true, false, {false}}, {"inactive", false, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one game, so without the reset the loss row would start from a game the
        // win row had already resolved.
        game->ResetResolve();
        gameEnd.clear();
        utility->SetActive(c.isActive);
        utility->ResolveGame(c.isWin);
        EXPECT_EQ(gameEnd, c.ends);
    }
}

TEST_F(ObjectUtilityTest, DelayedLoseStopsPlayAtOnceAndResolvesTwoSecondsLater) {
    utility->DelayedLose(2);
    // Checked before a frame runs: the level's end is raised inside the DelayedLose call itself,
    // and the game's end alone waits for the delay.
    EXPECT_EQ(levelEnd, std::vector<bool>{false});  // game-aware behaviours stop now
    EXPECT_FALSE(levels->GameStarted());
    EXPECT_FALSE(game->GameHasResolved());

    // The two runs bracket the delay: 1.9 s is short of the 2 s, 1.9 + 0.2 = 2.1 s is past it.
    engine->RunSeconds(1.9);
    EXPECT_FALSE(game->GameHasResolved());
    engine->RunSeconds(0.2);
    EXPECT_TRUE(game->GameHasResolved());
    EXPECT_EQ(gameEnd, std::vector<bool>{false});
}

TEST_F(ObjectUtilityTest, ADelayedWinSwitchedOffBeforeItsTimeOnlyStopsPlay) {
    utility->DelayedWin(1);
    // Switched off after the call, so the level's end is already recorded. What has to lapse is
    // the pending resolve, due at 1 s and still absent at 1.5 s.
    utility->SetActive(false);
    engine->RunSeconds(1.5);
    EXPECT_EQ(levelEnd, std::vector<bool>{true});
    EXPECT_FALSE(game->GameHasResolved());
}

TEST_F(ObjectUtilityTest, DoWinIfScoreReachWinsOnceTheRequirementIsReached) {
    // One point short of the requirement. The next point makes exactly 100, so reaching the
    // requirement is enough and exceeding it is not needed.
    score->AddScore(99);
    utility->DoWinIfScoreReach();
    EXPECT_TRUE(gameEnd.empty());
    score->AddScore(1);  // the level asks for 100
    utility->DoWinIfScoreReach();
    EXPECT_EQ(gameEnd, std::vector<bool>{true});
}

TEST_F(ObjectUtilityTest, ScoreOperationsGoToTheScoreManager) {
    score->maxScoreMult = 4;
    utility->AddScore(10);
    EXPECT_FLOAT_EQ(score->Score(), 10);
    // Adds to the multiplier, which starts at 1: 1 + 2 = 3. The next call would give 3 + 5 = 8 and
    // is held at maxScoreMult, 4.
    utility->AddScoreMultiplier(2);
    EXPECT_FLOAT_EQ(score->ScoreMult(), 3);
    utility->AddScoreMultiplier(5);
    EXPECT_FLOAT_EQ(score->ScoreMult(), 4);  // capped
    // An explicit factor is used alone, without the current multiplier of 4: 10 x 1.5 = 15. The
    // call without an argument takes that multiplier: 15 x 4 = 60.
    utility->MultiplyScore(1.5f);
    EXPECT_FLOAT_EQ(score->Score(), 15);
    utility->MultiplyScore();
    EXPECT_FLOAT_EQ(score->Score(), 60);
    score->UpdateStreak(2);
    utility->ResetStreak();
    EXPECT_EQ(score->CurrStreak(), 0);

    utility->SetActive(false);
    utility->AddScore(10);
    EXPECT_FLOAT_EQ(score->Score(), 60);
}

TEST_F(ObjectUtilityTest, MovesTweenOneAxisAndKeepTheOthers) {
    struct Case {
        const char* name;
        std::function<void(ObjectUtility&)> move;
        Vec3 end;
    };
    // MoveTo... sets the coordinate and MoveObject... adds to it. From (1, 2, 3), MoveToX(4) ends
    // at x = 4 and MoveObjectX(4) at x = 1 + 4 = 5.
    const Case cases[] = {
        {"MoveToX", [](ObjectUtility& u) { u.MoveToX(4); }, {4, 2, 3}},
        {"MoveToY", [](ObjectUtility& u) { u.MoveToY(-1); }, {1, -1, 3}},
        {"MoveToZ", [](ObjectUtility& u) { u.MoveToZ(0); }, {1, 2, 0}},
        {"MoveObjectX", [](ObjectUtility& u) { u.MoveObjectX(4); }, {5, 2, 3}},
        {"MoveObjectY", [](ObjectUtility& u) { u.MoveObjectY(-1); }, {1, 1, 3}},
        {"MoveObjectZ", [](ObjectUtility& u) { u.MoveObjectZ(2); }, {1, 2, 5}},
    };
    utility->tweenTime = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the common start, since the relative rows would otherwise add to wherever the
        // previous row ended.
        ToolTransform().SetPosition(Vec3(1, 2, 3));
        c.move(*utility);
        // currPos holds the destination as soon as the call returns, while the object itself has
        // yet to move.
        EXPECT_EQ(utility->currPos, c.end);
        engine->RunSeconds(0.25);
        EXPECT_NE(ToolTransform().Position(), c.end);  // still on its way
        engine->RunSeconds(0.3);
        EXPECT_NEAR(glm::distance(ToolTransform().Position(), c.end), 0, 1e-4);
    }
}

TEST_F(ObjectUtilityTest, TurnsSetOneLocalAngleAndKeepTheOthers) {
    // A starting Y angle other than zero makes a turn about X that loses the other angles show up.
    ToolTransform().SetLocalEulerAngles(Vec3(0, 30, 0));
    utility->tweenTime = 0.2f;
    utility->RotateObjectX(40);
    EXPECT_NEAR(glm::distance(utility->currRot, Vec3(40, 30, 0)), 0, 1e-3);
    engine->RunSeconds(0.3);
    EXPECT_NEAR(glm::distance(ToolTransform().EulerAngles(), Vec3(40, 30, 0)), 0, 1e-2);

    // Sets the angle and does not add to it: Y goes from 30 to 90, not to 120, and X keeps the 40
    // of the previous turn.
    utility->RotateObjectY(90);
    engine->RunSeconds(0.3);
    EXPECT_NEAR(glm::distance(ToolTransform().EulerAngles(), Vec3(40, 90, 0)), 0, 1e-2);
}

TEST_F(ObjectUtilityTest, RemoveParentKeepsTheWorldPlacementWhileActive) {
    SceneObject& holder = engine->CreateObject("Holder");
    // The offset tells world from local placement: under this holder the tool's local position is
    // (1 - 10, 2, 3) = (-9, 2, 3), where it would jump if detaching kept the local values.
    holder.GetTransform().SetPosition(Vec3(10, 0, 0));
    // The inactive pass comes first and must leave the parent in place; the active pass then
    // detaches.
    for (const bool isActive : {false, true}) {
        SCOPED_TRACE(isActive);
        ToolTransform().SetParent(&holder.GetTransform());
        utility->SetActive(isActive);
        utility->RemoveParent();
        EXPECT_EQ(ToolTransform().Parent() == nullptr, isActive);
        EXPECT_EQ(ToolTransform().Position(), Vec3(1, 2, 3));
    }
}

TEST_F(ObjectUtilityTest, StartDestroyNeedsALifetimeAndTheFlag) {
    struct Case {
        const char* name;
        float lifetime;
        bool active;
        bool destroyed;
    };
    // A lifetime of 0 means no timed destruction, not destruction at once: that row still expects
    // the object after 1.1 s.
    const Case cases[] = {
        {"both", 1, true, true}, {"flag off", 1, false, false}, {"no lifetime", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectUtility& tool =
            AddMover<ObjectUtility>([&c](ObjectUtility& u) { u.objectLifetime = c.lifetime; });
        // A Ref reads as null once its object is destroyed, so it can be tested afterwards, when a
        // plain pointer would dangle.
        const Ref<SceneObject> object(tool.GetObject());
        tool.StartDestroy(c.active);
        engine->RunSeconds(0.9);
        EXPECT_NE(object.Get(), nullptr);
        engine->RunSeconds(0.2);
        EXPECT_EQ(object.Get() == nullptr, c.destroyed);
    }
}

TEST_F(ObjectUtilityTest, DestroyObjectWaitsDestroyDelay) {
    utility->destroyDelay = 0.5f;
    const Ref<SceneObject> crate(engine->CreateObject("Crate"));
    utility->DestroyObject(crate.Get());
    // Still there at 0.4 s and gone by 0.6 s, on either side of the 0.5 s delay.
    engine->RunSeconds(0.4);
    EXPECT_NE(crate.Get(), nullptr);
    engine->RunSeconds(0.2);
    EXPECT_EQ(crate.Get(), nullptr);

    LogCapture log;
    utility->DestroyObject(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectUtility: DestroyObject on Tool was given no object"));
}

TEST_F(ObjectUtilityTest, DelayedDisableSceneObjectDeactivatesLater) {
    utility->DelayedDisableSceneObject(0.5f);
    engine->RunSeconds(0.4);
    EXPECT_TRUE(utility->GetObject().ActiveInHierarchy());
    engine->RunSeconds(0.2);
    EXPECT_FALSE(utility->GetObject().ActiveInHierarchy());
}

TEST_F(ObjectUtilityTest, ChangeTimeScaleAndLogMessage) {
    LogCapture log;
    utility->ChangeTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    utility->LogMessage("checkpoint reached");
    EXPECT_TRUE(log.Has(LogLevel::Info, "checkpoint reached"));
    // The scale is reached through static functions, not through this fixture, so it is set back
    // to 1 rather than left at a half.
    GameManager::ChangeTimeScale(1);
}

// A level file wires its triggers to the toolbox by operation name; the call reaches the managers
// of the boot scene.
TEST_F(ObjectUtilityTest, WiredCallsByNameReachTheManagers) {
    // The strings are the keys the operations are found under, so renaming a registered operation
    // breaks the calls wired to it.
    EXPECT_TRUE(registry.Call(*utility, "AddScore", ActionArg::Int(5)));
    EXPECT_FLOAT_EQ(score->Score(), 5);
    EXPECT_TRUE(registry.Call(*utility, "MultiplyScoreByMultiplier"));
    EXPECT_TRUE(registry.Call(*utility, "DelayedWin", ActionArg::Float(0.5f)));
    engine->RunSeconds(0.6);
    EXPECT_EQ(gameEnd, std::vector<bool>{true});
}

// A toolbox in a scene without the boot scene's managers.
class ObjectUtilityAlone : public test::EngineTest {
protected:
    // Initialised after the base fixture has been constructed, so the engine already exists here.
    ObjectUtility& utility = engine->CreateObject("Lonely").AddComponent<ObjectUtility>();
};

// No audio manager is ever made in this program, so none is shutting down: the operation names
// itself, the object and the manager, and does nothing else.
TEST_F(ObjectUtilityAlone, AnOperationWithoutItsManagerIsReported) {
    LogCapture log;
    utility.PlayAudio("pop");
    utility.StopAudio("pop");
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectUtility: PlayAudio on Lonely found no audio manager"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectUtility: StopAudio on Lonely found no audio manager"));
}

// Managers that have gone (the game closing, or a scene change tearing the boot scene down) leave
// wired calls silent and harmless.
TEST_F(ObjectUtilityAlone, ManagersThatAreShuttingDownLeaveOperationsSilent) {
    SceneObject& managers = engine->CreateObject("Managers");
    managers.AddComponent<GameManager>();
    managers.AddComponent<LevelManager>();
    managers.AddComponent<ScoreManager>();
    // The managers live for a frame before they are destroyed, so this covers managers that
    // existed and went, which stay silent, unlike one that was never made, which is reported.
    engine->RunFrames(1);
    engine->Destroy(managers);
    engine->RunFrames(1);

    // Capturing starts after the teardown, so the error count covers just the calls below.
    LogCapture log;
    utility.AddScore(1);
    utility.MultiplyScore();
    utility.ResolveGame(true);
    utility.DoWinIfScoreReach();
    utility.DelayedLose(0);
    // Gives whatever DelayedLose(0) put off a chance to run, so an error raised a frame late is
    // counted as well.
    engine->RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0U);
}

}  // namespace
}  // namespace ck
