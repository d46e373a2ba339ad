#include "casualkit/behaviours/ObjectRotation.h"
#include "casualkit/control/SwipeInputController.h"
#include "casualkit/control/TurnSwipe.h"
#include "casualkit/data/ItemUnlockableData.h"
#include "casualkit/economy/ItemUnlockManager.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/visuals/AnimatorController.h"
#include "casualkit/visuals/Fwd.h"
#include "control/ControlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::ControlTest;

// Writes down every state the animator is asked to play, one per frame at most (checked after the
// frame's ticks, routines and contacts).
class AnimationLog : public Component {
public:
    AnimatorController* animator = nullptr;
    std::vector<std::string> played;

protected:
    void OnAfterTick() override {
        if (!animator->animToPlay.empty() && (played.empty() || played.back() != animator->animToPlay)) {
            played.push_back(animator->animToPlay);
        }
    }
};

bool Has(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

constexpr Vec2 kTapPoint{540, 960};
// The rider's speed along +Z and where tiles are laid, so that the rider's box meets a tile's
// trigger about 0.9 s (54 frames) after it starts.
constexpr float kRiderSpeed = 10;
constexpr float kTileZ = 20;

// A runner on a level in play: the player object rides along +Z with real physics and carries the
// TurnSwipe, its animator and two side volumes; a player controller and a swipe detector feed it
// as a scene wires them.
class RunnerTest : public ControlTest {
protected:
    RunnerTest() {
        RegisterVisualsTypes(registry);
        registry.Install(*engine);
        player->SetActive(false);
        RigidBody& body = player->AddComponent<RigidBody>();
        body.useGravity = false;
        player->AddComponent<BoxCollider>();
        animator = &player->AddComponent<AnimatorController>();
        runner = &player->AddComponent<TurnSwipe>();
        runner->animator = animator;
        animations = &player->AddComponent<AnimationLog>();
        animations->animator = animator;
        runner->processTags = {"CurveLeft", "CurveRight", "Jump", "Bad", "Path"};
        runner->leftCollider = &engine->CreateObject("LeftSide");
        runner->rightCollider = &engine->CreateObject("RightSide");
        player->SetActive(true);
        AddController();
        swipe = &engine->CreateObject("Swipe").AddComponent<SwipeInputController>();
        swipe->swipeSensitivity = Vec2(40, 40);
        controller->OnSelectInput.AddListener([this](Vec3) { swipe->StartDrag(); });
        controller->OnHoldInput.AddListener([this] { swipe->CheckDrag(); });
        swipe->onSwipedLeft.AddListener([this] { runner->OnSwipeLeft(); });
        swipe->onSwipedRight.AddListener([this] { runner->OnSwipeRight(); });
        swipe->onSwipedUp.AddListener([this] { runner->OnSwipeUp(); });
        levels->GameDoStart();
    }

    /// The player controller's press, hold and release reach the runner too; swipes are taken out
    /// of the way of the held drags.
    void WireTapHoldRelease() {
        swipe->swipeSensitivity = Vec2(10000);
        controller->OnSelectInput.AddListener([this](Vec3) { runner->OnTap(); });
        controller->OnHoldInput.AddListener([this] { runner->OnHold(); });
        WireRelease();
    }
    void WireRelease() {
        controller->OnReleaseInput.AddListener([this](Vec3) { runner->OnRelease(); });
    }
    void Ride() { player->GetComponent<RigidBody>()->SetVelocity(Vec3(0, 0, kRiderSpeed)); }
    /// A trigger tile across the track at z.
    Collider& Tile(const std::string& tag, float z = kTileZ) {
        SceneObject& tile = engine->CreateObject(tag + "Tile");
        tile.SetTag(tag);
        tile.GetTransform().SetPosition(Vec3(0, 0, z));
        BoxCollider& box = tile.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = Vec3(4, 2, 1);
        return box;
    }
    /// A swipe of 100 pixels in `direction` (x, y) starting on `frame`: press, move, let go.
    static std::vector<test::ScriptStep> SwipeAt(int frame, Vec2 direction) {
        const Vec2 to = kTapPoint + direction * 100.f;
        return {{frame, R"("pointer": "down", "x": 540, "y": 960)"},
                {frame + 1, fmt::format(R"("pointer": "move", "x": {}, "y": {})", to.x, to.y)},
                {frame + 2, R"("pointer": "up")"}};
    }
    bool Lost() const { return game->GameHasResolved() && !game->IsWinResult(); }

    AnimatorController* animator = nullptr;
    AnimationLog* animations = nullptr;
    TurnSwipe* runner = nullptr;
    SwipeInputController* swipe = nullptr;
};

// Curves: a swipe must leave the rider leaning the curve's way when it reaches the tile. The lean
// lasts leanTime (0.5 s here) unless noReset; the rider meets the tile near frame 54.
struct CurveCase {
    std::string name;
    std::string tile;
    std::optional<int> swipeFrame;
    Vec2 direction{0};
    bool noReset = false;
    bool taken = false;
};

void PrintTo(const CurveCase& param, std::ostream* out) {
    *out << param.name;
}

class CurveWindows : public RunnerTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveWindows, TakeTheCurveOrTopple) {
    const CurveCase& param = GetParam();
    runner->leanTime = 0.5f;
    runner->noReset = param.noReset;
    ObjectRotation& heading = player->AddComponent<ObjectRotation>();
    heading.rotateMode = RotationType::Trigger;
    heading.rotateTriggerTweenTime = 0.2f;
    runner->moveRot = &heading;
    Collider& curve = Tile(param.tile);
    Ride();
    Run(param.swipeFrame ? SwipeAt(*param.swipeFrame, param.direction) : std::vector<test::ScriptStep>{}, 90);
    EXPECT_FALSE(curve.IsEnabled()) << "the tile counts once";
    EXPECT_EQ(Lost(), !param.taken);
    if (param.taken) {
        EXPECT_EQ(animator->animToPlay, param.tile == "CurveLeft" ? "leftRecover" : "rightRecover");
        EXPECT_EQ(runner->currLean, LeanState::None);
        EXPECT_FALSE(runner->leftCollider->ActiveInHierarchy());
        EXPECT_FALSE(runner->rightCollider->ActiveInHierarchy());
    } else {
        EXPECT_TRUE(Has(animations->played, "leanTopple"));
    }
    // A taken curve turns the heading a quarter turn its way (done 0.2 s after the tile); a topple
    // leaves it alone.
    const float yaw = glm::radians(!param.taken ? 0.f : param.tile == "CurveLeft" ? -90.f : 90.f);
    const Vec3 facing(std::sin(yaw), 0, std::cos(yaw));
    EXPECT_NEAR(glm::dot(player->GetTransform().Forward(), facing), 1.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TurnSwipe, CurveWindows,
                         ::testing::Values(CurveCase{"NoSwipe", "CurveLeft", std::nullopt},
                                           CurveCase{"LeftInTime", "CurveLeft", 35, {-1, 0}, false, true},
                                           CurveCase{"LeftJustBefore", "CurveLeft", 48, {-1, 0}, false, true},
                                           CurveCase{"LeanRanOut", "CurveLeft", 5, {-1, 0}},
                                           CurveCase{
                                               "NoResetKeepsTheLean", "CurveLeft", 5, {-1, 0}, true, true},
                                           CurveCase{"TooLate", "CurveLeft", 65, {-1, 0}},
                                           CurveCase{"WrongSide", "CurveLeft", 35, {1, 0}},
                                           CurveCase{"RightInTime", "CurveRight", 35, {1, 0}, false, true},
                                           CurveCase{"RightWithLeftLean", "CurveRight", 35, {-1, 0}}),
                         test::CaseName());

TEST_F(RunnerTest, LeaningSwitchesTheSideVolumes) {
    Run(SwipeAt(1, {-1, 0}), 4);
    EXPECT_EQ(runner->currLean, LeanState::Left);
    EXPECT_EQ(animator->animToPlay, "leanLeft");
    EXPECT_TRUE(runner->leftCollider->ActiveInHierarchy());
    EXPECT_FALSE(runner->rightCollider->ActiveInHierarchy());
    Run(SwipeAt(1, {1, 0}), 4);
    EXPECT_EQ(runner->currLean, LeanState::Right);
    EXPECT_FALSE(runner->leftCollider->ActiveInHierarchy());
    EXPECT_TRUE(runner->rightCollider->ActiveInHierarchy());
    Run({}, 60);
    EXPECT_EQ(runner->currLean, LeanState::None) << "the lean resets after leanTime";
    EXPECT_EQ(animator->animToPlay, "rightRecover");
    EXPECT_FALSE(runner->rightCollider->ActiveInHierarchy());
}

TEST_F(RunnerTest, SwipesDuringATrickChangeNothing) {
    Run(SwipeAt(1, {0, 1}), 4);
    EXPECT_FALSE(runner->canLean);
    EXPECT_EQ(animator->animToPlay, "trickA");
    runner->OnSwipeLeft();
    runner->OnSwipeUp();
    EXPECT_EQ(runner->currLean, LeanState::None);
    EXPECT_EQ(animator->animToPlay, "trickA");
    Run({}, 20);  // 0.333 s after the trick
    EXPECT_TRUE(runner->canLean);
    runner->OnSwipeLeft();
    EXPECT_EQ(runner->currLean, LeanState::Left);
}

// Holding and dragging sideways: beyond 50 pixels leans; exactly 50 either way does not.
struct HoldCase {
    std::string name;
    float dx;
    LeanState lean;
};

void PrintTo(const HoldCase& param, std::ostream* out) {
    *out << param.name;
}

class HoldThresholds : public RunnerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldThresholds, LeanBeyondTheDeadZone) {
    const HoldCase& param = GetParam();
    WireTapHoldRelease();
    InputSystem& input = *engine->GetSystem<InputSystem>();
    input.PointerDown(kTapPoint);
    engine->RunFrames(1);
    input.PointerMove(kTapPoint + Vec2(param.dx, 0));
    engine->RunFrames(1);
    EXPECT_EQ(runner->currLean, param.lean);
}

