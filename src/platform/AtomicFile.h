#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ck {

/// Whole-file reads and crash-safe whole-file replacement. A write goes to a temporary file beside
/// the target, is flushed to the disk and then renamed over the target, so a crash or a full disk
/// leaves either the old contents or the new ones, never a mix.
class AtomicFile {
public:
    enum class FileOp { Write, Delete };
    /// Told of every file written or deleted through this class (the run trace and the run summary
    /// listen).
    using Observer = std::function<void(FileOp op, const std::filesystem::path& path, std::size_t bytes)>;

    /// Replaces the file at `path` with `bytes`. On failure logs an error naming the path and the
    /// system's reason, removes the temporary file and returns false; the old file is untouched
    /// (unless only the final flush of the folder failed, after the new contents were in place).
    static bool Write(const std::filesystem::path& path, std::span<const std::byte> bytes);
    /// Text or any other byte string; the same as the byte overload.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    /// The whole file as bytes, or nullopt when it is missing or cannot be read (the latter logs a
    /// warning; a missing file is an ordinary first run and is silent).
    static std::optional<std::string> Read(const std::filesystem::path& path);

    /// Deletes the file; false when it was not there or could not be deleted (the latter logs an
    /// error).
    static bool Remove(const std::filesystem::path& path);

    /// Whether `file` is a temporary file of Write ("<name>.tmp-<pid>-<n>") that no write will rename
    /// any more: its writer is gone (no such process, or this process, which has no write in flight
    /// when it asks), or it is older than kLeftoverAge (a process id can be reused). A temporary file
    /// of another running program on the same folder is not a leftover: removing it would lose that
    /// program's save.
    static bool IsLeftover(const std::filesystem::path& file);
    /// A temporary file this old is a leftover whoever wrote it: a write takes milliseconds.
    static constexpr int kLeftoverAgeSeconds = 3600;

    /// Adds an observer of writes and deletions; returns its id for RemoveObserver.
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};

}  // namespace ck
