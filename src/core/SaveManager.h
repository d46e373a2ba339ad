#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/core/PlayerSave.h"
#include "casualkit/engine/data/RecordJson.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/platform/Log.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ck {

/// A date-time as save files keep it (ISO 8601 text, UTC).
using SaveDateTime = std::chrono::system_clock::time_point;

/// The plain values that are saved as their own text rather than as JSON: string, float, int,
/// double, bool and date-time.
template <class T>
inline constexpr bool kIsPlainSaveValue =
    std::is_same_v<T, std::string> || std::is_same_v<T, float> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, double> || std::is_same_v<T, bool> || std::is_same_v<T, SaveDateTime>;

/// What LoadFile gives: the value for a plain type (its default when there is nothing readable), an
/// optional record for a record type (empty when there is none).
template <class T>
using SaveLoadResult = std::conditional_t<kIsPlainSaveValue<T>, T, std::optional<T>>;

/// Names, writes, reads and deletes the game's save files ("<data folder>/<key>.sav", encrypted),
/// and owns the player's main record: at start-up it loads it (or makes a new one) and hands it to
/// the managers that keep their state in it. docs/save-files.md describes the byte format, the
/// settings it needs and what happens to a file that cannot be read.
///
/// Every write replaces the file atomically (temporary file, flushed, renamed, folder flushed): a
/// crash, a kill or a full disk leaves the previous file or the new one, never a torn one.
class SaveManager : public BaseManager<SaveManager> {
public:
    // Designer fields: documented in Describe (SaveManagerPlayer.cpp).
    bool disableSave = false;

    /// The live player record; null until start-up has run OnLoadDone.
    ck::PlayerSave* PlayerSave() { return playerSave ? &*playerSave : nullptr; }

    /// "<persistent data folder>/<fileName><suffix>"; with `isEditorData`, "<game folder>/EditorData/
    /// <fileName><suffix>", the folder made when missing (authoring tools only).
    static std::string MakePath(std::string_view fileName, std::string_view suffix = ".sav",
                                bool isEditorData = false);
    /// Whether the save file of that key exists.
    static bool HasFile(std::string_view fileName, bool isEditorData = false);

    /// Writes `saveData` under the key `fileName`: plain values as their own text, records as their
    /// JSON, `isJson` for a text that already is JSON; encrypted unless `encrypt` is false. When
    /// encryption fails nothing is written and an existing file stays as it was. Returns whether
    /// the file now holds the value.
    template <class T>
    static bool SaveData(const T& saveData, std::string_view fileName, bool isJson = false,
                         bool isEditorData = false, bool encrypt = true);

    /// Reads the value saved under `fileName`. A missing file is the warning "Unable to find save:
    /// {0}" and the default; a file that does not decrypt is "Exception caught ..." (and for a record
    /// "Decrypt failed!"); a text that is not the JSON of a record, or not the plain type asked for,
    /// is an error naming the key. All of them give the default (an empty optional for a record).
    template <class T>
    static SaveLoadResult<T> LoadFile(std::string_view fileName, bool isJson = false,
                                      bool isEditorData = false, bool encrypt = true);

    /// Logs "Delete <key>" and deletes the file; a missing file is no failure, other failures are
    /// logged as errors and swallowed.
    static void DeleteFile(std::string_view fileName, bool isEditorData = false);

    /// True for the plain values saved as their own text instead of JSON.
    template <class T>
    static constexpr bool IsNotJsonConvertible(const T& /*dataType*/) {
        return kIsPlainSaveValue<T>;
    }

    /// Start-up: loads the player record "playerData" or makes a new one, hands it to the managers
    /// and saves it. A record that cannot be read is moved aside as "playerData.sav.damaged-<time>"
    /// (never deleted) and the start goes on as a new player.
    void OnLoadDone() override;
    /// Deletes the old record, makes a new one from the starting values, saves it and loads it.
    void CreateNewPlayer();
    /// Hands `loadedData` to the managers that keep state in it, makes it the live record and saves
    /// it locally; logs "Player Loaded!".
    static void LoadPlayer(const ck::PlayerSave& loadedData);
    /// Saves the live record; unless `localOnly`, also hands it to the cloud save when there is one.
    static void SavePlayerData(bool localOnly = false);
    /// Replaces the live record without saving.
    void SetActiveData(const ck::PlayerSave& playerData);
    /// The JSON text of the live record (empty when there is none).
    static std::string MakePlayerSaveData();

    /// The game folder whose "EditorData" folder authoring tools write to. Default: the working
    /// folder.
    static void SetGameFolder(std::filesystem::path folder);

    /// The live record. Managers change it in place through PlayerSave().
    std::optional<ck::PlayerSave> playerSave;

    /// The file key of the player record.
    static constexpr std::string_view kPlayerDataKey = "playerData";

    static void Describe(TypeBuilder<SaveManager>& type);

