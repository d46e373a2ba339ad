#pragma once

#include <type_traits>

namespace ck {

/// Bit operators for a scoped enumeration of flags, switched on per enumeration:
///
///     enum class Sides : std::uint8_t { None = 0, Left = 1 << 0, Right = 1 << 1 };
///     template <>
///     inline constexpr bool kFlagEnum<Sides> = true;
///
///     Sides sides = Sides::Left | Sides::Right;
///     if (HasAny(sides, Sides::Left)) { ... }
///
/// Enumerations that are not switched on keep the language's rules (no operators).
template <class E>
inline constexpr bool kFlagEnum = false;

template <class E>
concept FlagEnum = std::is_enum_v<E> && kFlagEnum<E>;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));
}
template <FlagEnum E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));
}
template <FlagEnum E>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(~static_cast<U>(a)));
}
template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}
template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

/// True when at least one flag of `flags` is set in `value`.
template <FlagEnum E>
constexpr bool HasAny(E value, E flags) {
    return (value & flags) != E{};
}
/// True when every flag of `flags` is set in `value`.
template <FlagEnum E>
constexpr bool HasAll(E value, E flags) {
    return (value & flags) == flags;
}

}  // namespace ck
