/*
 * Fits a number to a digit pattern by editing its default decimal text as characters instead of
 * doing arithmetic on the binary value. Both FormatPattern overloads go through Apply, which has
 * the pattern parsed, splits the text from FormatNumber into integer and fraction digits, rounds
 * and pads those strings, and puts the sign back last. An unreadable pattern or a value that is
 * not finite leaves early with the default text.
 */
#include "casualkit/platform/NumberFormat.h"

#include "casualkit/platform/Log.h"
#include "casualkit/platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace ck {
namespace {

// Digit limits read from a pattern: "0.0#" gives 1, 1 and 2, "F2" gives 1, 2 and 2.
struct Pattern {
    int minInt = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
};

std::optional<Pattern> ParsePattern(std::string_view pattern) {
    Pattern out;
    if (pattern.size() >= 2 && (pattern[0] == 'F' || pattern[0] == 'f')) {
        int count = 0;
        // The count has to fill the rest of the text, so "F2x" is refused.
        const auto [end, error] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), count);
        if (error != std::errc{} || end != pattern.data() + pattern.size() || count > 15) {
            return std::nullopt;
        }
        out.minDecimals = out.maxDecimals = count;
        return out;
    }
    const std::size_t dot = pattern.find('.');
    const std::string_view integer = pattern.substr(0, dot);
    const std::string_view decimals =
        dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    // Only the first dot splits the pattern; a second one ends up in `decimals` and is refused
    // here.
    if (pattern.empty() || integer.find_first_not_of("0#") != std::string_view::npos ||
        decimals.find_first_not_of("0#") != std::string_view::npos || decimals.size() > 15) {
        return std::nullopt;
    }
    // A '#' adds nothing to the minimum: "#.##" has 0, so 0.25 shows as ".25".
    out.minInt = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
    // Zeros after the dot are the shown minimum; a '#' after a '0' still shows when it is not 0.
    out.minDecimals = static_cast<int>(decimals.find_last_of('0') + 1);
    out.maxDecimals = static_cast<int>(decimals.size());
    return out;
}

// Adds one to the last digit of `digits`, carrying; true when the carry ran off the front.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    // An empty string carries too, which lets a pattern without decimals round straight into the
    // integer digits.
    return true;
}

// T stays the caller's type because the digits depend on it: 2.675f reads "2.675" and gives "2.68"
// with "0.00", but widened to double it would read 2.67499995231628 and give "2.67".
template <class T>
std::string Apply(T value, std::string_view patternText) {
    const std::optional<Pattern> pattern = ParsePattern(patternText);
    if (!pattern) {
        Log::Warning("Unknown number format \"{0}\"", patternText);
        return FormatNumber(value);
    }
    // NaN and the infinities have no digits to split.
    if (!std::isfinite(value)) {
        return FormatNumber(value);
    }
    // The game's own text of the number ("12.25", "0.0001", "1E+15"), as integer and fraction digits.
    std::string text = FormatNumber(value);
    const bool negative = text.front() == '-';
    if (negative) {
        text.erase(0, 1);
    }
    std::string integer;
    std::string fraction;
    if (const std::size_t ePos = text.find('E'); ePos == std::string::npos) {
        const std::size_t dot = text.find('.');
        integer = text.substr(0, dot);
        fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    } else {
        // Exponent form, used below 1e-5 and from 1e15 on: shift the digits into place.
        std::string digits = text.substr(0, ePos);
        std::erase(digits, '.');
        int exponent = 0;
        const char* first = text.data() + ePos + 1;
        // from_chars accepts a leading '-' but not a '+', so the plus is skipped.
        std::from_chars(first + (*first == '+' ? 1 : 0), text.data() + text.size(), exponent);
        if (exponent >= 0) {
            // "1.5E+15" has digits "15" and needs 16 integer digits, so 14 zeros follow.
            const auto intCount = static_cast<std::size_t>(exponent) + 1;
            integer = digits.substr(0, std::min(intCount, digits.size()));
            integer.append(intCount - integer.size(), '0');
            fraction = digits.size() > intCount ? digits.substr(intCount) : std::string();
        } else {
            integer = "0";
            // "2.5E-06" becomes five zeros and "25", that is 0.0000025.
            fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    }

    const auto maxDecimals = static_cast<std::size_t>(pattern->maxDecimals);
    if (fraction.size() > maxDecimals) {
        const bool roundUp = fraction[maxDecimals] >= '5';  // on the magnitude: half away from zero
        fraction.resize(maxDecimals);
        // The integer digits change only when the fraction overflows: 9.99 with "0.0" turns "9"
        // into "0", then the integer "9" into "0", and the inserted '1' makes "10.0".
        if (roundUp && Increment(fraction) && Increment(integer)) {
            integer.insert(integer.begin(), '1');
        }
    }
    // Trailing zeros go only down to the minimum; a fraction shorter than that is filled up below.
    while (fraction.size() > static_cast<std::size_t>(pattern->minDecimals) && fraction.back() == '0') {
        fraction.pop_back();
    }
    fraction.append(static_cast<std::size_t>(pattern->minDecimals) -
                        std::min<std::size_t>(fraction.size(), pattern->minDecimals),
                    '0');

    const std::size_t firstNonZero = integer.find_first_not_of('0');
    // Dropping the lone "0" of numbers below one lets the pattern alone decide how many leading
    // zeros show.
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (integer.size() < static_cast<std::size_t>(pattern->minInt)) {
        integer.insert(0, static_cast<std::size_t>(pattern->minInt) - integer.size(), '0');
    }

    // Tested after rounding, so -0.04 with "0.0" gives "0.0" without a minus.
    const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

}  // namespace

std::string FormatPattern(float value, std::string_view pattern) {
    return Apply(value, pattern);
}

std::string FormatPattern(double value, std::string_view pattern) {
    return Apply(value, pattern);
}

}  // namespace ck
