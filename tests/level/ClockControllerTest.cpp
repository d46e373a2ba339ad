/*
 * Runs a ClockController through simulated frames and checks its displayed time, running total,
 * end event and effect on the game result. Each test builds a clock with MakeClock, normally sets
 * it going through LevelManager::GameDoStart, and moves time on with Seconds. The displayed time
 * is shared between clocks through static state, while the total, the running flag and the limits
 * belong to one clock.
 */
#include "casualkit/core/GameManager.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ClockController.h"
#include "casualkit/level/LevelManager.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

// Frames of a quarter second: four make exactly one second of game time, so every clock step lands
// on a known frame.
constexpr float kFrame = 0.25f;

// A second MakeClock call points clock and display at the new objects, while timeEnds sums the end
// events of every clock made in the test.
class ClockTest : public test::ManagerTest {
protected:
    ClockTest() {
        levels->levelList = MakeLevels(1);
        Boot();
        engine->RunFrames(2);
    }
    /// A clock whose fields are set before its creation hooks run, as a scene file's are.
    ClockController& MakeClock(bool countdown, float mins, float secs, bool manual = false) {
        SceneObject& object = engine->CreateObject("Clock", nullptr, /*dormant=*/true);
        clock = &object.AddComponent<ClockController>();
        clock->manualStart = manual;
        clock->willCountdown = countdown;
        clock->minsLimit = mins;
        clock->secsLimit = secs;
        clock->clockText = &engine->CreateObject("ClockText").AddComponent<Text>();
        display = &engine->CreateObject("Display").AddComponent<Image>();
        display->color = kPlain;
        clock->digitalDisplay = display;
        // The fields and this listener must be in place before Wake, because the creation hooks
        // run there.
        clock->onTimeEnd.AddListener([this] { ++timeEnds; });
        engine->Wake(object);
        engine->RunFrames(1, kFrame);  // first start: the clock shows its starting time
        return *clock;
    }
    // Seconds(1) runs four frames, and Seconds(kFrame) runs just one.
    void Seconds(double seconds) { engine->RunSeconds(seconds, kFrame); }
    std::string Shown() const { return clock->clockText->GetText(); }

    // A known starting colour, so the flicker test can tell the normal state from alertColor.
    static constexpr Vec4 kPlain{0.2f, 0.4f, 0.6f, 1};
    ClockController* clock = nullptr;
    Image* display = nullptr;
    int timeEnds = 0;
};

TEST_F(ClockTest, ACountdownFromOneMinuteEndsTheGameOneSecondAfterTimeIsUp) {
    MakeClock(true, 1, 0);
    // Setting these two after the clock has started is early enough, as they matter only once time
    // runs out.
    clock->willResolveGame = true;
    clock->winOnEnd = true;
    EXPECT_EQ(Shown(), "01:00");

    levels->GameDoStart();
    // A countdown starts with its whole limit as the total: 1 minute and 0 seconds give 60.
    EXPECT_EQ(clock->TotalTime(), 60);
    Seconds(1);
    EXPECT_EQ(Shown(), "00:59");
    Seconds(58);
    EXPECT_EQ(Shown(), "00:01");
    EXPECT_EQ(timeEnds, 0);

    Seconds(1);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(timeEnds, 1);
    EXPECT_FALSE(clock->isOngoing);
    // At 60 seconds the clock has stopped and raised its event, but the result is held back; after
    // one more second the game counts as won, because winOnEnd is set.
    EXPECT_FALSE(game->GameHasResolved());

    Seconds(1);
    EXPECT_TRUE(game->GameHasResolved());
    EXPECT_TRUE(game->IsWinResult());
    Seconds(3);
    EXPECT_EQ(timeEnds, 1);  // a clock ends once
    EXPECT_EQ(Shown(), "00:00");
}

// Where each kind of clock stops, and after how many seconds.
struct LimitCase {
    const char* name;
    bool countdown;
    float mins;
    float secs;
    // Equals mins * 60 + secs in both directions, so 1 and 30 give 90.
    double secondsToEnd;
    const char* shownAtEnd;
};

class ClockLimit : public ClockTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ClockLimit, StopsAtItsLimit) {
    const LimitCase& c = GetParam();
    MakeClock(c.countdown, c.mins, c.secs);
    levels->GameDoStart();
    // Stopping one second short shows that the end does not come early: with a limit of 90, 89
    // seconds leave timeEnds at 0 and the last one makes it 1.
    Seconds(c.secondsToEnd - 1);
    EXPECT_EQ(timeEnds, 0);
    Seconds(1);
    EXPECT_EQ(timeEnds, 1);
    EXPECT_EQ(Shown(), c.shownAtEnd);
    EXPECT_FALSE(game->GameHasResolved());  // willResolveGame is off
}

