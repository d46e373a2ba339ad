/*
 * Stores text cut to characterLimit and raises onValueChanged when the stored text differs.
 */
#include "engine/TextInput.h"

namespace ck {

void TextInput::SetText(std::string value) {
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    // Compared after the cut: with limit 3 and text "abc", setting "abcd" raises nothing.
    if (text != before) {
        onValueChanged.Raise(text);
    }
}

void TextInput::SetTextWithoutNotify(std::string value) {
    // A limit of 0 or less means no limit.
    if (characterLimit > 0 && value.size() > static_cast<std::size_t>(characterLimit)) {
        value.resize(static_cast<std::size_t>(characterLimit));
    }
    text = std::move(value);
}

}  // namespace ck
