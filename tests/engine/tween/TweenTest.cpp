/*
 * Runs tweens frame by frame on a real engine and checks the values they write, the frame they end
 * in and what their handles and callbacks report. Time advances in fixed steps of a sixtieth of a
 * second, so a duration is a count of frames: 0.5 s is 30 frames. A test makes a tween, runs up to
 * the frame of interest and reads the target. Values on the way are compared with a tolerance, but
 * end values are mostly compared exactly, because a finished tween has to leave its target on the
 * value asked for and not on a rounded sum.
 */
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/UiRect.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = Engine::kDefaultFrameDelta;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public test::EngineTest {
protected:
    // The engine owns the object. Names need not be unique, so a loop may make many boxes called
    // "Box".
    Transform& Make(const char* name = "Box") { return engine->CreateObject(name).GetTransform(); }
};

TEST_F(TweenTest, EndValuesAndTimingFollowTheEase) {
    // A one-second move made before frame 1: at 60 frames a second, frame 30 is halfway and frame 60
    // is the end.
    struct Case {
        Ease ease;
        float halfway;
    };
    // The second number is 10 times the ease at 0.5: InQuad gives 0.5 x 0.5 = 0.25, so 2.5, and
    // OutCubic gives 1 - 0.125 = 0.875, so 8.75.
    const Case cases[] = {
        {Ease::Linear, 5},     {Ease::InOutSine, 5},   {Ease::InQuad, 2.5f},
        {Ease::OutQuad, 7.5f}, {Ease::InCubic, 1.25f}, {Ease::OutCubic, 8.75f},
    };
    for (const Case& c : cases) {
        Transform& box = Make();
        bool completed = false;
        // The callback holds a reference to a local of this loop pass, so the tween has to finish
        // before the pass ends, which the 60 frames below see to.
        Tween move = tween::Move(box, {10, 0, 0}, 1).SetEase(c.ease).OnComplete([&] { completed = true; });
        engine->RunFrames(30);
        EXPECT_NEAR(box.Position().x, c.halfway, 1e-3f) << static_cast<int>(c.ease);
        // Frame 59 is the last one before the end: the tween must still be active and the callback
        // must not have run early.
        engine->RunFrames(29);
        EXPECT_TRUE(move.IsActive());
        EXPECT_FALSE(completed);
        engine->Frame(kFrame);
        EXPECT_EQ(box.Position(), Vec3(10, 0, 0));
        EXPECT_FALSE(move.IsActive());
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
    // Walks the enumerators as integers, so it relies on Linear being the first, InOutBounce the
    // last and no gaps between them.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Eased(static_cast<Ease>(e), 0), 0.f) << e;
        EXPECT_EQ(Eased(static_cast<Ease>(e), 1), 1.f) << e;
        // An ease that is right at 1 only because the end is forced would jump there; just before
        // the end it must already be within 0.05 of it.
        EXPECT_NEAR(Eased(static_cast<Ease>(e), 0.999f), 1.f, 0.05f) << e;
    }
}

