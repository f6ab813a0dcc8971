/*
 * Locates the persistent data folder and reads, replaces and sets aside whole files through POSIX
 * calls and std::filesystem. The folder path is shared state behind a mutex: SetDataFolder stores
 * it, and DataFolder fills in the default when it is empty and creates the directory. A
 * replacement is written to a temporary file, synced, closed, renamed over the target and followed
 * by a folder sync, in that order.
 */
#include "engine/io/Files.h"

#include "engine/core/Context.h"
#include "engine/io/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

// The platform's folder: kept by Reset (a restart uses the same folder).
struct CurrentFolder {
    std::mutex lock;
    std::filesystem::path path;
};

CurrentFolder& Current() {
    return Context::Current().Get<CurrentFolder>(Context::Lifetime::Program);
}

constexpr const char* kAppFolder = "wordgame";

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked, so the view shrinks by what was taken: of 10 bytes, a
// write of 4 leaves 6 for the next round. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename changes the directory, not the file, so the folder needs its own fsync for the new name
// to survive a power loss. Failures are not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// mkstemp gives a unique name and mode 0600 in the target's own folder, so
// the final rename never crosses file systems.
bool WriteTemporary(const std::filesystem::path& path, std::string_view bytes, std::string& temp,
                    std::string& reason) {
    temp = path.string() + ".tmp-XXXXXX";
    // mkstemp fills in the X's in place, so temp then holds the real name that the caller renames
    // or unlinks; an empty temp means there is no file to remove.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        reason = ErrnoText("create temporary file");
        temp.clear();
        return false;
    }
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) {
        // Taken before close, which could change errno.
        reason = ErrnoText("write temporary file");
    }
    // Closed whether or not writing succeeded, but its error counts only if it did, so the first
    // reason is kept.
    if (::close(fd) != 0 && ok) {
        reason = ErrnoText("close temporary file");
        return false;
    }
    return ok;
}

template <class Container>
std::optional<Container> ReadWhole(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    Container data;
    struct stat info {};
    // The size only spares reallocations: the loop reads until end of file, so a file that reports
    // size 0 still comes back whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        data.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. With HOME=/home/a the fallback is
    // /home/a/.local/share/wordgame; without HOME it is relative to the working directory.
    if (xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
    return base / ".local" / "share" / kAppFolder;
}

// Creates nothing; an empty path makes the next DataFolder call return to the default.
void SetDataFolder(std::filesystem::path folder) {
    CurrentFolder& current = Current();
    std::lock_guard lock(current.lock);
    current.path = std::move(folder);
}

std::filesystem::path DataFolder() {
    CurrentFolder& current = Current();
    std::lock_guard lock(current.lock);
    std::filesystem::path& folder = current.path;
    if (folder.empty()) {
        folder = DefaultDataFolder();
    }
    std::error_code ec;
    // Checked on each call, so a folder deleted during the run is made again. An existing folder
    // keeps its mode.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            log::Error("data folder {} not created: {}", folder.string(), ec.message());
        } else {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        }
    }
    return folder;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error) {
    std::string temp;
    std::string reason;
    bool ok = WriteTemporary(path, bytes, temp, reason);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        reason = ErrnoText("rename");
        ok = false;
    }
    if (!ok) {
        if (!temp.empty()) {
            ::unlink(temp.c_str());
        }
        if (error != nullptr) {
            *error = reason + " (" + path.string() + ")";
        }
        return false;
    }
    // A bare name such as cache.txt has no parent path, so the working directory is synced.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    SyncFolder(folder);
    return true;
}

std::string AsideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::string target = base;
    std::error_code ec;
    // The suffix is added to base each time, giving base-1, then base-2, not base-1-2.
    for (int n = 1;
         std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    return target;
}

bool SetAside(const std::filesystem::path& path, std::string_view what, std::string_view why) {
    const std::string target = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        log::Error("{} {} is {} but could not be moved aside: {}", what, path.string(), why,
                   ec.message());
        return false;
    }
    log::Error("{} {} is {}; kept as {} and treated as absent", what, path.string(), why, target);
    return true;
}

}  // namespace engine
