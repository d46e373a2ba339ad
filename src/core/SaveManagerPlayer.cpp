#include "casualkit/core/SaveManager.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace ck {
namespace {

namespace fs = std::filesystem;

// "20240501T123000Z", for names of files kept aside.
std::string CompactUtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

}  // namespace

void SaveManager::OnLoadDone() {
    RemoveLeftovers();
    if (!HasFile(kPlayerDataKey) || disableSave) {
        CreateNewPlayer();
    } else if (std::optional<ck::PlayerSave> loaded = LoadFile<ck::PlayerSave>(kPlayerDataKey)) {
        playerSave = *loaded;
        LoadPlayer(*playerSave);
        playerSave->sessionCount = math::AddSaturated(playerSave->sessionCount, 1);
    } else {
        // The record is there but unreadable (damaged, cut short by a disk fault, or written with
        // other constants). Keep it for support, never delete it, and start as a new player. When it
        // cannot even be moved aside, the new player must not delete it either.
        const bool movedAside = KeepDamaged(kPlayerDataKey);
        CreateNewPlayer(movedAside);
    }
    SavePlayerData(false);
}

void SaveManager::CreateNewPlayer() {
    CreateNewPlayer(true);
}

void SaveManager::CreateNewPlayer(bool deleteOld) {
    if (deleteOld) {
        DeleteFile(kPlayerDataKey);
    }
    ck::PlayerSave fresh;
    fresh.savedLevel = 0;
    ResetForNewPlayer(fresh);
    playerSave = fresh;
    SaveData(*playerSave, kPlayerDataKey);
    LoadPlayer(*playerSave);
}

void SaveManager::LoadPlayer(const ck::PlayerSave& loadedData) {
    SaveManager* manager = Instance();
    if (manager == nullptr) {
        Log::Error("SaveManager: no save manager to load the player into");
        return;
    }
    // The live record is taken first and the managers are handed that one object, so that all of
    // them share it (and a manager that saves while it loads saves the new record).
    manager->playerSave = loadedData;
    HandToManagers(*manager->playerSave);
    SavePlayerData(true);
    Log::Info("Player Loaded!");
}

void SaveManager::SavePlayerData(bool localOnly) {
    SaveManager* manager = Instance();
    if (manager == nullptr || !manager->playerSave) {
        Log::Warning("SaveManager: there is no player record to save yet");
        return;
    }
    SaveData(*manager->playerSave, kPlayerDataKey);
    if (!localOnly) {
        SaveToCloud();
    }
}

void SaveManager::SetActiveData(const ck::PlayerSave& playerData) {
    playerSave = playerData;
}

std::string SaveManager::MakePlayerSaveData() {
    SaveManager* manager = Instance();
    if (manager == nullptr || !manager->playerSave) {
        return {};
    }
    return RecordToJson(*manager->playerSave);
}

bool SaveManager::KeepDamaged(std::string_view fileName) {
    const fs::path path = MakePath(fileName);
    const std::string stamp = CompactUtcStamp();
    fs::path kept = path;
    kept += ".damaged-" + stamp;
    std::error_code error;
    for (int n = 2; fs::exists(kept, error); ++n) {
        kept = path;
        kept += ".damaged-" + stamp + "-" + std::to_string(n);
    }
    fs::rename(path, kept, error);
    if (error) {
        Log::Error("Save {0} could not be read, nor moved aside: {1}; starting as a new player", fileName,
                   error.message());
        return false;
    }
    Log::Warning("Save {0} could not be read; kept as {1}, starting as a new player", fileName,
                 kept.filename().string());
    return true;
}

void SaveManager::Describe(TypeBuilder<SaveManager>& type) {
    type.Doc("Names, writes and reads the save files; loads or makes the player record at start-up.");
    type.Field("disableSave", &SaveManager::disableSave)
        .Doc("Every start begins with a new player record (the old file is deleted). Default false.");
}

}  // namespace ck
