#include "casualkit/platform/AtomicFile.h"

#include "casualkit/platform/Log.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ck {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Retries reads and writes cut short by a signal.
ssize_t WriteSome(int fd, const std::byte* data, std::size_t size) {
    ssize_t written = 0;
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    return written;
}

ssize_t ReadSome(int fd, char* data, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::read(fd, data, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

// Creates "<name>.tmp-<pid>-<n>" beside the target. The process id keeps two programs apart, the
// counter two writers of one program; O_EXCL never reuses a leftover of a crashed earlier run that
// had the same process id, it moves on to the next number.
int CreateTemporary(const std::filesystem::path& path, mode_t mode, std::filesystem::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path;
        tempPath += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool Fail(const std::filesystem::path& path, const char* step, int error) {
    Log::Error("Cannot write {0}: {1} failed: {2}", path.string(), step, ErrnoText(error));
    return false;
}

struct ObserverEntry {
    int id;
    AtomicFile::Observer observer;
};
std::vector<ObserverEntry> g_observers;
int g_nextObserver = 0;

void Notify(AtomicFile::FileOp op, const std::filesystem::path& path, std::size_t bytes) {
    const std::vector<ObserverEntry> observers = g_observers;
    for (const ObserverEntry& entry : observers) {
        entry.observer(op, path, bytes);
    }
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    // A replaced file keeps its permissions; a new one gets 0644 less the umask.
    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    }

    std::filesystem::path tempPath;
    const int fd = CreateTemporary(path, mode, tempPath);
    if (fd < 0) {
        return Fail(path, "creating the temporary file", errno);
    }
    // From here on every failure removes the temporary file before reporting; errno is taken first
    // because close and unlink may change it.
    auto abandon = [&](const char* step, int error, bool open) {
        if (open) {
            ::close(fd);
        }
        ::unlink(tempPath.c_str());
        return Fail(path, step, error);
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            return abandon("write", errno, true);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        return abandon("fsync", errno, true);
    }
    // close can report a delayed write error (network file systems); after a failed close the
    // descriptor is gone either way, so it is not closed again.
    if (::close(fd) != 0) {
        return abandon("close", errno, false);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        return abandon("rename", errno, false);
    }

    // The rename lives in the folder's entry list: flush that too, or a power cut may bring back the
    // old name. The new contents are already in place when this fails.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        return Fail(path, "opening the folder", errno);
    }
    if (::fsync(folderFd) != 0) {
        const int error = errno;
        ::close(folderFd);
        return Fail(path, "fsync of the folder", error);
    }
    ::close(folderFd);
    Notify(FileOp::Write, path, bytes.size());
    return true;
}

bool AtomicFile::IsLeftover(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::size_t marker = name.rfind(".tmp-");
    if (marker == std::string::npos) {
        return false;
    }
    const char* first = name.data() + marker + 5;
    const char* last = name.data() + name.size();
    long pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc() || end == first || end == last || *end != '-' || pid <= 0) {
        return false;  // not a name Write makes
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return false;  // renamed or removed meanwhile
    }
    if (std::time(nullptr) - info.st_mtime > kLeftoverAgeSeconds) {
        return true;
    }
    if (pid == static_cast<long>(::getpid())) {
        return true;  // an earlier run that had this process id
    }
    // EPERM means the process exists but belongs to another user: still a live writer.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool AtomicFile::Remove(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::remove(path, error)) {
        if (error) {
            Log::Error("Cannot delete {0}: {1}", path.string(), error.message());
        }
        return false;
    }
    Notify(FileOp::Delete, path, 0);
    return true;
}

int AtomicFile::AddObserver(Observer observer) {
    g_observers.push_back({++g_nextObserver, std::move(observer)});
    return g_nextObserver;
}

void AtomicFile::RemoveObserver(int id) {
    std::erase_if(g_observers, [id](const ObserverEntry& entry) { return entry.id == id; });
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    return Write(path, std::as_bytes(std::span<const char>(bytes.data(), bytes.size())));
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            Log::Warning("Cannot read {0}: {1}", path.string(), ErrnoText(errno));
        }
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ReadSome(fd, buffer, sizeof buffer);
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            Log::Warning("Cannot read {0}: {1}", path.string(), ErrnoText(error));
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

}  // namespace ck
