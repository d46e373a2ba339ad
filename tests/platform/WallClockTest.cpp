/*
 * Tests the process-wide WallClock: reading and writing ISO times with a zone, moving a set clock,
 * following the system clock, finding the next local midnight and parsing shifts such as "+10m".
 * Times are held as a UTC point plus a zone offset, so many checks convert to UTC text before
 * comparing. Tests that set or shift the clock rely on the fixture to undo it.
 */
#include "casualkit/platform/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace ck {
namespace {

using namespace std::chrono;

// Every test leaves the process's clock as it found it: following the system.
class WallClockTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so a set or shifted clock cannot leak into
    // the next test.
    ~WallClockTest() override { WallClock::UseSystemClock(); }

    // A parse failure is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The test then carries on with a default Setting.
    static WallClock::Setting At(const char* text) {
        std::string why;
        const auto setting = WallClock::Parse(text, why);
        EXPECT_TRUE(setting) << text << ": " << why;
        return setting.value_or(WallClock::Setting{});
    }
    static std::string Utc(WallClock::TimePoint point) { return WallClock::Format(point, minutes{0}); }
};

TEST_F(WallClockTest, ReadsIsoTimesWithAZone) {
    struct Case {
        const char* text;
        const char* utc;
        int offsetMinutes;
    };
    // UTC is the local time minus the offset: 23:30 at -05:00 becomes 04:30 the next day, and
    // 00:30 at +14:00 falls back into the previous year. The quarter second is accepted but does
    // not appear in the formatted text.
    const Case cases[] = {
        {"2026-12-24T23:30:00+08:00", "2026-12-24T15:30:00+00:00", 480},
        {"2026-12-24T23:30:00-05:00", "2026-12-25T04:30:00+00:00", -300},
        {"2026-12-24T23:30:00+05:30", "2026-12-24T18:00:00+00:00", 330},
        {"2026-12-24T23:30:00Z", "2026-12-24T23:30:00+00:00", 0},
        {"2024-02-29T00:00:00.250+00:00", "2024-02-29T00:00:00+00:00", 0},
        {"2026-01-01T00:30:00+14:00", "2025-12-31T10:30:00+00:00", 840},
    };
    for (const Case& c : cases) {
        const WallClock::Setting setting = At(c.text);
        EXPECT_EQ(Utc(setting.utc), c.utc) << c.text;
        EXPECT_EQ(setting.zoneOffset.count(), c.offsetMinutes) << c.text;
    }
}

