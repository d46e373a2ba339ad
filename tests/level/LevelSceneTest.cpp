/*
 * Builds an endless track whose pieces carry trigger volumes, then checks how game-flow events
 * reach a listener's action lists. When the player's ball leaves a SceneLevelTrigger, the
 * SceneLevelController spawns the next piece and appends it to instantiatedLevels. Pieces placed
 * by hand must be in that list before the controller's first frame, since the offset is counted
 * from them. The listener tests call the level and game managers and compare the order in which
 * the lists ran.
 */
#include "casualkit/core/ButtonFunc.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/level/Fwd.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/LevelManagerListener.h"
#include "casualkit/level/SceneLevelController.h"
#include "casualkit/level/SceneLevelTrigger.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ck {
namespace {

// An endless track along +Z: pieces 20 m apart, each with a trigger volume across the track, and a player
// ball rolling through them at 10 m/s without gravity.
class EndlessTrack : public test::ManagerTest {
protected:
    static constexpr float kSpacing = 20;

    EndlessTrack() {
        // Enough of the box collider for template copies, until the physics layer describes it.
        registry.Add<BoxCollider>([](TypeBuilder<BoxCollider>& type) {
            // These are the two values that AddTrigger sets, so copies of a template must carry
            // them to work as triggers.
            type.Field("isTrigger", &BoxCollider::isTrigger);
            type.Field("size", &BoxCollider::size);
        });
        TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
        straight = MakePieceTemplate(library, "Straight");
        bonus = MakePieceTemplate(library, "Bonus");
        finish = MakePieceTemplate(library, "Finish");
        levels->levelList = MakeLevels(1);
        Boot();

        // Piece 1 belongs at z = 5, so piece n stands at 5 + 20 * (n - 1).
        SceneObject& start = engine->CreateObject("Start");
        start.GetTransform().SetPosition({0, 0, 5});
        track = &engine->CreateObject("Track").AddComponent<SceneLevelController>();
        track->spawnDistance = {0, 0, kSpacing};
        track->initialTransform = &start.GetTransform();
        track->levelTemplates = {straight};
        track->bonusLevel = bonus;
        track->endObject = finish;
        track->destroyAfterLevel = 100;  // tests that remove pieces say so
    }

    /// A pre-placed piece at piece position `number` (1 for the first) with its trigger.
    SceneObject& PlacePiece(int number, const std::string& name) {
        SceneObject& piece = engine->CreateObject(name);
        piece.GetTransform().SetPosition({0, 0, 5 + kSpacing * static_cast<float>(number - 1)});
        AddTrigger(piece);
        track->instantiatedLevels.emplace_back(piece);
        return piece;
    }
    TemplateRef MakePieceTemplate(TemplateLibrary& library, const std::string& name) {
        std::shared_ptr<ObjectTemplate> piece = library.Create(name);
        // The trigger goes onto the template's root before anything is spawned from it, so clones
        // arrive with their own.
        AddTrigger(*piece->Root());
        return piece;
    }
    static SceneLevelTrigger& AddTrigger(SceneObject& piece) {
        auto& box = piece.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {6, 6, 1};
        return piece.AddComponent<SceneLevelTrigger>();
    }
    /// A body rolling along the track from `z` at `speed` m/s.
    SceneObject& Roll(const std::string& tag, float z, float speed = 10) {
        SceneObject& ball = engine->CreateObject("Ball");
        ball.SetTag(tag);
        ball.GetTransform().SetPosition({0, 0, z});
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        auto& body = ball.AddComponent<RigidBody>();
        body.useGravity = false;
        body.SetVelocity({0, 0, speed});
        return ball;
    }
    std::vector<std::string> PieceNames() const {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& piece : track->instantiatedLevels) {
            names.push_back(piece ? piece->Name() : "(gone)");
        }
        return names;
    }
    float PieceZ(std::size_t index) const {
        return track->instantiatedLevels[index]->GetTransform().Position().z;
    }

    TemplateRef straight;
    TemplateRef bonus;
    TemplateRef finish;
    SceneLevelController* track = nullptr;
};

