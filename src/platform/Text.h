#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace ck {

/// The game's default text of a number: the shortest decimal text that reads back to the same value
/// (at most 7 significant digits for a float, 15 for a double), no trailing zeros, and no exponent
/// between 1e-5 and 1e15 ("50", "0.5", "12.25", "1E+15").
std::string FormatNumber(float value);
std::string FormatNumber(double value);

/// Text of a value as messages show it: strings as they are, booleans "True" / "False", integers in
/// decimal, floating-point numbers through FormatNumber.
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value ? std::string(value) : std::string();
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
inline std::string ToText(float value) {
    return FormatNumber(value);
}
inline std::string ToText(double value) {
    return FormatNumber(value);
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) {
    return std::to_string(value);
}
template <class E>
requires std::is_enum_v<E> std::string ToText(E value) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

/// Replaces "{0}", "{1}", ... in `pattern` by the texts of the arguments, as composite formats do;
/// "{{" and "}}" stand for single braces. A placeholder without an argument is kept as written.
std::string FormatPositional(std::string_view pattern, std::initializer_list<std::string> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatPositional(pattern, {ToText(args)...});
}

}  // namespace ck
