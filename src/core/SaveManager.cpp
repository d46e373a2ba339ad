/*
 * Stores text under a key as a ".sav" file, encrypted or plain, and converts simple values to and
 * from that text. MakePath picks the folder, either EditorData under the game folder or the
 * engine's data folder, and the file operations go through it. Writing encrypts before it touches
 * the disk, then hands the bytes to AtomicFile; reading reverses this. Each PlainText overload has
 * a ParsePlain counterpart that must accept what it writes. SetGameFolder has to come before
 * editor data is used, or the working folder is taken.
 */
#include "casualkit/core/SaveManager.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace ck {
namespace {

namespace fs = std::filesystem;

fs::path& GameFolder() {
    static fs::path folder;
    return folder;
}

// Worked out anew on each call, so the result follows the engine that is current at that moment.
fs::path SaveFolder(bool isEditorData) {
    if (isEditorData) {
        const fs::path base = GameFolder().empty() ? fs::path(".") : GameFolder();
        return base / "EditorData";
    }
    if (Engine* engine = Engine::Current()) {
        return engine->DataFolder();
    }
    Log::Error("SaveManager: there is no engine, so no data folder; using the working folder");
    return fs::path(".");
}

std::string_view Clip(std::string_view text) {
    constexpr std::size_t kShown = 80;
    return text.size() > kShown ? text.substr(0, kShown) : text;
}

// Folds only ASCII letters, so the result does not depend on the locale. The sizes are compared
// first because std::equal reads as many characters from b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Reads a fixed count of digits; false when any is not a digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // Leaves "out" untouched when the text is too short; a non-digit found later leaves it partly
    // filled, so use it only after true.
    if (at + count > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Paths and files

void SaveManager::SetGameFolder(fs::path folder) {
    GameFolder() = std::move(folder);
}

// For editor data this also creates the folder, so even HasFile can create it. A failure is logged
// and the path is still returned; the file operation that follows then meets the problem.
std::string SaveManager::MakePath(std::string_view fileName, std::string_view suffix, bool isEditorData) {
    const fs::path folder = SaveFolder(isEditorData);
    if (isEditorData) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            Log::Error("Cannot create {0}: {1}", folder.string(), error.message());
        }
    }
    return folder.string() + "/" + std::string(fileName) + std::string(suffix);
}

bool SaveManager::HasFile(std::string_view fileName, bool isEditorData) {
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // file, and so does a folder of that name.
    return fs::is_regular_file(MakePath(fileName, ".sav", isEditorData), error);
}

bool SaveManager::WriteText(std::string_view text, std::string_view fileName, bool isEditorData,
                            bool encrypt) {
    std::string bytes;
    if (encrypt) {
        // Encrypt refuses empty text, so an empty value can be saved only with encryption off.
        const SaveCrypto::Bytes cipher = SaveCrypto::Encrypt(text);
        if (cipher.empty()) {
            return false;  // Encrypt has said why; the old file stays
        }
        bytes.assign(reinterpret_cast<const char*>(cipher.data()), cipher.size());
    } else {
        bytes.assign(text);
    }
    const fs::path path = MakePath(fileName, ".sav", isEditorData);
    // The data folder of a first run may not exist yet.
    std::error_code error;
    // The error is not examined here: if the folder is still missing, the write decides the
    // result.
    fs::create_directories(path.parent_path(), error);
    return AtomicFile::Write(path, bytes);
}