INSTANTIATE_TEST_SUITE_P(TurnSwipe, HoldThresholds,
                         ::testing::Values(HoldCase{"Right51", 51, LeanState::Right},
                                           HoldCase{"Right50", 50, LeanState::None},
                                           HoldCase{"Left50", -50, LeanState::None},
                                           HoldCase{"Left51", -51, LeanState::Left},
                                           HoldCase{"FarRight", 300, LeanState::Right}),
                         test::CaseName());

TEST_F(RunnerTest, AHeldLeanLastsAndReturningDropsItOnce) {
    WireTapHoldRelease();
    runner->leanTime = 0.5f;
    InputSystem& input = *engine->GetSystem<InputSystem>();
    input.PointerDown(kTapPoint);
    engine->RunFrames(1);
    input.PointerMove(kTapPoint + Vec2(120, 0));
    engine->RunFrames(60);
    EXPECT_EQ(runner->currLean, LeanState::Right) << "each held frame restarts the lean timer";
    input.PointerMove(kTapPoint + Vec2(20, 0));
    engine->RunFrames(1);
    EXPECT_EQ(runner->currLean, LeanState::None);
    EXPECT_EQ(animator->animToPlay, "rightRecover");
    EXPECT_FALSE(runner->canReset);
    animator->animToPlay.clear();
    engine->RunFrames(5);
    EXPECT_EQ(animator->animToPlay, "") << "the return resets once";
}

