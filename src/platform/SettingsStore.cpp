#include "casualkit/platform/SettingsStore.h"

#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <system_error>

namespace ck {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Parses the file's text into `values`; returns the reason when it is not a flat object of integers
// that fit an int. Nothing is kept from a file with one bad entry: it is set aside as a whole.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, int, std::less<>>& values) {
    Json root;
    // The JSON library reports syntax errors by exception; it is caught right here so that nothing
    // escapes, and its message names the line and column where the text went wrong.
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return std::string(error.what());
    }
    if (!root.is_object()) {
        return "expected an object of integers, found " + std::string(root.type_name());
    }
    std::map<std::string, int, std::less<>> parsed;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_number_integer()) {
            return "the value of \"" + key + "\" is not an integer";
        }
        // Integers above the int64 range arrive as unsigned; everything else as int64.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kIntMax)
                              : value.get<std::int64_t>() >= kIntMin && value.get<std::int64_t>() <= kIntMax;
        if (!fits) {
            return "the value of \"" + key + "\" is out of range";
        }
        parsed.emplace(key, value.get<int>());
    }
    values = std::move(parsed);
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_file(m_folder / kFileName) {
    Load();
}

SettingsStore::~SettingsStore() {
    if (m_dirty) {
        Flush();
    }
}

void SettingsStore::Load() {
    const std::optional<std::string> text = AtomicFile::Read(m_file);
    if (!text) {
        return;
    }
    const std::optional<std::string> problem = Parse(*text, m_values);
    if (!problem) {
        return;
    }
    // Keep the player's file for a look later instead of overwriting it on the next flush.
    const std::filesystem::path damaged = m_folder / kDamagedFileName;
    std::error_code error;
    std::filesystem::rename(m_file, damaged, error);
    if (error) {
        Log::Warning("Settings file {0} is damaged ({1}) and could not be kept aside ({2}); starting empty",
                     m_file.string(), *problem, error.message());
    } else {
        Log::Warning("Settings file {0} is damaged ({1}); kept it as {2} and starting empty", m_file.string(),
                     *problem, damaged.string());
    }
    m_values.clear();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), value);
        m_dirty = true;
    } else if (found->second != value) {
        found->second = value;
        m_dirty = true;
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = m_values.find(key);
    if (found != m_values.end()) {
        m_values.erase(found);
        m_dirty = true;
    }
}

void SettingsStore::DeleteAll() {
    if (!m_values.empty()) {
        m_values.clear();
        m_dirty = true;
    }
}

bool SettingsStore::Flush() {
    if (!m_dirty) {
        return true;
    }
    Json root = Json::object();
    for (const auto& [key, value] : m_values) {
        root[key] = value;
    }
    // Keys that are not valid UTF-8 are written as replacement characters rather than throwing.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (!AtomicFile::Write(m_file, text)) {
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace ck
