/*
 * Registers the designers' enumerations, records and databases with the type registry, so that
 * data files can refer to them by name. Enumerations come first, as tables pairing each text name
 * with its value, followed by the classes. A new data type needs a line here as well as its own
 * class.
 */
#include "casualkit/data/AchievementData.h"
#include "casualkit/data/AnimatorData.h"
#include "casualkit/data/AppVersionData.h"
#include "casualkit/data/AudioFile.h"
#include "casualkit/data/ColorData.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/data/IconData.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/ItemSaveData.h"
#include "casualkit/data/ItemUnlockableData.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterDataTypes(TypeRegistry& registry) {
    // The quoted names are what data files contain, so renaming one breaks the files that use it.
    // A new enumerator has to be added to its table here too, since nothing derives the tables
    // from the enum declarations.
    registry.Enum<ItemType>("ItemType", {{"Game", ItemType::Game},
                                         {"Consumable", ItemType::Consumable},
                                         {"PowerUp", ItemType::PowerUp},
                                         {"AssetSlot", ItemType::AssetSlot}});
    registry.Enum<CurrencyType>("CurrencyType",
                                {{"Coins", CurrencyType::Coins}, {"Premium", CurrencyType::Premium}});
    registry.Enum<ReplacementType>("ReplacementType", {{"Material", ReplacementType::Material},
                                                       {"Mesh", ReplacementType::Mesh},
                                                       {"MaterialAndMesh", ReplacementType::MaterialAndMesh},
                                                       {"Template", ReplacementType::Template},
                                                       {"UI", ReplacementType::UI}});
    registry.Enum<ScoreType>("ScoreType", {{"Points", ScoreType::Points}, {"Collect", ScoreType::Collect}});

    // BaseData precedes the records built on it, and a record precedes the database that holds it.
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
    // AppVersionData is an asset of its own and AnimatorData a plain entry with its own key, so
    // neither has a database class beside it.
    registry.Add<AppVersionData>();
    registry.Add<AnimatorData>();
    registry.Add<ItemSaveData>();
    registry.Add<ItemServerData>();
}

}  // namespace ck