// Obstacles: a release starts a trick and a 0.333 s dodge. The rider meets the obstacle near frame
// 54; a release 10 frames before dodges it, one 40 frames before does not.
struct DodgeCase {
    std::string name;
    std::optional<int> releaseFrame;
    bool dodged;
};

void PrintTo(const DodgeCase& param, std::ostream* out) {
    *out << param.name;
}

class DodgeWindows : public RunnerTest, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(DodgeWindows, DodgeOrTopple) {
    const DodgeCase& param = GetParam();
    WireTapHoldRelease();
    Collider& obstacle = Tile("Bad");
    Ride();
    std::vector<test::ScriptStep> steps;
    if (param.releaseFrame) {
        steps = {{*param.releaseFrame - 1, R"("pointer": "down", "x": 540, "y": 960)"},
                 {*param.releaseFrame, R"("pointer": "up")"}};
    }
    Run(steps, 80);
    EXPECT_FALSE(obstacle.IsEnabled());
    EXPECT_EQ(Lost(), !param.dodged);
    EXPECT_FLOAT_EQ(score->ScoreMult(), param.dodged ? 2.f : 1.f);
    EXPECT_EQ(score->CurrStreak(), param.dodged ? 2 : 1);
    EXPECT_EQ(Has(animations->played, "obstacleTopple"), !param.dodged);
}

