#include "data/AchievementData.h"

#include "data/AnimatorData.h"
#include "data/AppVersionData.h"
#include "data/AudioFile.h"
#include "data/ColorData.h"
#include "data/Enumerations.h"
#include "data/Fwd.h"
#include "data/IconData.h"
#include "data/ItemData.h"
#include "data/ItemSaveData.h"
#include "data/ItemUnlockableData.h"
#include "data/LevelData.h"
#include "data/PlayerSlotData.h"
#include "engine/TypeBuilder.h"

namespace ck {

void RegisterDataTypes(TypeRegistry& registry) {
    registry.Enum<ItemType>("ItemType", {{"Game", ItemType::Game},
                                         {"Consumable", ItemType::Consumable},
                                         {"PowerUp", ItemType::PowerUp},
                                         {"AssetSlot", ItemType::AssetSlot}});
    registry.Enum<CurrencyType>("CurrencyType", {{"Coins", CurrencyType::Coins}, {"Premium", CurrencyType::Premium}});
    registry.Enum<ReplacementType>("ReplacementType", {{"Material", ReplacementType::Material},
                                                       {"Mesh", ReplacementType::Mesh},
                                                       {"MaterialAndMesh", ReplacementType::MaterialAndMesh},
                                                       {"Template", ReplacementType::Template},
                                                       {"UI", ReplacementType::UI}});
    registry.Enum<ScoreType>("ScoreType", {{"Points", ScoreType::Points}, {"Collect", ScoreType::Collect}});

    registry.Add<BaseData>();
    registry.Add<ItemData>();
    registry.Add<ItemDatabase>();
    registry.Add<IconData>();
    registry.Add<IconDatabase>();
    registry.Add<PlayerSlotData>();
    registry.Add<PlayerSlotDatabase>();
    registry.Add<ItemObjectData>();
    registry.Add<ItemObjectDatabase>();
    registry.Add<ItemUnlockableData>();
    registry.Add<ItemUnlockDatabase>();
    registry.Add<AchievementData>();
    registry.Add<AchievementDatabase>();
    registry.Add<LevelRating>();
    registry.Add<LevelData>();
    registry.Add<BackupLevelData>();
    registry.Add<LevelDatabase>();
    registry.Add<AudioFile>();
    registry.Add<AudioDatabase>();
    registry.Add<ColorData>();
    registry.Add<ColorDatabase>();
    registry.Add<AppVersionData>();
    registry.Add<AnimatorData>();
    registry.Add<ItemSaveData>();
    registry.Add<ItemServerData>();
}

}  // namespace ck