// Makes its tween from inside a frame, in OnTick of frame 10, where the other tests mostly make
// theirs between frames. The handle is kept so that the test can ask whether the tween is still
// active.
class Starter : public Component {
public:
    Tween tween;

protected:
    void OnTick() override {
        if (Time::FrameCount() == 10) {
            tween = tween::MoveZ(GetTransform(), 1, 0.5f).SetEase(Ease::Linear);
        }
    }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameEndsItsDurationLater) {
    Starter& starter = engine->CreateObject("Starter").AddComponent<Starter>();
    engine->RunFrames(10);
    EXPECT_EQ(starter.GetTransform().Position().z, 0.f);  // read its start this frame, at time 0
    engine->RunFrames(15);
    // 15 of the 30 frames have passed, counted from frame 10.
    EXPECT_NEAR(starter.GetTransform().Position().z, 0.5f, 1e-4f);
    engine->RunFrames(14);
    EXPECT_TRUE(starter.tween.IsActive());
    engine->Frame(kFrame);  // frame 40: half a second after frame 10
    EXPECT_EQ(starter.GetTransform().Position().z, 1.f);
    EXPECT_FALSE(starter.tween.IsActive());
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
    Transform& box = Make();
    box.SetEulerAngles({0, 350, 0});
    tween::Rotate(box, Vec3(0, 10, 0), 1).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 60; ++frame) {
        engine->Frame(kFrame);
        const float y = box.EulerAngles().y;
        // The short way from 350 to 10 is 20 degrees through 0, where the angle wraps, so values
        // on both sides of the wrap are allowed. The long way would pass through 180 and fail.
        EXPECT_TRUE(y >= 349.99f || y <= 10.01f) << "frame " << frame << ": " << y;
    }
    engine->RunFrames(30);
    // Compares the rotations themselves, since different Euler angles can stand for the same one.
    // The extra 30 frames show that the result holds after the end.
    EXPECT_NEAR(math::Angle(box.Rotation(), math::Euler(0, 10, 0)), 0, 1e-2f);

    // From 0 to 270 is a quarter turn backwards, never three quarters forwards.
    box.SetEulerAngles({0, 0, 0});
    tween::LocalRotate(box, Vec3(0, 270, 0), 1).SetEase(Ease::Linear);
    engine->RunFrames(30);
    // Half of the -90 degree turn is -45, read back as 315. The long way would read 135 here.
    EXPECT_NEAR(box.LocalEulerAngles().y, 315, 1e-2f);
}