TEST_F(EndlessTrack, TheFirstSpawnFollowsThePreplacedPiecesAndMayBeTheBonus) {
    PlacePiece(1, "A");
    PlacePiece(2, "B");
    track->bonusEvery = 3;
    engine->RunFrames(1);
    EXPECT_EQ(track->levelOffset, 1);

    // Two placed pieces give an offset of 1. The spawn raises Level() to 2, so the new piece is
    // number 2 + 1 = 3: it is the bonus and stands at z = 5 + 2 * 20 = 45.
    track->SpawnLevel();

    EXPECT_EQ(track->Level(), 2);
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"A", "B", "Bonus(Clone)"}));
    EXPECT_FLOAT_EQ(PieceZ(2), 5 + 2 * kSpacing);
    EXPECT_EQ(track->NextLevelId(), "B");
    EXPECT_EQ(track->DisplayLevel(), "Level 2");
}

TEST_F(EndlessTrack, ThePlayerLeavingEachPieceBuildsTheTrackUpToTheFinish) {
    PlacePiece(1, "A");
    track->bonusEvery = 3;
    track->endLevel = 5;
    Roll("Player", 0);
    // At 10 m/s the ball passes z = 5 after 0.5 s and piece 5 at z = 85 after 8.5 s, so twelve
    // seconds include leaving the finish.
    engine->RunSeconds(12);

    // Pieces 2..5: ordinary, bonus (3), ordinary, then the finish, which wins over the bonus rule; leaving
    // the later pieces spawns nothing more.
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"A", "Straight(Clone)", "Bonus(Clone)",
                                                      "Straight(Clone)", "Finish(Clone)"}));
    EXPECT_TRUE(track->hasEnded);
    EXPECT_TRUE(track->IsEndLevel());
    EXPECT_EQ(track->Level(), 5);
}

TEST_F(EndlessTrack, OnlyThePlayerLeavingATriggerSpawnsAndOnlyOnce) {
    PlacePiece(1, "A");
    // Refers to the component, not to the list entry, so it stays valid when a spawn grows the
    // list.
    SceneLevelTrigger& trigger = *track->instantiatedLevels[0]->GetComponent<SceneLevelTrigger>();
    Roll("Enemy", 0);
    // The ball gets to z = 15, well past the trigger at z = 5, but without the Player tag.
    engine->RunSeconds(1.5);
    EXPECT_EQ(track->instantiatedLevels.size(), 1u);
    EXPECT_FALSE(trigger.hasActivated);

    // Out and back in again, then out once more.
    SceneObject& player = Roll("Player", 0);
    engine->RunSeconds(1.5);
    // Three seconds back at 10 m/s take the ball from z = 15 to z = -15, through the spent trigger
    // again.
    player.GetComponent<RigidBody>()->SetVelocity({0, 0, -10});
    engine->RunSeconds(3);
    EXPECT_TRUE(trigger.hasActivated);
    EXPECT_EQ(track->instantiatedLevels.size(), 2u);
}

TEST_F(EndlessTrack, ASecondTriggerLeftWithinTheCooldownStaysSpent) {
    PlacePiece(1, "A");
    SceneObject& close = engine->CreateObject("Close");
    // Between piece 1 at z = 5 and the coming piece at z = 25. This object is not in
    // instantiatedLevels, so it adds nothing to the count.
    close.GetTransform().SetPosition({0, 0, 10});
    SceneLevelTrigger& second = AddTrigger(close);
    Roll("Player", 0);
    engine->RunSeconds(1.5);  // leaves both triggers half a second apart

    EXPECT_EQ(track->instantiatedLevels.size(), 2u);
    EXPECT_TRUE(second.hasActivated);
    // After 2 s the ball is at z = 20, short of the clone's trigger at z = 25. Spawning is allowed
    // again, but the exit that fell within the cooldown is not made up for.
    engine->RunSeconds(0.5);
    EXPECT_TRUE(track->canSpawn);
    EXPECT_EQ(track->instantiatedLevels.size(), 2u);
}

TEST_F(EndlessTrack, OldPiecesAreRemovedBehindThePlayerAndTheBackdropFollows) {
    PlacePiece(1, "A");
    PlacePiece(2, "B");
    SceneObject& backdrop = engine->CreateObject("Backdrop");
    backdrop.GetTransform().SetPosition({0, 10, 50});
    track->persistentObjectToAdjust = {&backdrop};
    // Zero turns the bonus rule off, so piece 3 is an ordinary one.
    track->bonusEvery = 0;
    track->destroyAfterLevel = 2;
    track->destroyDelay = 5;
    Ref<SceneObject> first = track->instantiatedLevels[0];
    engine->RunFrames(1);

    track->SpawnLevel();
    EXPECT_EQ(backdrop.GetTransform().Position(), Vec3(0, 10, 50 + kSpacing));
    // The spawn makes three pieces with destroyAfterLevel at 2, so the oldest is due. It stays
    // until destroyDelay has passed, which the checks at 4.9 s and 5.1 s bracket.
    engine->RunSeconds(4.9);
    EXPECT_EQ(track->instantiatedLevels.size(), 3u);
    engine->RunSeconds(0.2);
    EXPECT_FALSE(first);
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"B", "Straight(Clone)"}));
}

