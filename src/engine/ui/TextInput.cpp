/*
 * Stores typed text cut to an optional length and reports changes made through SetText.
 * SetTextWithoutNotify does the cutting for both setters.
 */
#include "casualkit/engine/ui/TextInput.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void TextInput::SetText(std::string value) {
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    // Compared after the cut: with limit 3 and text "abc", SetText("abcd") stores "abc" again and
    // runs nothing.
    if (text != before) {
        onValueChanged.Invoke(text);
    }
}

void TextInput::SetTextWithoutNotify(std::string value) {
    // Testing for a positive limit first also keeps a negative one from becoming a huge size in
    // the cast.
    if (characterLimit > 0 && value.size() > static_cast<std::size_t>(characterLimit)) {
        value.resize(static_cast<std::size_t>(characterLimit));
    }
    text = std::move(value);
}

void TextInput::Describe(TypeBuilder<TextInput>& type) {
    type.Base<Selectable>();
    type.Doc("A field the player types text into.");
    type.Field("text", &TextInput::text).Doc("The typed text. Default empty.");
    type.Field("characterLimit", &TextInput::characterLimit)
        .Min(0)
        .Doc("Most characters (bytes) kept; 0 for no limit. Default 0.");
    type.Field("onValueChanged", &TextInput::onValueChanged)
        .Doc("Run with the new text whenever SetText changes it.");
    type.Operation("SetText", &TextInput::SetText, "Sets the text, notifying when it changes.");
}

}  // namespace ck
