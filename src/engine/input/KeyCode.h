#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ck {

/// Keys of a keyboard (and the device back key, which arrives as Escape). Letters and digits use
/// their lower-case ASCII codes; names in files are the enumerator names ("Escape", "R", "LeftArrow").
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

/// The key of that enumerator name (case-sensitive), or nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The enumerator name of a key; "None" for a value that has none.
std::string_view KeyCodeName(KeyCode key);

}  // namespace ck