    /// Plain values as their text and back (the save format's own text forms: "2", "0.5", "True",
    /// "2024-05-01T12:30:00Z"). Parsing gives nullopt for a text that is not of that type.
    static std::string PlainText(const std::string& value) { return value; }
    static std::string PlainText(float value);
    static std::string PlainText(double value);
    static std::string PlainText(std::int32_t value);
    static std::string PlainText(bool value);
    static std::string PlainText(SaveDateTime value);
    template <class T>
    static std::optional<T> ParsePlain(std::string_view text);

    /// The compact JSON text of a described record, as SaveData writes it; empty (logged) when the
    /// record's type is not described.
    template <class T>
    static std::string RecordToJson(const T& record);
    /// Moves the unreadable file of `fileName` aside as "<key>.sav.damaged-<UTC time>" (never
    /// deleted); false when that failed (logged).
    static bool KeepDamaged(std::string_view fileName);

private:
    // The file step of SaveData and the first steps of LoadFile, for every T.
    static bool WriteText(std::string_view text, std::string_view fileName, bool isEditorData, bool encrypt);
    // nullopt when there is no file (warned); otherwise the text, empty when it did not decrypt.
    static std::optional<std::string> ReadText(std::string_view fileName, bool isEditorData, bool encrypt);
    static void LogNotPlain(std::string_view fileName, std::string_view typeName, std::string_view text);
    static void LogNotRecord(std::string_view fileName, std::string_view typeName);
    static void LogNotDescribed(std::string_view typeName);
    // The registry that describes saved records: the current engine's; null (logged) without one.
    static const TypeRegistry* Registry();
    template <class T>
    static std::optional<T> RecordFromSave(const std::string& text, std::string_view fileName);
    template <class T>
    static const char* PlainTypeName();

    void CreateNewPlayer(bool deleteOld);
    // Removes temporary files that a crash in the middle of a write left beside the saves.
    static void RemoveLeftovers();

    // The links to the managers that share the player record (SaveManagerLinks.cpp).
    static void ResetForNewPlayer(ck::PlayerSave& newPlayer);
    static void HandToManagers(ck::PlayerSave& playerData);
    static void SaveToCloud();
};

template <>
std::optional<std::string> SaveManager::ParsePlain<std::string>(std::string_view text);
template <>
std::optional<float> SaveManager::ParsePlain<float>(std::string_view text);
template <>
std::optional<double> SaveManager::ParsePlain<double>(std::string_view text);
template <>
std::optional<std::int32_t> SaveManager::ParsePlain<std::int32_t>(std::string_view text);
template <>
std::optional<bool> SaveManager::ParsePlain<bool>(std::string_view text);
template <>
std::optional<SaveDateTime> SaveManager::ParsePlain<SaveDateTime>(std::string_view text);

template <class T>
const char* SaveManager::PlainTypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "int";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else {
        return "date-time";
    }
}

template <class T>
bool SaveManager::SaveData(const T& saveData, std::string_view fileName, bool isJson, bool isEditorData,
                           bool encrypt) {
    if constexpr (kIsPlainSaveValue<T>) {
        return WriteText(PlainText(saveData), fileName, isEditorData, encrypt);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // A text the caller made itself (isJson): written as it is.
        (void)isJson;
        return WriteText(std::string_view(saveData), fileName, isEditorData, encrypt);
    } else {
        (void)isJson;
        return WriteText(RecordToJson(saveData), fileName, isEditorData, encrypt);
    }
}

template <class T>
SaveLoadResult<T> SaveManager::LoadFile(std::string_view fileName, bool isJson, bool isEditorData,
                                        bool encrypt) {
    const std::optional<std::string> text = ReadText(fileName, isEditorData, encrypt);
    if constexpr (kIsPlainSaveValue<T>) {
        (void)isJson;
        if (!text) {
            return T{};
        }
        if (std::optional<T> value = ParsePlain<T>(*text)) {
            return *value;
        }
        LogNotPlain(fileName, PlainTypeName<T>(), *text);
        return T{};
    } else {
        if (!text) {
            return std::nullopt;
        }
        // A record is read from its JSON whether or not the caller made that text itself.
        (void)isJson;
        return RecordFromSave<T>(*text, fileName);
    }
}

template <class T>
std::string SaveManager::RecordToJson(const T& record) {
    // An undescribed record would be written as "{}", wiping what the file held: write nothing.
    const TypeRegistry* registry = Registry();
    if (registry == nullptr || registry->Find<T>() == nullptr) {
        if (registry != nullptr) {
            LogNotDescribed(registry->NameOf(typeid(T)));
        }
        return {};
    }
    return RecordJson::Write(*registry, record);
}

template <class T>
std::optional<T> SaveManager::RecordFromSave(const std::string& text, std::string_view fileName) {
    if (text.empty()) {
        Log::Error("Decrypt failed!");
        return std::nullopt;
    }
    const TypeRegistry* registry = Registry();
    if (registry == nullptr) {
        return std::nullopt;
    }
    T record{};
    if (!RecordJson::Read(*registry, text, record, nullptr, fileName)) {
        LogNotRecord(fileName, registry->NameOf(typeid(T)));
        return std::nullopt;
    }
    return record;
}

}  // namespace ck
