/*
 * Checks the default number text, which switches to an exponent for 1e15f, and the filling of
 * numbered placeholders in Format.
 */
#include "casualkit/platform/Text.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(Text, FormatNumberFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {50.f, "50"},         {0.5f, "0.5"},           {12.25f, "12.25"},
        {-3.f, "-3"},         {0.1f, "0.1"},           {1.f / 3.f, "0.3333333"},
        {100000.f, "100000"}, {1e15f, "1E+15"},        {0.f, "0"},
        {0.0001f, "0.0001"},  {123456.7f, "123456.7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    }
}

TEST(Text, FormatPositional) {
    EXPECT_EQ(Format("Cannot find {0}", "coin"), "Cannot find coin");
    // Arguments are picked by index, so they may appear in any order.
    EXPECT_EQ(Format("{1}-{0}", 1, 2.5f), "2.5-1");
    EXPECT_EQ(Format("{{0}} {0}", true), "{0} True");
    // An index without an argument leaves the placeholder in the text.
    EXPECT_EQ(Format("missing {3}", 1), "missing {3}");
}

}  // namespace
}  // namespace ck
