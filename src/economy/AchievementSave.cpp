/*
 * Registers the quest save structs with the type builder, binding a name, a member and a
 * description for each field. The two smaller structs are the element types of the vectors in
 * AchievementSave, so together the three describe the whole save object.
 */
#include "casualkit/economy/AchievementSave.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ActiveAchievementTime::Describe(TypeBuilder<ActiveAchievementTime>& type) {
    type.Doc("One quest slot of the day.");
    // Forms the record id together with type: type "distance" with index 2 gives "distance2".
    // Tiers start at 1, so a fresh slot points at "distance1".
    type.Field("index", &ActiveAchievementTime::index).Doc("The slot's current tier, from 1. Default 1.");
    type.Field("type", &ActiveAchievementTime::type).Doc("The slot's quest type (\"distance\").");
    type.Field("deadline", &ActiveAchievementTime::deadline)
        .Doc("When the wait after a claim ends, ISO 8601 with the zone's offset; empty while none runs.");
}

void AchievementProgress::Describe(TypeBuilder<AchievementProgress>& type) {
    type.Doc("The day's progress of one quest type.");
    type.Field("type", &AchievementProgress::type).Doc("The quest type.");
    type.Field("progress", &AchievementProgress::progress).Doc("How far the player got today. Default 0.");
}

void AchievementSave::Describe(TypeBuilder<AchievementSave>& type) {
    type.Doc("The daily quests (the file \"achievement\").");
    // The quoted names here are JSON keys in the save file. Changing one breaks the match with
    // files already written, while the C++ member behind it can be renamed freely.
    type.Field("deadline", &AchievementSave::deadline)
        .Doc("When the day's quests end: the next local midnight, ISO 8601 with the zone's offset.");
    type.Field("savedActives", &AchievementSave::savedActives).Doc("The quest slots.");
    type.Field("savedProgress", &AchievementSave::savedProgress).Doc("The day's progress per type.");
    type.Field("savedCompleted", &AchievementSave::savedCompleted).Doc("Ids of claimed records.");
    type.Field("savedTimedOut", &AchievementSave::savedTimedOut)
        .Doc("Ids of records whose wait after the claim has ended.");
}

}  // namespace ck
