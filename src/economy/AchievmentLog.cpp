/*
 * Keeps the quest panel's rows in step with the achievement manager's slots. While enabled it
 * refreshes on OnFilled, and once more at start. A refresh pairs slots with rows by quest type,
 * moves a paired row on to the slot's current record, and makes a row for a slot that has none.
 */
#include "casualkit/economy/AchievmentLog.h"

#include "casualkit/data/AchievementData.h"
#include "casualkit/economy/AchievementDisplay.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void AchievmentLog::OnEnable() {
    m_filled = AchievementManager::OnFilled.Connect(this, &AchievmentLog::UpdateDisplay);
}

// Draws the slots that already exist, without waiting for the next OnFilled.
void AchievmentLog::OnStart() {
    UpdateDisplay();
}

void AchievmentLog::OnDisable() {
    m_filled.Release();
}

void AchievmentLog::UpdateDisplay() {
    AchievementManager* manager = AchievementManager::Instance();
    if (manager == nullptr || !manager->AchievementDB()) {
        return;
    }
    const AchievementDatabase& records = *manager->AchievementDB();
    // Slots are copied: a row that is made runs its own start-up, which may refill the list.
    const std::vector<ActiveAchievementTime> slots = manager->ActiveAchievements();
    for (const ActiveAchievementTime& slot : slots) {
        const std::string target = slot.GetTargetId();
        // The end of a chain is no error: the row keeps its last record.
        const AchievementData* record = records.HasMatch(target) ? records.GetFile(target) : nullptr;
        AchievementDisplay* row = nullptr;
        // Matching goes by type because the id changes with the tier: a row showing "distance1" is
        // still found when its slot has moved to "distance2". Empty references and rows without
        // data are passed over.
        for (const Ref<AchievementDisplay>& display : displays) {
            AchievementDisplay* shown = display.Get();
            if (shown != nullptr && shown->currData != nullptr && shown->currData->type == slot.type) {
                row = shown;
                break;
            }
        }
        if (row != nullptr) {
            // A row already showing the target is left alone, except one whose type is "achieve",
            // which is updated on each refresh even when its id is unchanged.
            if (record != nullptr &&
                (row->AchievementId() != target || row->AchievementType() == "achieve")) {
                row->UpdateData(*record);
            }
            continue;
        }
        // A slot whose tier has no record gets no new row, since Initialize needs a record to
        // show.
        if (record == nullptr || !achievementTemplate) {
            continue;
        }
        SceneObject* made = Instantiate(achievementTemplate, spawnArea.Get());
        if (made == nullptr) {
            continue;
        }
        if (AchievementDisplay* display = made->GetComponent<AchievementDisplay>()) {
            display->Initialize(*record, *this, slot.deadline);
            // Recording the row here lets the next refresh find it by type instead of making a
            // second one.
            displays.emplace_back(*display);
        }
    }
}

void AchievmentLog::Describe(TypeBuilder<AchievmentLog>& type) {
    type.Doc("The quest panel: one row per quest slot of the day.");
    type.Field("achievementTemplate", &AchievmentLog::achievementTemplate)
        .Doc("The template of one row; its root carries an AchievementDisplay.");
    type.Field("spawnArea", &AchievmentLog::spawnArea).Doc("The parent of new rows.");
    type.Field("displays", &AchievmentLog::displays).Doc("The rows made so far. Default empty.");
    type.Operation("UpdateDisplay", &AchievmentLog::UpdateDisplay);
}

}  // namespace ck
