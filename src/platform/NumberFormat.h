#pragma once

#include <string>
#include <string_view>

namespace ck {

/// A number as text by a custom format, as score and clock displays write them:
///
/// | pattern        | meaning                                                   | 7.5     | 0.25    |
/// |----------------|-----------------------------------------------------------|---------|---------|
/// | "00"           | at least two integer digits, no decimals                  | "08"    | "00"    |
/// | "0.0"          | one integer digit at least, exactly 1 decimal             | "7.5"   | "0.3"   |
/// | "0.00"         | one integer digit at least, exactly 2 decimals            | "7.50"  | "0.25"  |
/// | "0.##"         | up to 2 decimals, trailing zeros dropped                  | "7.5"   | "0.25"  |
/// | "F2"           | exactly 2 decimals                                        | "7.50"  | "0.25"  |
///
/// Rounding is half away from zero on the number's default text (FormatNumber: the shortest decimal
/// text, at most 7 significant digits for a float), so 0.125f with "0.00" is "0.13", and 2.5 with "00"
/// is "03". A result that rounds to zero has no minus sign. A pattern made
/// of anything but '0', '#' and one '.' (or "F" and a count) logs a warning and gives the default text
/// of the number (FormatNumber).
std::string FormatPattern(float value, std::string_view pattern);
std::string FormatPattern(double value, std::string_view pattern);

}  // namespace ck
