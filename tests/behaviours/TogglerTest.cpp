/*
 * Tests Toggler both as a stored state and as the moving picture of it. The fixture builds the
 * switch dormant, links its parts, connects a recorder and only then wakes it. The tests change
 * the state and look at the flag, at the reported integers, and at the knob position and track
 * colour once enough frames have run. The switch starts on, and the expected values build on that.
 */
#include "casualkit/behaviours/Toggler.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/UiRect.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

// A switch with its knob, two rests 80 px apart and a track.
class TogglerTest : public test::EngineTest {
protected:
    TogglerTest() {
        // Dormant until every part is set, as a scene file's switch is when it is created.
        SceneObject& root = engine->CreateObject("Switch", nullptr, /*dormant=*/true);
        pip = &engine->CreateObject("Pip").AddComponent<UiRect>();
        offRest = &engine->CreateObject("Off").AddComponent<UiRect>();
        onRest = &engine->CreateObject("On").AddComponent<UiRect>();
        track = &engine->CreateObject("Track").AddComponent<Image>();
        offRest->anchoredPosition = {-40, 12};
        onRest->anchoredPosition = {40, 12};
        toggler = &root.AddComponent<Toggler>();
        toggler->togglePip = pip;
        toggler->toggleBg = track;
        toggler->offPosition = offRest;
        toggler->onPosition = onRest;
        // Connected before the wake, so a report made while waking would land in the list too and
        // break the exact comparisons in the tests.
        toggled = toggler->OnToggleInt.Connect([this](int state) { reported.push_back(state); }, &root);
        engine->Wake(root);
    }

    UiRect* pip = nullptr;
    UiRect* offRest = nullptr;
    UiRect* onRest = nullptr;
    Image* track = nullptr;
    Toggler* toggler = nullptr;
    std::vector<int> reported;
    // Declared after the list it writes to, so it is destroyed first and no report can reach a
    // dead vector.
    ScopedConnection toggled;
};

TEST_F(TogglerTest, SetStateTakesOneOrZeroAndReportsNothing) {
    struct Step {
        int given;
        bool isOn;
    };
    // The order matters: 5 keeps the off state left by 0, and -1 keeps the on state left by 1.
    const Step steps[] = {{0, false}, {5, false}, {1, true}, {-1, true}};
    for (const Step& step : steps) {
        toggler->SetState(step.given);
        EXPECT_EQ(toggler->isOn, step.isOn) << step.given;
        EXPECT_EQ(toggler->IsOnAsInt(), step.isOn ? 1 : 0);
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(TogglerTest, ToggleStateFlipsAndReportsTheNewState) {
    toggler->ToggleState();
    toggler->ToggleState();
    // From on, the first flip reports 0 and the second reports 1.
    EXPECT_EQ(reported, (std::vector<int>{0, 1}));
    EXPECT_TRUE(toggler->isOn);
}

TEST_F(TogglerTest, TheKnobAndTrackMoveInHalfASecondEvenWhileTheGameIsPaused) {
    engine->RunSeconds(0.6);  // the creation refresh: on
    EXPECT_FLOAT_EQ(pip->anchoredPosition.x, 40);
    EXPECT_FLOAT_EQ(pip->anchoredPosition.y, 0);  // the rests' height is not used
    EXPECT_EQ(track->color, toggler->onColor);

    Time::SetTimeScale(0);
    toggler->ToggleState();
    engine->RunFrames(15);  // a quarter second of real time
    EXPECT_GT(pip->anchoredPosition.x, -40);
    EXPECT_LT(pip->anchoredPosition.x, 40);
    // 15 + 18 = 33 frames, about 0.55 s at 60 a second, is just past the half-second move.
    engine->RunFrames(18);
    EXPECT_FLOAT_EQ(pip->anchoredPosition.x, -40);
    EXPECT_EQ(track->color, toggler->offColor);
}

TEST_F(TogglerTest, ASwitchWithoutItsPartsOnlyKeepsTheState) {
    Toggler& bare = engine->CreateObject("Bare").AddComponent<Toggler>();
    bare.ToggleState();
    engine->RunFrames(40);
    EXPECT_FALSE(bare.isOn);
}

}  // namespace
}  // namespace ck
