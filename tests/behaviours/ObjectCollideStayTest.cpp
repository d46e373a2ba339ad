/*
 * Counts how often a component that waits before firing reacts to a ball entering and leaving its
 * volume on a scripted time line. Each case runs from the entry to 4 s, with the journal size also
 * sampled at 2.5 s. Every entry starts its own wait, and what matters is whether the ball is
 * inside when that wait ends, not whether it stayed throughout.
 */
#include "behaviours/CollideFixture.h"
#include "casualkit/behaviours/ObjectCollideStay.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

using test::CaseName;

// A visitor's time line in the volume: it enters at 0, then leaves or comes back at the given
// seconds (alternately), and the journal is read at 2.5 s and 4 s.
struct StayCase {
    const char* name;
    const char* tag;
    std::vector<double> moves;  // leave, re-enter, leave, ...
    // Counts journal entries, and both rows match the same tag, so one firing adds two.
    std::size_t firedBy2_5;
    std::size_t firedBy4;
    std::size_t stayedAtEnd;
};

class ObjectCollideStayTest : public test::CollideTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(ObjectCollideStayTest, FiresForWhatIsInsideAtTheEndOfEachWait) {
    const StayCase& c = GetParam();
    auto& pad = MakePad<ObjectCollideStay>();
    SetRows(pad.onStayReached, {{"Player", "first"}, {"Player", "second"}});
    SceneObject& ball = MakeBall(c.tag);
    engine->RunFrames(1);
    // Placed directly because MoveIn would run two frames and shift the time line.
    ball.GetTransform().SetPosition(Vec3(0));
    double now = 0;
    bool inside = true;
    std::size_t firedBy2_5 = 0;
    // Splits a stretch that crosses 2.5 s so the sample is taken exactly there: with no moves,
    // runTo(4) runs 2.5 s, samples, then runs 1.5 s. A move at 2.5 s happens after the sample.
    auto runTo = [&](double until) {
        if (now < 2.5 && until >= 2.5) {
            engine->RunSeconds(2.5 - now);
            now = 2.5;
            firedBy2_5 = journal.size();
        }
        engine->RunSeconds(until - now);
        now = until;
    };
    for (double at : c.moves) {
        runTo(at);
        inside = !inside;
        ball.GetTransform().SetPosition(inside ? Vec3(0) : kAway);
    }
    runTo(4);
    EXPECT_EQ(firedBy2_5, c.firedBy2_5);
    EXPECT_EQ(journal.size(), c.firedBy4);
    if (!journal.empty()) {
        EXPECT_EQ(journal[0], "first Ball");
        EXPECT_EQ(journal[1], "second Ball");
    }
    EXPECT_EQ(pad.stayed.size(), c.stayedAtEnd);
}

// In "ComesBackInTime" the entries at 0 and 1 s each fire once, giving 2 and then 4.
INSTANTIATE_TEST_SUITE_P(Table, ObjectCollideStayTest,
                         ::testing::Values(StayCase{"StaysInside", "Player", {}, 2, 2, 1},
                                           StayCase{"LeavesAndStaysOut", "Player", {1}, 0, 0, 0},
                                           StayCase{"LeavesJustBeforeTheEnd", "Player", {1.9}, 0, 0, 0},
                                           StayCase{"ComesBackInTime", "Player", {0.5, 1}, 2, 4, 1},
                                           StayCase{"ComesBackThenLeaves", "Player", {0.5, 1, 2.5}, 2, 2, 0},
                                           StayCase{"OtherTag", "Enemy", {}, 0, 0, 0}),
                         CaseName());

}  // namespace
}  // namespace ck