TEST_F(TweenTest, LookAtTurnsTowardsThePoint) {
    Transform& box = Make();
    tween::LookAt(box, {5, 0, 0}, 0.5f);
    engine->RunFrames(30);
    ExpectNear(box.Forward(), {1, 0, 0});
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStart) {
    // The shake is random; a fixed seed makes its path, and so the limits checked below, the same
    // on each run.
    Random::Seed(7);
    Transform& box = Make();
    box.SetLocalPosition({1, 2, 3});
    tween::PunchScale(box, Vec3(0.5f), 0.5f, 10, 1);
    tween::ShakePosition(box, 1, 1, 10, 90, true);
    float largest = 0;
    float farthest = 0;
    // These 30 frames cover the whole punch but only the first half of the shake, so the scale is
    // checked for its exact return while the position is still moving.
    for (int frame = 0; frame < 30; ++frame) {
        engine->Frame(kFrame);
        largest = std::max(largest, box.LocalScale().x);
        farthest = std::max(farthest, glm::length(box.LocalPosition() - Vec3(1, 2, 3)));
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_GT(farthest, 0.3f);
    // The shake may not stray further from its start than its strength of 1.
    EXPECT_LE(farthest, 1.f + 1e-4f);
    EXPECT_EQ(box.LocalScale(), Vec3(1));
    engine->RunFrames(30);
    EXPECT_EQ(box.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(tween::Count(), 0u);
}

TEST_F(TweenTest, JumpHopsAndLands) {
    Transform& box = Make();
    tween::Jump(box, {6, 0, 0}, 10, 1, 1).SetEase(Ease::Linear);
    engine->RunFrames(30);
    ExpectNear(box.Position(), {3, 10, 0}, 1e-3f);  // the top of the one hop, halfway along
    engine->RunFrames(30);
    EXPECT_EQ(box.Position(), Vec3(6, 0, 0));
}

TEST_F(TweenTest, SequenceRunsItsStepsOneAfterAnother) {
    Transform& label = Make("Label");
    std::vector<std::string> order;
    TweenSequence punch = tween::NewSequence();
    // Timeline: scale up from 0 to 0.1 s, scale down from 0.1 to 0.2 s, the callback at 0.2 s,
    // then the interval until 0.3 s.
    punch.Append(tween::Scale(label, Vec3(1.5f), 0.1f).SetEase(Ease::Linear))
        .Append(tween::Scale(label, Vec3(1), 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back("callback"); })
        .AppendInterval(0.1f);
    // Join starts the move together with the step appended last, at 0.2 s, so it adds nothing to
    // the duration.
    punch.Join(tween::MoveY(label, 4, 0.1f).SetEase(Ease::Linear));  // with the interval
    punch.OnComplete([&] { order.push_back("done"); });
    EXPECT_FLOAT_EQ(punch.Duration(), 0.3f);

    engine->RunFrames(3);  // 0.05 s
    EXPECT_NEAR(label.LocalScale().x, 1.25f, 1e-4f);
    engine->RunFrames(3);  // 0.1 s
    EXPECT_NEAR(label.LocalScale().x, 1.5f, 1e-4f);
    engine->RunFrames(3);  // the second step starts from 1.5
    // Halfway from 1.5 back to 1. A step that had read its start when it was made would begin at
    // 1, and the scale would stand at 1 here.
    EXPECT_NEAR(label.LocalScale().x, 1.25f, 1e-4f);
    engine->RunFrames(3);
    EXPECT_EQ(label.LocalScale(), Vec3(1));
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    // At 0.2 s the callback has run, but the joined move is only at its start.
    EXPECT_NEAR(label.Position().y, 0, 1e-4f);
    engine->RunFrames(3);
    EXPECT_NEAR(label.Position().y, 2, 1e-3f);
    EXPECT_TRUE(punch.IsActive());
    engine->RunFrames(3);
    EXPECT_EQ(label.Position().y, 4.f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "done"}));
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(tween::Count(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    int completions = 0;
    Tween stop = tween::Move(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween finish = tween::Move(b, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine->RunFrames(30);
    stop.Kill();
    // With true the tween writes its end value and runs its completion callback at once; the plain
    // Kill above does neither, so the count is 1.
    finish.Kill(true);
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(finish.IsActive());
    EXPECT_EQ(b.Position().x, 10.f);
    EXPECT_EQ(completions, 1);
    engine->RunFrames(30);
    EXPECT_NEAR(a.Position().x, 5, 1e-3f);
    stop.Kill();  // a dead handle is harmless
    // Setters on an ended tween are ignored too: the new callback must not run, and nothing starts
    // again.
    stop.SetEase(Ease::InBack).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 1);

    // Killing a sequence kills its steps; KillTweensOf reaches tweens by their target.
    TweenSequence seq = tween::NewSequence();
    Tween step = tween::Move(a, {0, 0, 0}, 1);
    seq.Append(step);
    tween::Scale(b, Vec3(2), 1);
    engine->Frame(kFrame);
    seq.Kill();
    EXPECT_FALSE(step.IsActive());
    tween::KillTweensOf(b);
    EXPECT_EQ(tween::Count(), 0u);
}

class Holder : public Component {
public:
    float lean = 0;
};

TEST_F(TweenTest, ATweenEndsSilentlyWhenItsTargetIsDestroyed) {
    SceneObject& object = engine->CreateObject("Doomed");
    Holder& holder = object.AddComponent<Holder>();
    bool completed = false;
    Tween move = tween::Move(object.GetTransform(), {10, 0, 0}, 1).OnComplete([&] { completed = true; });
    // The tween writes straight into a field of the component, so holder is passed as the owner
    // whose end stops it. Without that it would go on writing to memory that is gone.
    Tween lean = tween::To(holder.lean, 10, 1, holder).OnComplete([&] { completed = true; });
    Transform& other = Make("Other");
    // The target lives on here; only the link ties this tween to the doomed component.
    Tween linked = tween::Move(other, {1, 0, 0}, 1).SetLink(holder).OnComplete([&] { completed = true; });
    TweenSequence seq = tween::NewSequence();
    seq.Append(tween::Move(object.GetTransform(), {0, 5, 0}, 0.5f))
        .Append(tween::Move(other, {0, 0, 7}, 0.5f));
    engine->RunFrames(10);
    // Shows that the tween was really running before the object went, so that its end below means
    // something.
    EXPECT_GT(holder.lean, 0.f);
    engine->Destroy(object);
    engine->RunFrames(100);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(lean.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(completed);
    // The sequence goes on with the step whose target lives.
    EXPECT_EQ(other.Position(), Vec3(0, 0, 7));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    Transform& knob = Make("Knob");
    Transform& box = Make("Box");
    Time::SetTimeScale(0);
    Tween real = tween::MoveX(knob, 2, 0.5f).SetRealTime();
    tween::MoveX(box, 2, 0.5f);
    engine->RunFrames(30);
    EXPECT_EQ(knob.Position().x, 2.f);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(box.Position().x, 0.f);
    Time::SetTimeScale(1);
    // The paused tween made no progress during the 30 frames at scale 0, so it needs its full half
    // second now.
    engine->RunFrames(30);
    EXPECT_EQ(box.Position().x, 2.f);
}

TEST_F(TweenTest, TweensOnOneValueWriteInTheOrderTheyStarted) {
    Transform& box = Make();
    tween::Move(box, {10, 0, 0}, 1).SetEase(Ease::Linear);
    engine->RunFrames(30);
    // The second tween first updates in frame 31, after the first has written x = 31/60 x 10 there:
    // that is its start. From then on it writes last.
    tween::Move(box, {-10, 0, 0}, 1).SetEase(Ease::Linear);
    engine->RunFrames(15);
    const float start = 10.f * 31 / 60;
    // With start = 310 / 60 = 5.1667, a quarter of the way to -10 gives 1.375. The first tween
    // writes 7.5 in the same frame, and the later writer wins.
    EXPECT_NEAR(box.Position().x, start + (-10 - start) * 15 / 60, 1e-3f);
    engine->RunFrames(60);
    EXPECT_EQ(box.Position().x, -10.f);

    // Tweens of different axes of one position do not disturb each other.
    tween::MoveX(box, 3, 0.5f);
    // A duration of zero does not divide by zero or wait: the value is reached in the first frame.
    tween::MoveZ(box, 4, 0);
    engine->Frame(kFrame);
    EXPECT_EQ(box.Position().z, 4.f);
    engine->RunFrames(30);
    EXPECT_EQ(box.Position(), Vec3(3, 0, 4));
}

TEST_F(TweenTest, WidgetAndCameraValues) {
    SceneObject& object = engine->CreateObject("Widgets");
    Image& image = object.AddComponent<Image>();
    UiRect& rect = object.AddComponent<UiRect>();
    Camera& camera = object.AddComponent<Camera>();
    image.fillAmount = 0.5f;
    tween::Fill(image, 2, 0.5f).SetEase(Ease::OutBack);  // overshooting ease, target clamped to 1
    tween::Color(image, {1, 0, 0, 0.2f}, 0.5f);
    tween::AnchorPos(rect, {120, -40}, 0.5f);
    tween::FieldOfView(camera, 40, 0.5f);
    tween::OrthoSize(camera, 8, 0.5f);
    float maxFill = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine->Frame(kFrame);
        // The peak is tracked on each frame because the overshoot of OutBack happens on the way.
        // The final value alone would not show that each write is clamped.
        maxFill = std::max(maxFill, image.fillAmount);
    }
    EXPECT_EQ(maxFill, 1.f);
    EXPECT_NEAR(image.color.w, 0.2f, 1e-6f);
    EXPECT_EQ(image.color.x, 1.f);
    EXPECT_EQ(rect.anchoredPosition, Vec2(120, -40));
    EXPECT_EQ(camera.fieldOfView, 40.f);
    EXPECT_EQ(camera.orthographicSize, 8.f);

    float material = 0.25f;
    // Reads and writes through two functions for values that are not plain fields. Both hold a
    // reference to the local, so the tween has to end within this test.
    tween::To([&] { return material; }, [&](float v) { material = v; }, 1, 0.5f);
    engine->RunFrames(30);
    EXPECT_EQ(material, 1.f);
}

TEST_F(TweenTest, DelayAndChainsFromCompletion) {
    Transform& box = Make();
    std::vector<std::int64_t> frames;
    tween::MoveX(box, 1, 0.5f).SetDelay(0.5f).OnComplete([&] {
        frames.push_back(Time::FrameCount());
        // Made while another tween is completing. Its updates run from frame 61 to frame 90, which
        // is 30 frames, and it takes the box back from 1 to 0.
        tween::MoveX(box, 0, 0.5f).OnComplete([&] { frames.push_back(Time::FrameCount()); });
    });
    engine->RunFrames(29);
    EXPECT_EQ(box.Position().x, 0.f);  // still waiting
    engine->RunFrames(31);
    EXPECT_EQ(box.Position().x, 1.f);
    engine->RunFrames(40);
    EXPECT_EQ(box.Position().x, 0.f);
    // The chained tween was made at frame 60 and first ran at frame 61.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{60, 90}));
}

}  // namespace
}  // namespace ck
