/*
 * Supplies the current time either from the system clock or from a set time and zone, and converts
 * times and clock shifts to and from text. Now adds up a base time, the shift from Advance and the
 * seconds from Step; the local offset and next midnight are derived from it. All of them share one
 * static state, which Set and UseSystemClock replace whole, so earlier shifts and steps end there.
 * The parsers change no clock state: they return a value, or nothing with the reason in `why`.
 */
#include "casualkit/platform/WallClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <date/date.h>
#include <sstream>

namespace ck {
namespace {

using namespace std::chrono;

constexpr std::string_view kExample = "2026-12-24T23:30:00+08:00";
// The widest offsets any zone has used: 12 hours west, 14 east.
constexpr minutes kMostWest{-12 * 60};
constexpr minutes kMostEast{14 * 60};

// `setting` counts only while `set` is true; `shift` applies to the system clock as well.
struct ClockState {
    bool set = false;
    WallClock::Setting setting{};
    // Everything Advance moved, and what frames moved a set clock (kept in seconds so that 1/60 s a
    // frame adds up without rounding each step).
    WallClock::Duration shift{0};
    double steppedSeconds = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

WallClock::Duration Stepped(const ClockState& state) {
    // Only the running total is rounded, at the time of reading.
    return round<WallClock::Duration>(duration<double>(state.steppedSeconds));
}

// Looks up the offset in force at that moment, so daylight saving time is followed. A failed
// conversion counts as UTC.
minutes SystemOffsetAt(WallClock::TimePoint utc) {
    const std::time_t seconds = system_clock::to_time_t(utc);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return minutes{0};
    }
    return duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    const ClockState& state = State();
    const TimePoint base = state.set ? state.setting.utc : system_clock::now();
    return base + state.shift + Stepped(state);
}

minutes WallClock::ZoneOffset() {
    const ClockState& state = State();
    // Uses the shifted time, so advancing the system clock across a daylight saving change also
    // changes the offset.
    return state.set ? state.setting.zoneOffset : SystemOffsetAt(Now());
}

WallClock::TimePoint WallClock::NextLocalMidnight() {
    const minutes offset = ZoneOffset();
    const TimePoint local = Now() + offset;
    // Days are cut in local time and the result is moved back to UTC: 23:30 at +08:00 on the 24th
    // gives 00:00 on the 25th, which is 16:00 UTC on the 24th. Exactly at midnight the result is
    // the following one.
    return floor<days>(local) + days{1} - offset;
}

void WallClock::Set(const Setting& setting) {
    State() = ClockState{true, setting, Duration{0}, 0};
}

void WallClock::UseSystemClock() {
    State() = ClockState{};
}

bool WallClock::IsSet() {
    return State().set;
}

void WallClock::Advance(Duration shift) {
    State().shift += shift;
}

void WallClock::Step(double seconds) {
    ClockState& state = State();
    // The system clock already moves by itself, so frames are added to a set clock only. Zero and
    // negative steps are ignored.
    if (state.set && seconds > 0) {
        state.steppedSeconds += seconds;
    }
}

std::optional<WallClock::Setting> WallClock::Parse(std::string_view text, std::string& why) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (text.empty()) {
        why = "expected a date and time such as " + std::string(kExample);
        return std::nullopt;
    }
    std::string input(text);
    // The reader takes a numeric offset only; "Z" is the same as +00:00.
    if (input.back() == 'Z' || input.back() == 'z') {
        input.back() = '+';
        input += "00:00";
    }
    // The date has hyphens too. In "2026-12-24T23:30:00" the last sign stands before the 'T',
    // which shows that the zone is absent.
    const std::size_t sign = input.find_last_of("+-");
    const std::size_t timeMark = input.find('T');
    if (timeMark == std::string::npos || sign == std::string::npos || sign < timeMark) {
        why = quoted + " needs a date, a time and a zone: end it with Z or an offset such as +08:00 (" +
              std::string(kExample) + ")";
        return std::nullopt;
    }
    std::istringstream stream(input);
    date::sys_time<microseconds> point;
    minutes offset{0};
    // Reading into a sys_time subtracts the offset, so 23:30+08:00 is stored as 15:30 UTC;
    // `offset` keeps the zone itself.
    date::from_stream(stream, "%FT%T%Ez", point, static_cast<std::string*>(nullptr), &offset);
    // Text left over after the offset is refused too.
    if (stream.fail() || stream.peek() != std::char_traits<char>::eof()) {
        why = quoted + " is not a date and time such as " + std::string(kExample);
        return std::nullopt;
    }
    // Both limits themselves are accepted.
    if (offset < kMostWest || offset > kMostEast) {
        why = quoted + ": a zone offset lies between -12:00 and +14:00";
        return std::nullopt;
    }
    return Setting{time_point_cast<Duration>(point), offset};
}

std::string WallClock::Format(TimePoint utc, minutes zoneOffset) {
    // Whole seconds keep %T from printing a fraction; floor goes to the earlier second before 1970
    // as well.
    const auto local = date::local_seconds{floor<seconds>(utc).time_since_epoch() + zoneOffset};
    const int total = static_cast<int>(zoneOffset.count());
    const int magnitude = std::abs(total);
    char zone[16];
    // The sign is written apart from the hours because -30 minutes has 0 hours and would lose it:
    // this gives "-00:30".
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", total < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return date::format("%FT%T", local) + zone;
}

std::string WallClock::FormatNow() {
    return Format(Now(), ZoneOffset());
}

std::optional<WallClock::Duration> WallClock::ParseShift(std::string_view text, std::string& why) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    const std::string expected = quoted + " is not a shift of the clock such as +10m, -2h, 30s or 1.5d";
    // One character for the number and one for the unit at least; this also guarantees that
    // number[0] below exists.
    if (text.size() < 2) {
        why = expected;
        return std::nullopt;
    }
    double unit = 0;
    switch (text.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            why = expected;
            return std::nullopt;
    }
    const std::string number(text.substr(0, text.size() - 1));
    // Digits with at most one point after an optional sign: no exponents, spaces or "inf".
    std::size_t at = number[0] == '+' || number[0] == '-' ? 1 : 0;
    bool digits = false;
    bool point = false;
    // Checked by hand because strtod would also take forms such as "1e3" or "0x10".
    for (; at < number.size(); ++at) {
        if (number[at] >= '0' && number[at] <= '9') {
            digits = true;
        } else if (number[at] == '.' && !point) {
            point = true;
        } else {
            why = expected;
            return std::nullopt;
        }
    }
    // Refuses a sign or point alone, as in "+.m", while ".5d" passes as half a day.
    if (!digits) {
        why = expected;
        return std::nullopt;
    }
    // "+10m" is 10 * 60 = 600 seconds, "1.5d" is 129600. A very long number can overflow to
    // infinity, which the next check refuses.
    const double seconds = std::strtod(number.c_str(), nullptr) * unit;
    // Ten thousand years either way is already far past any calendar the game shows.
    if (!std::isfinite(seconds) || std::abs(seconds) > 3.2e11) {
        why = quoted + " moves the clock too far";
        return std::nullopt;
    }
    return duration_cast<Duration>(duration<double>(seconds));
}

}  // namespace ck
