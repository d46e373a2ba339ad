/*
 * Supplies two CLI11 validators that parse the option's text themselves and answer with a message,
 * or with an empty string to accept it.
 */
#include "OptionChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ck::app {

CLI::Validator PositiveFinite() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const double value = std::strtod(text.c_str(), &end);
            // Parsing must reach the end of the text, so "5s" is refused; ERANGE catches values
            // such as "1e999".
            if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE ||
                !std::isfinite(value) || value <= 0) {
                return "expected a finite number above 0, got " + text;
            }
            return {};
        },
        "POSITIVE");
}

CLI::Validator NonNegativeCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // Base 10 parsing stops early in "1.5" and "0x10", so both are refused.
            if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || value < 0) {
                return "expected a whole number of 0 or more, got " + text;
            }
            return {};
        },
        "COUNT");
}

}  // namespace ck::app
