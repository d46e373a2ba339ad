/*
 * Writes the level number into a label once at the start and, if asked to, again after each level
 * update. OnEnable is the only place that reads willUpdateDisplay, so changing the flag while the
 * display is enabled has no effect until it is next enabled.
 */
#include "casualkit/level/CurrentLevelDisplay.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void CurrentLevelDisplay::OnEnable() {
    if (willUpdateDisplay) {
        m_levelUpdate = LevelManager::onLevelUpdate.Connect(this, &CurrentLevelDisplay::UpdateDisplay);
    }
}

void CurrentLevelDisplay::OnDisable() {
    m_levelUpdate.Release();
}

void CurrentLevelDisplay::OnStart() {
    // Fills the label without waiting for an update, and also when willUpdateDisplay is off.
    UpdateDisplay();
}

void CurrentLevelDisplay::UpdateDisplay() {
    Text* label = levelText.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (label == nullptr || levels == nullptr) {
        return;
    }
    // currLevel counts from 0, so a value of 2 shows as "Level 3" with the default prefix.
    label->SetText(levelPrefix + std::to_string(levels->currLevel + 1));
}

void CurrentLevelDisplay::Describe(TypeBuilder<CurrentLevelDisplay>& type) {
    type.Doc("The current level's number (from 1) after a prefix.");
    type.Field("levelText", &CurrentLevelDisplay::levelText).Doc("Shows the prefix and the number.");
    type.Field("levelPrefix", &CurrentLevelDisplay::levelPrefix)
        .Doc("Shown before the number. Default \"Level \".");
    type.Field("willUpdateDisplay", &CurrentLevelDisplay::willUpdateDisplay)
        .Doc("Follow changes of the current level while enabled. Default true.");
    type.Operation("UpdateDisplay", &CurrentLevelDisplay::UpdateDisplay);
}

}  // namespace ck
