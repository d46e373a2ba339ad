#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ck {

/// The calendar time the game sees: the current UTC instant and the local zone's offset. Nothing in
/// the game reads the system clock itself, so a run can be put at any moment and moved on by hand.
///
/// Two modes. Following the system (the default): the instant is the system clock's, plus every
/// shift made with Advance; the offset is the system zone's at that instant. Set (Set, as
/// `casualkit run --now` does): the instant stands where it was put and moves only by Advance and by
/// Step, which the engine calls with each frame's real (unscaled) seconds, so a headless run's
/// calendar follows its frames exactly and repeats run to run. docs/platform.md has the details.
///
/// Main thread only, like the rest of the game.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    /// An instant with the zone it is read in.
    struct Setting {
        TimePoint utc;
        /// Local time minus UTC (east of Greenwich positive).
        std::chrono::minutes zoneOffset{0};
    };

    /// The current UTC instant.
    static TimePoint Now();
    /// The local zone's offset from UTC now.
    static std::chrono::minutes ZoneOffset();
    /// The UTC instant of the next local midnight after now (00:00 of the next local calendar day).
    static TimePoint NextLocalMidnight();

    /// Puts the clock at `setting`; it then moves only by Advance and Step.
    static void Set(const Setting& setting);
    /// Back to following the system clock, with no shift.
    static void UseSystemClock();
    /// Whether the clock was Set (and not given back to the system since).
    static bool IsSet();
    /// Moves the clock by `shift` (negative: back), in either mode.
    static void Advance(Duration shift);
    /// A frame's real seconds: moves a set clock on; a clock following the system moves by itself.
    static void Step(double seconds);

    /// Reads ISO 8601 with a zone: "2026-12-24T23:30:00+08:00", "…-05:30" or "…Z", seconds optionally
    /// with a fraction. Nothing, with the reason in `why`, for anything else.
    static std::optional<Setting> Parse(std::string_view text, std::string& why);
    /// `utc` written in the zone of `zoneOffset`, to the whole second: "2026-12-24T23:30:00+08:00"
    /// (UTC itself as "+00:00"). Parse reads it back.
    static std::string Format(TimePoint utc, std::chrono::minutes zoneOffset);
    /// The current instant in the current zone, as Format writes it.
    static std::string FormatNow();
    /// Reads a signed shift: a number and a unit s, m, h or d ("+10m", "-2h", "1.5d", "30s"). Nothing,
    /// with the reason in `why`, for anything else.
    static std::optional<Duration> ParseShift(std::string_view text, std::string& why);
};

}  // namespace ck
