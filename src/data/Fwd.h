#pragma once

#include <cstdint>

// Forward declarations of the designers' records and databases, for headers of other game folders.

namespace ck {

class TypeRegistry;

enum class ItemType : std::int32_t;
enum class CurrencyType : std::int32_t;
enum class ReplacementType : std::int32_t;
enum class ScoreType : std::int32_t;

class BaseData;
template <class T>
class BaseDatabase;
class ItemData;
class ItemDatabase;
class IconData;
class IconDatabase;
class PlayerSlotData;
class PlayerSlotDatabase;
class ItemObjectData;
class ItemObjectDatabase;
class ItemUnlockableData;
class ItemUnlockDatabase;
class AchievementData;
class AchievementDatabase;
class LevelRating;
class LevelData;
class BackupLevelData;
class LevelDatabase;
class AudioFile;
class AudioDatabase;
class ColorData;
class ColorDatabase;
class AppVersionData;
class AnimatorData;
class ItemSaveData;
class ItemServerData;

/// Registers the designers' records, databases and enumerations with the data layer, so that data
/// files of the game folder can name them.
void RegisterDataTypes(TypeRegistry& registry);

}  // namespace ck
