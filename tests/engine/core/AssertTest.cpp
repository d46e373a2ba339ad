/*
 * Checks what CK_ASSERT reports on failure, that a holding condition has no effect beyond its
 * single evaluation, and that the default handler ends the process. An AssertCapture replaces the
 * handler for its own scope, so it must exist before the failing assertion.
 */
#include "casualkit/engine/core/Assert.h"
#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

TEST(Assert, AFailedConditionReachesTheHandlerWithItsPlaceAndTheCodeGoesOn) {
    test::AssertCapture capture;
    const int size = 2;
    int index = 3;
    // The assertion must stay on the very next line, since its reported line is compared with this
    // number.
    const int line = __LINE__ + 1;
    CK_ASSERT(index < size, "index out of range");
    index = 0;  // reached: the capture's handler returns

    ASSERT_EQ(capture.Messages(), std::vector<std::string>{"index out of range"});
    EXPECT_STREQ(capture.Last().condition, "index < size");
    EXPECT_NE(std::string(capture.Last().file).find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(capture.Last().line, line);
    EXPECT_EQ(index, 0);
}

TEST(Assert, AHoldingConditionIsEvaluatedOnceAndReportsNothing) {
    test::AssertCapture capture;
    // The side effect counts evaluations: a second one would leave 2, a skipped one 0.
    int evaluations = 0;
    CK_ASSERT(++evaluations == 1, "evaluated once");
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(Assert, CapturesNestAndTheOuterOneIsBackAfterTheInner) {
    test::AssertCapture outer;
    {
        test::AssertCapture inner;
        CK_ASSERT(false, "inner");
        EXPECT_TRUE(inner.Has("inner"));
    }
    CK_ASSERT(false, "outer");
    EXPECT_EQ(outer.Messages(), std::vector<std::string>{"outer"});
}

TEST(AssertDeathTest, TheDefaultHandlerLogsTheFailureWithItsPlaceAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against the child process's stderr, with the line number left open as
    // digits.
    EXPECT_DEATH(
        CK_ASSERT(1 + 1 == 3, "arithmetic is broken"),
        R"(\[error\] Assertion failed: arithmetic is broken \(1 \+ 1 == 3\) at .*AssertTest\.cpp:[0-9]+)");
}

}  // namespace
}  // namespace ck
