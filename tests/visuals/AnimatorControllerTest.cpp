/*
 * Tests how an AnimatorController drives an AnimationPlayer on a child object, and how a
 * ParticleHandler scales its object and times its removal. The fixture builds the pair without
 * running a frame, so a test can set fields before the controller starts. Running the first frame
 * lets the controller find its player; later calls on the controller are then judged by the
 * player's state and parameters. Delays are tested by running the engine for a given number of
 * seconds.
 */
#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/platform/Log.h"
#include "casualkit/visuals/AnimatorController.h"
#include "casualkit/visuals/ParticleHandler.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace ck {
namespace {

// Six one-second states, of which only "idle" loops. As the default, "idle" is what the tests see
// before another state is played.
std::shared_ptr<AnimationDescription> Rider() {
    auto description = std::make_shared<AnimationDescription>("Rider");
    for (const char* name : {"idle", "jump", "flipA", "flipB", "flipC", "intro"}) {
        AnimationStateInfo state;
        state.name = name;
        state.length = 1;
        state.loop = std::string_view(name) == "idle";
        description->AddState(state);
    }
    description->SetDefaultState("idle");
    return description;
}

// An object with the controller and, on a child, the animation player it finds.
class AnimatorControllerTest : public test::EngineTest {
protected:
    // targetAnimator is left unset on purpose: the controller has to find the player on the child
    // by itself when it starts.
    AnimatorControllerTest() {
        root = &engine->CreateObject("Rider");
        SceneObject& model = engine->CreateObject("Model");
        model.GetTransform().SetParent(&root->GetTransform());
        player = &model.AddComponent<AnimationPlayer>();
        player->description = Rider();
        controller = &root->AddComponent<AnimatorController>();
    }

    SceneObject* root = nullptr;
    AnimationPlayer* player = nullptr;
    AnimatorController* controller = nullptr;
};

TEST_F(AnimatorControllerTest, StartFindsThePlayerAndPlaysTheStartState) {
    // Must be set before the first frame, because that is when the controller starts and reads it.
    controller->animToPlay = "intro";
    engine->RunFrames(1);
    EXPECT_EQ(controller->targetAnimator.Get(), player);
    EXPECT_EQ(player->CurrentState(), "intro");
}

TEST_F(AnimatorControllerTest, PlayAnimationRecordsTheNameButPlaysNothingEmptyOrLocked) {
    engine->RunFrames(1);
    controller->PlayAnimation("jump");
    EXPECT_EQ(player->CurrentState(), "jump");
    controller->PlayAnimation("");
    EXPECT_EQ(controller->animToPlay, "");
    EXPECT_EQ(player->CurrentState(), "jump");

    // The lock stops playback by state name and by entry name alike. The name is still recorded,
    // but the locked trigger leaves no current entry.
    controller->SetLock(true);
    controller->PlayAnimation("flipA");
    EXPECT_EQ(controller->animToPlay, "flipA");
    EXPECT_EQ(player->CurrentState(), "jump");
    controller->animList = {AnimatorData{"flip", {"flipA"}, {}}};
    controller->TriggerAnimation("flip");
    EXPECT_EQ(player->CurrentState(), "jump");
    EXPECT_EQ(controller->currAnimData, nullptr);
}

TEST_F(AnimatorControllerTest, DelayPlayAnimWaitsItsSeconds) {
    engine->RunFrames(1);
    controller->DelayPlayAnim("0.5 jump");
    // The two runs bracket the delay: nothing has changed at 0.45 s, and by 0.55 s the half second
    // is over.
    engine->RunSeconds(0.45);
    EXPECT_EQ(player->CurrentState(), "idle");
    engine->RunSeconds(0.1);
    EXPECT_EQ(player->CurrentState(), "jump");

    LogCapture log;
    controller->DelayPlayAnim("jump");
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "AnimatorController on Rider: DelayPlayAnim takes \"<seconds> <state>\", not \"jump\""));
}

