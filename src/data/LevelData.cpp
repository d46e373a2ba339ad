#include "data/LevelData.h"

namespace ck {

LevelData::LevelData(std::string newId, std::string newSceneName, std::string newLevelName, std::string newArea)
    : BaseData(std::move(newId)),
      sceneName(std::move(newSceneName)),
      levelName(std::move(newLevelName)),
      area(std::move(newArea)) {}

LevelData::LevelData(const BackupLevelData& backup)
    : sceneName(backup.sceneName), area(backup.area), rating(backup.rating) {}

void LevelDatabase::MakeLevelData() {
    const std::string number = std::to_string(ListCount() + 1);
    data.emplace_back(number, "Level1", "Level " + number, "test");
}

}  // namespace ck