INSTANTIATE_TEST_SUITE_P(TurnSwipe, DodgeWindows,
                         ::testing::Values(DodgeCase{"NoRelease", std::nullopt, false},
                                           DodgeCase{"ReleaseJustBefore", 46, true},
                                           DodgeCase{"ReleaseTooEarly", 14, false}),
                         test::CaseName());

TEST_F(RunnerTest, AJumpAdvancesTheLevelLocksLeansThenRestoresTheLean) {
    auto unlockDB = std::make_shared<ItemUnlockDatabase>();
    for (const char* id : {"hat", "cape"}) {
        ItemUnlockableData record;
        record.id = id;
        record.pointsRequired = 100;
        record.pointGain = 25;
        unlockDB->data.push_back(record);
    }
    ItemUnlockManager& unlocks = engine->CreateObject("Unlocks").AddComponent<ItemUnlockManager>();
    unlocks.unlockDB = unlockDB;
    runner->noReset = true;
    runner->jumpTime = 0.5f;
    Collider& jump = Tile("Jump");
    runner->OnSwipeLeft();
    Ride();
    const int level = levels->CurrLevelIdInt();
    Run({}, 58);
    EXPECT_FALSE(jump.IsEnabled());
    EXPECT_EQ(levels->CurrLevelIdInt(), level + 1);
    EXPECT_EQ(unlocks.storedProgress, 25) << "one stored step of the item unlocks";
    EXPECT_EQ(animator->animToPlay, "winJump");
    EXPECT_FALSE(runner->canLean);
    runner->OnSwipeRight();
    EXPECT_EQ(runner->currLean, LeanState::Left) << "no lean while locked";
    Run({}, 30);
    EXPECT_TRUE(runner->canLean);
    EXPECT_EQ(runner->currLean, LeanState::Left);
    EXPECT_EQ(animator->animToPlay, "leanLeft") << "the lean from before the jump comes back";
    EXPECT_FALSE(Lost());
}

// Only the release is wired here: a held press would drop the lean on its first hold frame, and
// dropping a lean unlocks leaning (so the trick would not be skipped).
TEST_F(RunnerTest, AReleaseDuringTheJumpLockDodgesUntilTheNextTrickEnds) {
    WireRelease();
    runner->jumpTime = 2;
    Tile("Jump");
    Collider& first = Tile("Bad", kTileZ + 8);    // met 0.8 s after the jump
    Collider& second = Tile("Bad", kTileZ + 16);  // met 1.6 s after the jump
    Ride();
    Run({{60, R"("pointer": "down", "x": 540, "y": 960)"}, {61, R"("pointer": "up")"}}, 70);
    EXPECT_TRUE(runner->isDodging) << "set although the trick was skipped";
    EXPECT_FALSE(Has(animations->played, "trickA"));
    Run({}, 40);
    EXPECT_FALSE(first.IsEnabled());
    EXPECT_FALSE(Lost()) << "dodged long after the release";
    Run({}, 50);
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_FALSE(Lost());
    EXPECT_EQ(score->CurrStreak(), 3);
}

TEST_F(RunnerTest, OnlyListedTagsCount) {
    runner->processTags = {"Path"};
    Collider& curve = Tile("CurveLeft");
    Collider& path = Tile("Path", kTileZ + 4);
    Ride();
    Run({}, 100);
    EXPECT_TRUE(curve.IsEnabled()) << "an unlisted tag is ignored";
    EXPECT_FALSE(path.IsEnabled()) << "a listed path tile is only switched off";
    EXPECT_FALSE(game->GameHasResolved());
}

}  // namespace
}  // namespace ck