TEST_F(AnimatorControllerTest, TriggerAnimationPicksEachAlternativeAboutEqually) {
    engine->RunFrames(1);
    // Two entries share the name "flip". Were the second one used as well, "jump" would show up as
    // a fourth state in the counts.
    controller->animList = {AnimatorData{"land", {"idle"}, {}},
                            AnimatorData{"flip", {"flipA", "flipB", "flipC"}, {}},
                            AnimatorData{"flip", {"jump"}, {}}};
    // A fixed seed makes the picks repeatable.
    Random::Seed(17);
    std::map<std::string, int> counts;
    constexpr int kRuns = 3000;
    for (int i = 0; i < kRuns; ++i) {
        controller->TriggerAnimation("flip");
        ++counts[player->CurrentState()];
    }
    EXPECT_EQ(counts.size(), 3u);  // the first "flip" entry only
    for (const char* state : {"flipA", "flipB", "flipC"}) {
        // Of 3000 runs each state should get about 1000; the tolerance of 0.04 allows 880 to 1120.
        EXPECT_NEAR(counts[state] / double(kRuns), 1.0 / 3, 0.04) << state;
    }
    EXPECT_EQ(controller->currAnimData, &controller->animList[1]);
    // An unknown or empty name leaves the current entry as it was.
    controller->TriggerAnimation("missing");
    controller->TriggerAnimation("");
    EXPECT_EQ(controller->currAnimData, &controller->animList[1]);
}

TEST_F(AnimatorControllerTest, ParametersGoToThePlayer) {
    engine->RunFrames(1);
    controller->SetParamTrue("grounded");
    EXPECT_TRUE(player->GetBool("grounded"));
    controller->SetParamFalse("grounded");
    EXPECT_FALSE(player->GetBool("grounded"));
    controller->ChangeAnimSpeedMultiplier(1.5f);
    controller->IncrementAnimSpeedMultiplier(0.25f);
    // 1.5 + 0.25 = 1.75, expected both in the controller's own field and in the player's
    // parameter.
    EXPECT_FLOAT_EQ(controller->animSpeedMultiplier, 1.75f);
    EXPECT_FLOAT_EQ(player->GetFloat("speedMultiplier"), 1.75f);
    controller->StopAnimation();
    EXPECT_FALSE(player->IsPlaying());
    controller->SetAnimEnabled(false);
    EXPECT_FALSE(player->IsEnabled());
}

TEST_F(AnimatorControllerTest, TriggerEventRunsTheListsAndTheDelayedOneOnlyWhenActive) {
    controller->eventDelay = 0.5f;
    int direct = 0, entry = 0, delayed = 0;
    controller->onAnimEvent.AddListener([&] { ++direct; });
    controller->onDelayedAnimEvent.AddListener([&] { ++delayed; });
    controller->animList = {AnimatorData{"flip", {"flipA"}, {}}};
    controller->animList[0].animEvent.AddListener([&] { ++entry; });
    engine->RunFrames(1);

    // The direct listeners run at once and the delayed ones 0.5 s later, so 0.6 s is enough to see
    // them. The entry's listeners need an entry chosen by TriggerAnimation first.
    controller->TriggerEvent();  // no current entry yet
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(entry, 0);
    engine->RunSeconds(0.6);
    EXPECT_EQ(delayed, 1);

    controller->TriggerAnimation("flip");
    controller->TriggerEvent();
    EXPECT_EQ(entry, 1);
    // Deactivated before the second call's delay has passed. The direct listeners still run on an
    // inactive object, which brings their count to 3.
    root->SetActive(false);
    controller->TriggerEvent();
    EXPECT_EQ(direct, 3);
    root->SetActive(true);
    engine->RunSeconds(1);
    EXPECT_EQ(delayed, 1);  // the routine of the second call stopped with the object; the third never ran
}

TEST_F(AnimatorControllerTest, ParticleHandlerScalesAndSchedulesRemoval) {
    struct Case {
        float time;
        bool aliveAfterOneFrame;
        bool aliveAfterTwoSeconds;
    };
    // A negative time keeps the object, zero removes it within the first frame, and 1 lets it live
    // through that frame but not the two seconds after.
    const Case cases[] = {{-1, true, true}, {0, false, false}, {1, true, false}};
    for (const Case& c : cases) {
        SceneObject& effect = engine->CreateObject("Effect");
        // The handle turns false once the object is destroyed, so it can be tested after the
        // removal, when `effect` must no longer be used.
        Ref<SceneObject> handle(&effect);
        effect.AddComponent<ParticleHandler>().Initialize(c.time, Vec3(2, 2, 2));
        EXPECT_EQ(effect.GetTransform().LocalScale(), Vec3(2, 2, 2));
        engine->RunFrames(1);
        EXPECT_EQ(static_cast<bool>(handle), c.aliveAfterOneFrame) << c.time;
        engine->RunSeconds(2);
        EXPECT_EQ(static_cast<bool>(handle), c.aliveAfterTwoSeconds) << c.time;
    }
}

}  // namespace
}  // namespace ck
