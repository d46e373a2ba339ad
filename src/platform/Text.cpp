/*
 * Turns numbers into their default text and fills "{0}" placeholders in message patterns.
 * FormatShortest handles the special values, gets digits from std::to_chars in scientific form and
 * shortens them to the type's limit. FromScientific then splits that text into sign, digits and
 * exponent, and Render places the decimal point. Scientific form is used as the middle step
 * because its exponent is directly the power of ten of the first digit.
 */
#include "casualkit/platform/Text.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace ck {
namespace {

// Renders the decimal digits `digits` (no dot, no sign) with decimal exponent `exponent` (the power of
// ten of the first digit) in plain positional form, or in exponent form outside 1e-5 .. 1e15.
std::string Render(bool negative, std::string_view digits, int exponent) {
    std::string out;
    if (negative) {
        out += '-';
    }
    // Exponents -5 to 14 stay positional: 1e-5 is "0.00001", 1e15 is "1E+15".
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits.substr(1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits, as in "1E-06".
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // The first digit stands -exponent places after the point, so "5" with exponent -3 needs
        // two zeros: "0.005".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
        return out;
    }
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    // All digits belong to the integer part: "5" with exponent 2 is filled up to "500".
    if (digits.size() <= intDigits) {
        out.append(digits);
        out.append(intDigits - digits.size(), '0');
        return out;
    }
    // "1225" with exponent 1 has two integer digits and becomes "12.25".
    out.append(digits.substr(0, intDigits));
    out += '.';
    out.append(digits.substr(intDigits));
    return out;
}

// Splits to_chars' scientific output ("-1.2345e+02") into sign, digits without trailing zeros and
// exponent.
std::string FromScientific(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view expText = text.substr(ePos + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(),
                    exponent);
    // Rounding to a fixed precision can leave zeros at the end; one digit has to remain for
    // Render.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return negative ? "-0" : "0";
    }
    return Render(negative, digits, exponent);
}

template <class T>
std::string FormatShortest(T value, int maxDigits) {
    // NaN is the one value that differs from itself.
    if (value != value) {
        return "NaN";
    }
    if (value == std::numeric_limits<T>::infinity()) {
        return "Infinity";
    }
    if (value == -std::numeric_limits<T>::infinity()) {
        return "-Infinity";
    }
    // Negative zero compares equal to 0, so it loses its sign here.
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t digitCount = 0;
    for (char c : text.substr(0, text.find('e'))) {
        digitCount += (c >= '0' && c <= '9') ? 1 : 0;
    }
    // The shortest text that reads back exactly can exceed the limit: the double 0.1 + 0.2 needs
    // 17 digits. It is written again with 15, and once trailing zeros are dropped it reads "0.3".
    // The precision counts digits after the point, hence the minus one.
    if (static_cast<int>(digitCount) > maxDigits) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               maxDigits - 1);
        text = std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
    }
    return FromScientific(text);
}

}  // namespace

std::string FormatNumber(float value) {
    return FormatShortest(value, 7);
}
std::string FormatNumber(double value) {
    return FormatShortest(value, 15);
}

// One pass over the pattern; inserted argument texts are not scanned again, so braces inside them
// stay as they are.
std::string FormatPositional(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are handled before placeholders, so "{{0}}" gives "{0}" and not the
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = pattern.find('}', i);
            std::size_t index = 0;
            if (close != std::string_view::npos) {
                const auto [ptr, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                // The number must fill the braces and name an existing argument.
                if (ec == std::errc() && ptr == pattern.data() + close && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        // A '{' that starts no valid placeholder is copied like other characters, and the rest of
        // it follows in later rounds: "{5}" with one argument stays "{5}".
        out += c;
    }
    return out;
}

}  // namespace ck