TEST_F(WallClockTest, RefusesTimesItCannotPlaceWithAReason) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The reasons fall into four groups: empty text, a missing time or zone, text that is no real
    // date and time (30 February, hour 25, a trailing space), and an offset outside the allowed
    // range.
    const Case cases[] = {
        {"", "expected a date and time such as 2026-12-24T23:30:00+08:00"},
        {"2026-12-24T23:30:00",
         "\"2026-12-24T23:30:00\" needs a date, a time and a zone: end it with Z or an offset such as "
         "+08:00 (2026-12-24T23:30:00+08:00)"},
        {"2026-12-24",
         "\"2026-12-24\" needs a date, a time and a zone: end it with Z or an offset such as "
         "+08:00 (2026-12-24T23:30:00+08:00)"},
        {"2026-02-30T10:00:00Z",
         "\"2026-02-30T10:00:00Z\" is not a date and time such as 2026-12-24T23:30:00+08:00"},
        {"2026-12-24T25:00:00+01:00",
         "\"2026-12-24T25:00:00+01:00\" is not a date and time such as 2026-12-24T23:30:00+08:00"},
        {"2026-12-24T23:30:00+08:00 ",
         "\"2026-12-24T23:30:00+08:00 \" is not a date and time such as 2026-12-24T23:30:00+08:00"},
        {"24/12/2026T23:30:00+08:00",
         "\"24/12/2026T23:30:00+08:00\" is not a date and time such as 2026-12-24T23:30:00+08:00"},
        {"2026-12-24T23:30:00+15:00",
         "\"2026-12-24T23:30:00+15:00\": a zone offset lies between -12:00 and +14:00"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(WallClock::Parse(c.text, why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

TEST_F(WallClockTest, WritesInItsZoneAndReadsBack) {
    const WallClock::Setting setting = At("2026-12-24T23:30:00+08:00");
    EXPECT_EQ(WallClock::Format(setting.utc, setting.zoneOffset), "2026-12-24T23:30:00+08:00");
    // 15:30 UTC less 90 minutes is 14:00. The minus sign covers the whole offset, hours and
    // minutes alike.
    EXPECT_EQ(WallClock::Format(setting.utc, minutes{-90}), "2026-12-24T14:00:00-01:30");
    const WallClock::Setting back = At(WallClock::Format(setting.utc, minutes{-90}).c_str());
    // Only the instants are compared: the zone read back is -90 minutes, not the original 480.
    EXPECT_EQ(back.utc, setting.utc);
}

TEST_F(WallClockTest, ASetClockMovesOnlyByFramesAndShifts) {
    WallClock::Set(At("2026-12-24T23:30:00+08:00"));
    EXPECT_TRUE(WallClock::IsSet());
    EXPECT_EQ(WallClock::FormatNow(), "2026-12-24T23:30:00+08:00");
    // Sixty frames of 1/60 s make one second, without rounding on the way.
    for (int i = 0; i < 60 * 90; ++i) {
        // 5400 steps must add up to exactly 90 s. 1/60 has no exact binary form, so a sum falling
        // slightly short could show 23:31:29 instead.
        WallClock::Step(1.0 / 60);
    }
    EXPECT_EQ(WallClock::FormatNow(), "2026-12-24T23:31:30+08:00");
    WallClock::Advance(-hours{1});
    EXPECT_EQ(WallClock::FormatNow(), "2026-12-24T22:31:30+08:00");
    // Neither steps nor shifts change the zone, which is still 8 × 60 minutes.
    EXPECT_EQ(WallClock::ZoneOffset(), minutes{480});
}

TEST_F(WallClockTest, TheSystemClockMovesByItselfAndByShifts) {
    WallClock::UseSystemClock();
    EXPECT_FALSE(WallClock::IsSet());
    const auto before = system_clock::now();
    WallClock::Step(3600);  // frames do not move a clock that follows the system
    WallClock::Advance(hours{24});
    const auto now = WallClock::Now();
    EXPECT_GE(now - before, hours{24});
    // The minute of slack allows for a slow machine, yet is far too small to hide the 3600 s step
    // had it counted.
    EXPECT_LT(now - before, hours{24} + minutes{1});
}

TEST_F(WallClockTest, TheNextLocalMidnightIsInTheLocalZone) {
    struct Case {
        const char* now;
        const char* midnightUtc;
    };
    // At 23:30+08:00 on the 24th, the next local midnight is 00:00+08:00 on the 25th, or 16:00 UTC
    // on the 24th. A clock standing exactly on midnight gets the following one, as the last case
    // shows.
    const Case cases[] = {
        // East of UTC, between local midnight and UTC midnight: the local day is already the 25th.
        {"2026-12-25T00:30:00+08:00", "2026-12-25T16:00:00+00:00"},
        {"2026-12-24T23:30:00+08:00", "2026-12-24T16:00:00+00:00"},
        // West of UTC, late in the local evening (already the next day in UTC).
        {"2026-12-24T22:00:00-05:00", "2026-12-25T05:00:00+00:00"},
        {"2026-12-24T00:00:00Z", "2026-12-25T00:00:00+00:00"},
    };
    for (const Case& c : cases) {
        WallClock::Set(At(c.now));
        EXPECT_EQ(Utc(WallClock::NextLocalMidnight()), c.midnightUtc) << c.now;
    }
}

TEST_F(WallClockTest, ReadsSignedShifts) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Units are seconds, minutes, hours and days, with fractions allowed: 1.5d is 1.5 × 86400 =
    // 129600 s.
    const Case cases[] = {{"+10m", 600}, {"-2h", -7200}, {"30s", 30}, {"1.5d", 129600}, {"-0.5s", -0.5}};
    for (const Case& c : cases) {
        std::string why;
        const auto shift = WallClock::ParseShift(c.text, why);
        ASSERT_TRUE(shift) << c.text << ": " << why;
        EXPECT_DOUBLE_EQ(duration<double>(*shift).count(), c.seconds) << c.text;
    }
    // These lack a number or a unit, use an unknown unit or an exponent, repeat a sign or dot, or
    // start with a space. The last is well formed but too large.
    for (const char* bad : {"", "m", "+m", "10", "10w", "1e3s", "+-1h", "1..5h", " 5m", "99999999999999d"}) {
        std::string why;
        EXPECT_FALSE(WallClock::ParseShift(bad, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
}  // namespace ck