// Callers can tell two cases apart: nullopt means there is no file, while an empty string means a
// file that is empty, unreadable or not decryptable. The encrypt flag must match the one used for
// writing, since the file itself does not record it.
std::optional<std::string> SaveManager::ReadText(std::string_view fileName, bool isEditorData, bool encrypt) {
    const fs::path path = MakePath(fileName, ".sav", isEditorData);
    std::error_code error;
    if (!fs::exists(path, error)) {
        Log::Warning("Unable to find save: {0}", fileName);
        return std::nullopt;
    }
    // A file that is there but cannot be read (AtomicFile has warned) reads as no text, like one that
    // does not decrypt.
    const std::optional<std::string> bytes = AtomicFile::Read(path);
    if (!bytes) {
        return std::string();
    }
    if (!encrypt) {
        return *bytes;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return SaveCrypto::Decrypt(std::span<const std::uint8_t>(data, bytes->size()));
}

void SaveManager::DeleteFile(std::string_view fileName, bool isEditorData) {
    Log::Info("Delete {0}", fileName);
    // A missing file is no failure; any other is logged by Remove and goes no further.
    AtomicFile::Remove(MakePath(fileName, ".sav", isEditorData));
}

void SaveManager::LogNotRecord(std::string_view fileName, std::string_view typeName) {
    Log::Error("Save {0} does not hold a {1} record", fileName, typeName);
}

void SaveManager::LogNotDescribed(std::string_view typeName) {
    Log::Error("SaveManager: {0} is not a registered record type, so it is not saved", typeName);
}

const TypeRegistry* SaveManager::Registry() {
    Engine* engine = Engine::Current();
    // Looked up on each call rather than kept, because the registry belongs to the current engine.
    // Without an engine it is null, which is reported the same way as an engine without a
    // registry.
    const TypeRegistry* registry = engine ? TypeRegistry::Of(*engine) : nullptr;
    if (registry == nullptr) {
        Log::Error("SaveManager: no type registry is installed, so records can be neither saved nor read");
    }
    return registry;
}

void SaveManager::LogNotPlain(std::string_view fileName, std::string_view typeName, std::string_view text) {
    // The offending text is cut to 80 bytes so that a large or damaged file does not flood the
    // log.
    Log::Error("Save {0} does not hold a value of type {1}: \"{2}\"", fileName, typeName, Clip(text));
}

void SaveManager::RemoveLeftovers() {
    // A temporary file is "<key>.sav.tmp-<pid>-<n>"; one exists only while a write is in progress.
    // Another instance of the game may be writing into the same folder right now, so only those
    // whose writer is gone are removed.
    const fs::path folder = SaveFolder(false);
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        return;  // no folder yet: nothing left over
    }
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // The name is tested first, so finished saves and unrelated files are never passed to
        // IsLeftover or removed.
        if (name.find(".sav.tmp-") == std::string::npos || !AtomicFile::IsLeftover(entry.path())) {
            continue;
        }
        std::error_code removeError;
        // remove returns false for a file that has already gone, so only real removals are logged;
        // a failure is passed over and the file is met again on the next call.
        if (fs::remove(entry.path(), removeError)) {
            Log::Info("Removed {0}, left over from an interrupted save", name);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Plain values

std::string SaveManager::PlainText(float value) {
    return FormatNumber(value);
}
std::string SaveManager::PlainText(double value) {
    return FormatNumber(value);
}
std::string SaveManager::PlainText(std::int32_t value) {
    return std::to_string(value);
}
std::string SaveManager::PlainText(bool value) {
    // ParsePlain<bool> ignores case, so it reads these back as well as "true" and "false".
    return value ? "True" : "False";
}

std::string SaveManager::PlainText(SaveDateTime value) {
    using namespace std::chrono;
    // Rounds down, not toward zero, which matters before 1970: one second before the epoch gives
    // 1969-12-31 and a clock of 23:59:59, not a negative time.
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<system_clock::duration> clock{value - day};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    std::string out = buffer;
    // Fraction of a second only when there is one, without trailing zeros.
    const auto fraction = duration_cast<nanoseconds>(clock.subseconds()).count();
    if (fraction != 0) {
        // Padded to nine digits so that the place value is kept: 250 ms is 250000000 ns, printed
        // ".250000000" and trimmed to ".25". The trimming loop always stops, because a nonzero
        // fraction has a digit other than 0.
        std::snprintf(buffer, sizeof buffer, ".%09lld", static_cast<long long>(fraction));
        std::string digits = buffer;
        while (digits.back() == '0') {
            digits.pop_back();
        }
        out += digits;
    }
    out += 'Z';
    return out;
}

template <>
std::optional<std::string> SaveManager::ParsePlain<std::string>(std::string_view text) {
    // Any text is a valid string, so this one never fails and does not trim.
    return std::string(text);
}

template <>
std::optional<float> SaveManager::ParsePlain<float>(std::string_view text) {
    return GameUtilities::TryParseFloat(text);
}

template <>
std::optional<double> SaveManager::ParsePlain<double>(std::string_view text) {
    return GameUtilities::TryParseDouble(text);
}

template <>
std::optional<std::int32_t> SaveManager::ParsePlain<std::int32_t>(std::string_view text) {
    return GameUtilities::TryParseInt(text);
}

template <>
std::optional<bool> SaveManager::ParsePlain<bool>(std::string_view text) {
    text = GameUtilities::Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

// ISO 8601: "YYYY-MM-DDTHH:MM:SS", an optional fraction, then "Z", an offset "+HH:MM" / "-HH:MM", or
// nothing (taken as UTC).
template <>
std::optional<SaveDateTime> SaveManager::ParsePlain<SaveDateTime>(std::string_view text) {
    using namespace std::chrono;
    text = GameUtilities::Trim(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length is tested first, which makes the fixed positions up to 18 valid to read. A space
    // is accepted in place of the "T".
    if (text.size() < 19 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
        !Digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // date.ok() knows month lengths and leap years: 2023-02-29 is refused, 2024-02-29 passes. A
    // leap second written as 60 is refused too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    std::size_t at = 19;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        long long value = 0;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits after the ninth are skipped, not rounded, which also keeps the value from
            // overflowing. A dot with no digit after it is an error.
            if (digits < 9) {
                value = value * 10 + (text[at] - '0');
                ++digits;
            }
            ++at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales to nanoseconds: ".5" gives the value 5 with one digit, and eight more zeros make
        // 500000000.
        for (int k = digits; k < 9; ++k) {
            value *= 10;
        }
        fraction = nanoseconds(value);
    }
    minutes offset{0};
    if (at < text.size()) {
        const std::string_view zone = text.substr(at);
        int oh = 0, om = 0;
        if (zone == "Z") {
            // UTC
        } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && Digits(zone, 1, 2, oh) &&
                   zone[3] == ':' && Digits(zone, 4, 2, om)) {
            // The sign applies to hours and minutes together, so "-05:30" is -330 minutes.
            offset = minutes(oh * 60 + om) * (zone[0] == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    const sys_days dayPoint{date};
    // Subtracting the offset turns local time into UTC: 12:00:00+02:00 becomes 10:00:00.
    const auto point = dayPoint + hours(h) + minutes(mi) + seconds(s) + fraction - offset;
    // The sum is in nanoseconds; where the system clock ticks more coarsely, the cast drops the
    // finer digits.
    return time_point_cast<system_clock::duration>(point);
}

}  // namespace ck
