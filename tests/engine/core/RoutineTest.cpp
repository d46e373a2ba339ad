/*
 * Checks when routines start, resume and stop, by running frames by hand and reading the notes a
 * Host component leaves. StartRoutine runs the body at once up to its first wait, and each later
 * step happens inside an engine frame. The frame counter stands at 0 before the first frame, so a
 * note such as "end@6" tells exactly when a step ran.
 */
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = 1.f / 60;

// A component whose routines note the frame each step resumes on.
class Host : public Component {
public:
    std::vector<std::string> steps;
    RoutineId inner = 0;
    // Filled in by the test from StartRoutine's result, so the routine may read it only after its
    // first wait.
    RoutineId self = 0;

    Routine WaitGameCR(float seconds) {
        steps.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await WaitForSeconds{seconds};
        steps.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitRealCR(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("real");
    }
    // Never finishes by itself, so a routine count of 0 means that something stopped it.
    Routine LoopCR() {
        for (;;) {
            steps.push_back("loop@" + std::to_string(Time::FrameCount()));
            co_await NextFrame{};
        }
    }
    // Only the pointer is kept in the routine, so the flag must live until the wait ends.
    Routine UntilCR(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("until@" + std::to_string(Time::FrameCount()));
    }
    Routine OuterCR() {
        steps.push_back("outer");
        inner = StartRoutine(WaitGameCR(0.1f));
        co_await WaitForRoutine{inner};
        steps.push_back("outer-done");
    }
    Routine StopsItselfCR() {
        steps.push_back("a");
        co_await NextFrame{};
        StopRoutine(self);
        steps.push_back("b");  // runs on to the next wait, then never again
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine ThrowsCR() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class Routines : public test::EngineTest {
protected:
    // Initialised during construction, before SetUp() runs, so the base fixture must already have
    // its engine by then.
    Host& host = engine->CreateObject("Host").AddComponent<Host>();
};

TEST_F(Routines, GameTimeWaitAndZeroWaitTakesOneFrame) {
    engine->Frame(kFrame);  // frame 1
    host.StartRoutine(host.WaitGameCR(0));
    engine->Frame(kFrame);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin@1", "end@2"}));
}

TEST_F(Routines, GameTimeWaitLastsItsSeconds) {
    host.StartRoutine(host.WaitGameCR(0.5f));
    // 29 frames are 0.483 s, short of the half second. The 30th reaches it, and the 31st shows
    // that nothing more is added.
    engine->RunFrames(29, kFrame);
    EXPECT_EQ(host.steps.size(), 1u);
    engine->RunFrames(2, kFrame);
    ASSERT_EQ(host.steps.size(), 2u);
    EXPECT_EQ(host.steps[1], "end@30");
}

TEST_F(Routines, TimeScaleZeroStopsGameWaitsNotRealWaits) {
    Time::SetTimeScale(0);
    host.StartRoutine(host.WaitGameCR(0.1f));
    host.StartRoutine(host.WaitRealCR(0.1f));
    // 60 frames are a full second of real time, far past both waits, yet the game-time one is
    // still pending.
    engine->RunFrames(60, kFrame);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin@0", "real"}));
}

TEST_F(Routines, DeactivationStopsForGood) {
    host.StartRoutine(host.LoopCR());
    engine->RunFrames(2, kFrame);
    host.GetObject().SetActive(false);
    engine->RunFrames(2, kFrame);
    host.GetObject().SetActive(true);
    engine->RunFrames(2, kFrame);
    // The first note comes from the start itself and two from the frames before deactivation.
    // Reactivating adds none, because the routine was removed and not paused.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"loop@0", "loop@1", "loop@2"}));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(Routines, DisablingTheComponentKeepsThemRunning) {
    host.StartRoutine(host.LoopCR());
    host.SetEnabled(false);
    engine->RunFrames(2, kFrame);
    EXPECT_EQ(host.steps.size(), 3u);
}

TEST_F(Routines, DestroyStopsThem) {
    host.StartRoutine(host.LoopCR());
    engine->Destroy(host.GetObject());
    // The host is gone once a frame has run, so only the engine may be asked afterwards.
    engine->RunFrames(3, kFrame);
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    host.GetObject().SetActive(false);
    LogCapture log;
    // 0 is the id that stands for no routine.
    EXPECT_EQ(host.StartRoutine(host.LoopCR()), 0u);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "Routine couldn't be started because the object 'Host' is inactive"));
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    engine->Frame(kFrame);
    host.StartRoutine(host.UntilCR(&flag));
    // The flag is already true, but the condition isn't tested during the start, only from the
    // next frame on.
    EXPECT_TRUE(host.steps.empty());
    engine->Frame(kFrame);
    EXPECT_EQ(host.steps, std::vector<std::string>{"until@2"});
}

TEST_F(Routines, ARoutineWaitsForTheOneItStarted) {
    host.StartRoutine(host.OuterCR());
    engine->RunSeconds(0.2);
    // The inner routine starts inside the outer one's first step, so the order is "outer",
    // "begin@0", "end@6", "outer-done".
    ASSERT_EQ(host.steps.size(), 4u);
    EXPECT_EQ(host.steps[0], "outer");
    EXPECT_EQ(host.steps.back(), "outer-done");
    // 0.1 s is six frames at 60 Hz; the outer routine resumes on the frame after that.
    EXPECT_EQ(host.steps[2], "end@6");
}

TEST_F(Routines, StoppedFromInsideItself) {
    host.self = host.StartRoutine(host.StopsItselfCR());
    engine->RunFrames(4, kFrame);
    // Stopping the routine that is executing doesn't cut its current step short: "b" is still
    // noted, and the next resume never comes.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(engine->Routines().IsRunning(host.self));
}

TEST_F(Routines, AnErrorEndsTheRoutineWithALogLine) {
    LogCapture log;
    host.StartRoutine(host.ThrowsCR());
    // The error is thrown while a frame runs and must not leave RunFrames, which would fail the
    // test.
    engine->RunFrames(2, kFrame);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Routine stopped by an error: boom"));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

}  // namespace
}  // namespace ck
