/*
 * Pins the text FormatPattern gives a float or double under "00", "0.00", "0.##" and "F2" style
 * patterns. The float table covers padding, rounding and optional digits, and the double cases add
 * very large and very small values. An unrecognised pattern falls back to the value's default
 * text.
 */
#include "casualkit/platform/Log.h"
#include "casualkit/platform/NumberFormat.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(NumberFormat, PatternsPadAndRoundHalfAwayFromZero) {
    struct Case {
        float value;
        const char* pattern;
        const char* text;
    };
    // Rounding works on the shortest decimal text, not the stored binary value: 2.675f is held as
    // about 2.67499995, yet its text "2.675" gives "2.68".
    const Case cases[] = {
        // Two-digit clock and countdown fields.
        {0, "00", "00"},
        {5, "00", "05"},
        {59, "00", "59"},
        {125, "00", "125"},
        {1.5f, "00", "02"},
        {2.5f, "00", "03"},
        {1.49f, "00", "01"},
        {0.4f, "00", "00"},
        {-0.4f, "00", "00"},  // rounds to zero: no minus sign
        {-1.5f, "00", "-02"},
        {9.5f, "00", "10"},
        {99.5f, "00", "100"},
        // Decimals.
        {7.5f, "0.00", "7.50"},
        {0.125f, "0.00", "0.13"},  // the shortest text, "0.125", rounds up
        {2.675f, "0.00", "2.68"},
        {0.25f, "0.0", "0.3"},
        {0.95f, "0.0", "1.0"},
        {7.5f, "0.##", "7.5"},
        {7, "0.##", "7"},
        {0.5f, "#.##", ".5"},
        {7.5f, "F2", "7.50"},
        {7.5f, "F0", "8"},
        {1234.5f, "F1", "1234.5"},
        {0.0001f, "0.0000", "0.0001"},
        {100000, "00", "100000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
    }
}

TEST(NumberFormat, DoublesUseTheirOwnShortestText) {
    EXPECT_EQ(FormatPattern(0.125, "0.00"), "0.13");
    EXPECT_EQ(FormatPattern(12.0, "000"), "012");
    EXPECT_EQ(FormatPattern(1e15, "0"), "1000000000000000");
    EXPECT_EQ(FormatPattern(2.5e-6, "0.000000"), "0.000003");  // written "2.5E-06" by default
    // With no decimals in the pattern, 0.0000025 rounds to zero and still fills both digits.
    EXPECT_EQ(FormatPattern(2.5e-6, "00"), "00");
}

TEST(NumberFormat, AnUnknownPatternWarnsAndGivesTheDefaultText) {
    LogCapture log;
    EXPECT_EQ(FormatPattern(2.5f, "0 pts"), "2.5");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unknown number format \"0 pts\""));
    // An empty pattern falls back too, as does an F without a digit count.
    EXPECT_EQ(FormatPattern(2.5f, ""), "2.5");
    EXPECT_EQ(FormatPattern(2.5f, "Fx"), "2.5");
}

}  // namespace
}  // namespace ck
