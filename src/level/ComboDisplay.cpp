/*
 * Turns each streak change announced by ScoreManager into one label text. The connection lasts
 * from OnEnable to OnDisable, so a disabled display misses changes and keeps its old text until
 * the next change after enabling, or until UpdateDisplay is called directly.
 */
#include "casualkit/level/ComboDisplay.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ScoreManager.h"

#include <string>

namespace ck {

void ComboDisplay::OnEnable() {
    m_updatedStreak = ScoreManager::UpdatedStreak.Connect(this, &ComboDisplay::UpdateDisplay);
}

void ComboDisplay::OnDisable() {
    m_updatedStreak.Release();
}

void ComboDisplay::UpdateDisplay(int newCombo) {
    Text* label = comboText.Get();
    if (label == nullptr) {
        return;
    }
    // A streak that falls to 0 blanks the text but leaves the label's object active, so the next
    // positive streak only has to set the text again.
    label->SetText(newCombo <= 0 ? std::string()
                                 : comboPrefix + " " + std::to_string(newCombo) + " " + comboSuffix);
}

void ComboDisplay::Describe(TypeBuilder<ComboDisplay>& type) {
    type.Doc("Shows the streak as a combo text; 0 or less shows empty text.");
    type.Field("comboPrefix", &ComboDisplay::comboPrefix).Doc("Text before the number. Default \"x\".");
    type.Field("comboSuffix", &ComboDisplay::comboSuffix)
        .Doc(
            "Text after the number, after a space. Default \" Combo!\" (its own leading space makes two "
            "spaces before the word).");
    type.Field("comboText", &ComboDisplay::comboText).Doc("Where the combo is shown. Optional.");
    type.Operation("UpdateDisplay", &ComboDisplay::UpdateDisplay, "Shows the given combo.");
}

}  // namespace ck