TEST_F(EndlessTrack, LevelNamesAndIds) {
    levels->currLevel = 4;
    EXPECT_EQ(SceneLevelController::GetLevel(), "Level 5");
    // Spaces, hyphens and (Clone) suffixes drop out, repeated ones and those in the middle of the
    // name included.
    EXPECT_EQ(SceneLevelController::GetLevelId("Desert - Dunes 2(Clone)"), "DesertDunes2");
    EXPECT_EQ(SceneLevelController::GetLevelId("a-b(Clone)(Clone) c"), "abc");

    SceneObject& piece = engine->CreateObject("Ice Cave-3(Clone)");
    SceneObject& gate = engine->CreateObject("Gate");
    // With the trigger on a child called Gate, the first id below comes from the parent piece's
    // name.
    gate.GetTransform().SetParent(&piece.GetTransform());
    auto& trigger = gate.AddComponent<SceneLevelTrigger>();
    EXPECT_EQ(trigger.GetAreaId(""), "IceCave3");
    EXPECT_EQ(trigger.GetAreaId("Sea 1"), "Sea1");
    EXPECT_EQ(trigger.GetLevel(), "Level 5");
}

// LevelManagerListener: which lists each game-flow event runs.
class LevelListener : public test::ManagerTest {
protected:
    LevelListener() {
        levels->levelList = MakeLevels(2);
        Boot();
        listener = &engine->CreateObject("Listener").AddComponent<LevelManagerListener>();
        Note(listener->onGameStart, "start");
        Note(listener->onGameContinue, "continue");
        Note(listener->onGameEnd, "end");
        Note(listener->onGameWin, "win");
        Note(listener->onGameLose, "lose");
        Note(listener->onLevelUpdate, "level");
    }
    void Note(ActionList<>& list, std::string what) {
        // The text is captured by value because the list keeps the callback after Note returns.
        list.AddListener([this, what] { ran.push_back(what); });
    }

    LevelManagerListener* listener = nullptr;
    std::vector<std::string> ran;
};

TEST_F(LevelListener, EachEventRunsItsLists) {
    levels->GameDoStart();
    // Resolving the game runs the end list first and then win or lose, so the loss and the win add
    // two entries each.
    game->ResolveGame(false, 0);
    levels->ContinueGame();
    game->ResetResolve();
    game->ResolveGame(true, 0);
    levels->UpdateCurrLevel(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "end", "lose", "continue", "end", "win", "level"}));
}

TEST_F(LevelListener, LeavingAGameRunsOnlyTheEndList) {
    levels->GameDoStart();
    ran.clear();
    // GameExit leaves without a result, so the win and lose lists stay silent.
    levels->GameExit();
    EXPECT_EQ(ran, std::vector<std::string>{"end"});
}

TEST_F(LevelListener, ADisabledListenerHearsNothing) {
    listener->SetEnabled(false);
    levels->GameDoStart();
    levels->GameExit();
    EXPECT_TRUE(ran.empty());
}

TEST_F(LevelListener, AGameStartListThatStartsTheGameAgainIsCutOff) {
    // onGameStart -> ButtonFunc.StartLevel -> LevelManager.OnGameStart -> onGameStart ... used to
    // overflow the stack.
    ButtonFunc& buttons = listener->GetObject().AddComponent<ButtonFunc>();
    // Closes the loop: the start list now calls StartLevel, which starts the game from inside its
    // own start event.
    ASSERT_TRUE(listener->onGameStart.AddPersistentListener(registry, buttons, "StartLevel"));
    LogCapture log;
    levels->GameDoStart();
    // The nested starts are stopped at a fixed depth with a single message, and the game still
    // ends up marked as started.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        !log.Entries().empty() &&
        log.Entries()[0].text.starts_with("LevelManager.OnGameStart sets itself off again: refused after 8"))
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_TRUE(levels->GameStarted());
    engine->RunFrames(2);
}

}  // namespace
}  // namespace ck
