/*
 * Converts between KeyCode values and their names in both directions. Letters and digits are
 * computed from their distance to A and Alpha0, which requires those enumerators to be consecutive
 * and ascending; the other keys come from one table that both functions search.
 */
#include "casualkit/engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace ck {
namespace {

using Entry = std::pair<std::string_view, KeyCode>;

// Letters and digits are filled in by the loop below; this lists the others.
constexpr std::array kNamed{
    Entry{"None", KeyCode::None},
    Entry{"Backspace", KeyCode::Backspace},
    Entry{"Tab", KeyCode::Tab},
    Entry{"Return", KeyCode::Return},
    Entry{"Escape", KeyCode::Escape},
    Entry{"Space", KeyCode::Space},
    Entry{"Delete", KeyCode::Delete},
    Entry{"UpArrow", KeyCode::UpArrow},
    Entry{"DownArrow", KeyCode::DownArrow},
    Entry{"RightArrow", KeyCode::RightArrow},
    Entry{"LeftArrow", KeyCode::LeftArrow},
    Entry{"RightShift", KeyCode::RightShift},
    Entry{"LeftShift", KeyCode::LeftShift},
    Entry{"RightControl", KeyCode::RightControl},
    Entry{"LeftControl", KeyCode::LeftControl},
    Entry{"RightAlt", KeyCode::RightAlt},
    Entry{"LeftAlt", KeyCode::LeftAlt},
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigitNames[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                            "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};

}  // namespace

// Matches exactly, including case: "a" finds nothing. The name "None" gives KeyCode::None, while
// an unknown name gives an empty optional, so callers can tell the two apart.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [text, key] : kNamed) {
        if (text == name) {
            return key;
        }
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // "D" is 'D' - 'A' = 3 places after KeyCode::A.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    }
    for (int digit = 0; digit < 10; ++digit) {
        if (kDigitNames[digit] == name) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
        }
    }
    return std::nullopt;
}

// The returned view points into string literals, so it stays valid for the whole run.
std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z)) {
        return kLetters.substr(static_cast<std::size_t>(code - static_cast<int>(KeyCode::A)), 1);
    }
    if (code >= static_cast<int>(KeyCode::Alpha0) && code <= static_cast<int>(KeyCode::Alpha9)) {
        return kDigitNames[code - static_cast<int>(KeyCode::Alpha0)];
    }
    for (const auto& [text, named] : kNamed) {
        if (named == key) {
            return text;
        }
    }
    // A value without a name reads as "None", so converting it back gives KeyCode::None rather
    // than the original value.
    return "None";
}

}  // namespace ck
