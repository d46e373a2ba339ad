#include "core/SaveManager.h"

namespace ck {

void SaveManager::ResetForNewPlayer(ck::PlayerSave& /*newPlayer*/) {}

void SaveManager::HandToManagers(ck::PlayerSave& /*playerData*/) {}

void SaveManager::SaveToCloud() {}

}  // namespace ck
