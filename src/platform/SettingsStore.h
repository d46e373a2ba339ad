#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ck {

/// The player's preferences: small named integers ("SFX", "Music", "Vibrate", "unlockState") kept in
/// `settings.json` in the data folder, a flat JSON object such as `{ "Music": 0, "SFX": 1 }`. The
/// file is read once on construction; changes stay in memory until Flush, which replaces the file
/// atomically, or until the store goes away. Keys are compared exactly (case and spaces count).
/// A file that cannot be understood is logged, renamed to `settings.json.damaged` and the store
/// starts empty. Main thread only.
class SettingsStore {
public:
    /// The file name inside the folder.
    static constexpr std::string_view kFileName = "settings.json";
    /// What a damaged file is renamed to (an older one of that name is replaced).
    static constexpr std::string_view kDamagedFileName = "settings.json.damaged";

    /// Loads `folder`/settings.json; a missing file is an empty store.
    explicit SettingsStore(std::filesystem::path folder);
    /// Flushes when there are unsaved changes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// True when a value is stored under `key`.
    bool HasKey(std::string_view key) const;
    /// The value under `key`, or `defaultValue` when there is none.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores `value` under `key`.
    void SetInt(std::string_view key, int value);
    /// Removes `key` and its value; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();
    /// Writes the values to the file when they changed since the last write. Returns false (after
    /// the write logged why) when the file could not be replaced; the changes stay pending.
    bool Flush();

    /// The file this store reads and writes.
    const std::filesystem::path& FilePath() const { return m_file; }

private:
    void Load();

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::map<std::string, int, std::less<>> m_values;
    bool m_dirty = false;
};

}  // namespace ck
