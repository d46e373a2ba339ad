/*
 * Covers two answers to an object that has left its place: LoseOnFall ends the game when the
 * object is too low, and StartPositionSave puts it back after a delay. In both cases the component
 * is set up on a dormant object, woken and given one frame. The tests then move the object by
 * hand, let frames pass and look at the events and positions that result.
 */
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/LoseOnFall.h"
#include "casualkit/level/StartPositionSave.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ck {
namespace {

class FallAndReset : public test::ManagerTest {
protected:
    FallAndReset() {
        levels->levelList = MakeLevels(3);
        Boot();
    }

    /// A player that must not fall, started, with a game under way unless `startGame` is false.
    LoseOnFall& MakeFaller(float killHeight, bool startGame = true) {
        SceneObject& object = engine->CreateObject("Player", nullptr, /*dormant=*/true);
        faller = &object.AddComponent<LoseOnFall>();
        faller->killHeight = killHeight;
        // With no delay, the outcome can be checked right after the two frames that FallTo runs.
        faller->showLoseDelay = 0;
        faller->onEnd.AddListener([this] { ++ends; });
        engine->Wake(object);
        engine->RunFrames(1);
        if (startGame) {
            levels->GameDoStart();
        }
        return *faller;
    }
    void FallTo(float height) {
        // The fixed 3 and 4 are also what the effect's position is compared with later.
        faller->GetTransform().SetPosition(Vec3(3, height, 4));
        engine->RunFrames(2);
    }

    LoseOnFall* faller = nullptr;
    int ends = 0;
};

// The game is lost once the object is at killHeight or below, and never above the ground.
struct FallCase {
    const char* name;
    float killHeight;
    bool gameStarted;
    float height;
    bool lost;
};

class Fall : public FallAndReset, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Fall, LosesBelowTheKillHeight) {
    const FallCase& c = GetParam();
    MakeFaller(c.killHeight, c.gameStarted);
    FallTo(c.height);
    EXPECT_EQ(ends, c.lost ? 1 : 0);
    // False both for a game that never began and for one that has been lost.
    EXPECT_EQ(levels->GameStarted(), c.gameStarted && !c.lost);
}

// The height that counts in these rows is the lower of killHeight and 0. With killHeight 5 the
// limit is 0, so 3 is still fine and 0 loses; with -100 the limit is -100 itself.
INSTANTIATE_TEST_SUITE_P(Table, Fall,
                         ::testing::Values(FallCase{"AboveGroundOverAHighKillHeight", 5, true, 3, false},
                                           FallCase{"AtGroundUnderAHighKillHeight", 5, true, 0, true},
                                           FallCase{"DefaultNotFarEnough", -100, true, -99, false},
                                           FallCase{"DefaultAtKillHeight", -100, true, -100, true},
                                           FallCase{"NoGameUnderWay", -100, false, -200, false}),
                         test::CaseName{});

TEST_F(FallAndReset, LosesOncePerGameAndLeavesTheEffectInTheWorld) {
    TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
    std::shared_ptr<ObjectTemplate> splash = library.Create("Splash");
    MakeFaller(-10);
    faller->effectTemplate = splash;
    FallTo(-20);
    // Deeper still, but the game is already over, so neither ends nor the effect's position may
    // change.
    FallTo(-30);
    EXPECT_EQ(ends, 1);
    const SceneObject* effect = engine->FindObject("Splash(Clone)");
    ASSERT_NE(effect, nullptr);
    // Without a parent the effect stays at -20, where the game was lost, while the player moves on
    // to -30.
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), Vec3(3, -20, 4));
}

// The reset: one move and one onReset however often it is asked within the delay.
TEST_F(FallAndReset, ResetReturnsToTheStartOnceWithinTheDelay) {
    SceneObject& object = engine->CreateObject("Ball", nullptr, /*dormant=*/true);
    // Set before Wake, so that this is the position the component takes as the start.
    object.GetTransform().SetPosition(Vec3(1, 2, 3));
    StartPositionSave& reset = object.AddComponent<StartPositionSave>();
    int resets = 0;
    reset.onReset.AddListener([&resets] { ++resets; });
    engine->Wake(object);
    engine->RunFrames(1);

    object.GetTransform().SetPosition(Vec3(9, 9, 9));
    reset.ResetToStartPosition();
    engine->RunSeconds(1);
    reset.ResetToStartPosition();
    EXPECT_EQ(object.GetTransform().Position(), Vec3(9, 9, 9));
    EXPECT_TRUE(reset.isRestarting);

    // 2.5 seconds after the first request the object is back, so the second request did not begin
    // the delay anew. The two seconds after that leave room for a second reset to show itself.
    engine->RunSeconds(1.5);
    EXPECT_EQ(object.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_FALSE(reset.isRestarting);
    engine->RunSeconds(2);
    EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace ck