INSTANTIATE_TEST_SUITE_P(Table, ClockLimit,
                         ::testing::Values(LimitCase{"UpToHalfAMinute", false, 0, 30, 30, "00:30"},
                                           LimitCase{"UpToTwoMinutes", false, 2, 0, 120, "02:00"},
                                           LimitCase{"UpToOneAndAHalf", false, 1, 30, 90, "01:30"},
                                           LimitCase{"DownFromTwentyFive", true, 0, 25, 25, "00:00"},
                                           LimitCase{"DownFromOneTen", true, 1, 10, 70, "00:00"}),
                         [](const ::testing::TestParamInfo<LimitCase>& p) {
                             // GoogleTest needs these names to be unique within the suite and free
                             // of spaces and punctuation.
                             return std::string(p.param.name);
                         });

TEST_F(ClockTest, CountingUpCarriesSixtySecondsIntoAMinute) {
    MakeClock(false, 2, 0);
    levels->GameDoStart();
    Seconds(59);
    EXPECT_EQ(Shown(), "00:59");
    Seconds(1);
    EXPECT_EQ(Shown(), "01:00");
    // The shown seconds wrap to 00 when the minute rises, but the total runs on.
    EXPECT_EQ(clock->TotalTime(), 60);
}

TEST_F(ClockTest, AddedSecondsCarryWholeMinutesButLeaveTheTotalAlone) {
    MakeClock(false, 5, 0);
    levels->GameDoStart();
    Seconds(50);
    ASSERT_EQ(Shown(), "00:50");

    // 50 + 75 is 125 seconds, shown as 2 minutes and 5 seconds. The total stays at 50 because it
    // counts only the seconds the clock has stepped itself.
    ClockController::AddTime(75);
    Seconds(kFrame);  // the next frame shows it
    EXPECT_EQ(Shown(), "02:05");
    EXPECT_EQ(clock->TotalTime(), 50);
}

TEST_F(ClockTest, TheWarningFlickerStartsOnceAndAlternatesEverySecond) {
    MakeClock(true, 0, 30);
    clock->alertTrigger = 10;
    levels->GameDoStart();
    Seconds(19);
    EXPECT_EQ(Shown(), "00:11");
    EXPECT_EQ(display->color, kPlain);

    // Of 30 seconds 20 are now gone, so the remaining time equals alertTrigger and the first
    // colour change is due.
    Seconds(1);
    EXPECT_EQ(Shown(), "00:10");
    EXPECT_EQ(display->color, clock->alertColor);
    Seconds(1);
    EXPECT_EQ(display->color, kPlain);
    Seconds(1);
    EXPECT_EQ(display->color, clock->alertColor);

    // Time is up at 00:00; the flicker goes on.
    Seconds(8);
    EXPECT_EQ(timeEnds, 1);
    Seconds(1);
    // Comparing with the colour one second earlier keeps the check independent of which of the two
    // colours is showing.
    const Vec4 before = display->color;
    Seconds(1);
    EXPECT_NE(display->color, before);
}

TEST_F(ClockTest, AManualClockIgnoresTheGameStartUntilStarted) {
    MakeClock(false, 0, 5, /*manual=*/true);
    levels->GameDoStart();
    Seconds(2);
    EXPECT_FALSE(clock->isOngoing);
    EXPECT_EQ(clock->TotalTime(), 0);

    // The two seconds before this call leave no trace, so the total afterwards is 2, not 4.
    clock->StartClock();
    Seconds(2);
    EXPECT_EQ(clock->TotalTime(), 2);
}

TEST_F(ClockTest, PausingAndResumingAndRestartingAfterTheEnd) {
    MakeClock(false, 0, 3);
    levels->GameDoStart();
    Seconds(1);
    clock->SetTimerStart(false);
    // Five seconds is longer than the limit of 3, so a clock that kept running would have ended
    // here.
    Seconds(5);
    EXPECT_EQ(Shown(), "00:01");

    clock->SetTimerStart(true);
    Seconds(2);
    EXPECT_EQ(timeEnds, 1);

    // Restarted after the end: the limit is checked again on the next frame.
    clock->SetTimerStart(true);
    Seconds(kFrame);
    EXPECT_EQ(timeEnds, 2);
}

TEST_F(ClockTest, ADisabledClockDoesNotSubscribeAgainWhenReEnabled) {
    MakeClock(false, 1, 0);
    clock->SetEnabled(false);
    clock->SetEnabled(true);
    // The clock was switched off and on before this start signal, so one that had kept or renewed
    // its subscription would now be running.
    levels->GameDoStart();
    Seconds(2);
    EXPECT_FALSE(clock->isOngoing);
}

TEST_F(ClockTest, AllClocksShowTheSameTime) {
    MakeClock(false, 1, 0);
    // Taken before the second MakeClock call moves the clock pointer to the new object.
    ClockController& first = *clock;
    MakeClock(false, 1, 0);  // its start resets the shared time
    levels->GameDoStart();
    Seconds(3);
    // Both step the shared seconds: each second of game time adds two.
    EXPECT_EQ(ClockController::currSecs, 6);
    EXPECT_EQ(first.TotalTime(), 3);
}

}  // namespace
}  // namespace ck
