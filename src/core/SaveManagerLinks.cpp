/*
 * Ties the player record to the managers that share it. A new record first takes its starting
 * coins and level from them; then, like a loaded one, it is handed to them in turn. A manager that
 * has no instance is skipped.
 */
#include "casualkit/core/SaveManager.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"

namespace ck {

void SaveManager::ResetForNewPlayer(ck::PlayerSave& newPlayer) {
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->ResetCurrency();
        newPlayer.coins = currency->StartingCoins();
    }
    // Without a level manager the 0 that CreateNewPlayer put in savedLevel stands.
    if (const LevelManager* levels = LevelManager::Instance()) {
        newPlayer.savedLevel = levels->CurrLevelIdInt();
    }
}

// Gets the live record itself, not a copy, so what a manager changes in it here is in the save
// LoadPlayer makes next.
void SaveManager::HandToManagers(ck::PlayerSave& playerData) {
    // Currency, level, items, score: the fixed hand-over order of start-up. The item manager reads
    // its own file.
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->LoadSavedData(playerData);
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LoadSavedData(playerData);
    }
    if (ItemManager* items = ItemManager::Instance()) {
        items->LoadInventory();
    }
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->LoadSavedData(playerData);
    }
}

void SaveManager::SaveToCloud() {}

}  // namespace ck
