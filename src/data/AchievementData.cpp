/*
 * Describes the daily achievement record and its database to the data layer, so that designers can
 * fill them in as data.
 */
#include "casualkit/data/AchievementData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AchievementData::Describe(TypeBuilder<AchievementData>& type) {
    type.Base<BaseData>().Doc("A daily achievement.");
    type.Field("name", &AchievementData::name).Doc("Display name.");
    type.Field("description", &AchievementData::description).Doc("Display description.");
    type.Field("type", &AchievementData::type)
        .Doc("The achievement type key that gameplay reports progress against.");
    // The field's default of 0 is within this bound, as is the reward's.
    type.Field("goal", &AchievementData::goal).Doc("Progress needed to complete it.").Min(0);
    type.Field("reward", &AchievementData::reward).Doc("Coins granted when it is claimed.").Min(0);
}

void AchievementDatabase::Describe(TypeBuilder<AchievementDatabase>& type) {
    type.Doc("The daily achievements.");
    // The record list belongs to the BaseDatabase template, so its shared helper describes it for
    // this class.
    DescribeData(type);
}

}  // namespace ck
