/*
 * Wraps the file and folder calls of the system for the rest of the program. Paths handed in by
 * callers go through MapPath before they reach the system, so both slash styles work. Failures
 * come back as false, an empty value or a FileCheck, without a message, and the caller decides
 * what to report. The base folders are looked up in the environment on each call unless a
 * replacement was set, so a replacement must be in place before paths are built from them. Atomic
 * writes and the clean-up of their leftovers depend on one shared naming pattern for temporary
 * files.
 */
#include "framework/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace KRN::Platform {

std::string MapPath(const std::string& path) {
    std::string mapped = path;
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped;
}

namespace {
std::string& RoamingDataFolderInUse() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetRoamingDataFolder(const std::string& folder) {
    RoamingDataFolderInUse() = folder;
}

std::string RoamingDataFolder() {
    if (!RoamingDataFolderInUse().empty()) {
        return RoamingDataFolderInUse();
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG base directory rules ask: "data" falls through to
    // HOME, "/srv/data" is used.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share";
    }
    return {};
}

// Has no replacement folder, unlike the data and config folders, so setting those does not move
// what is kept here.
std::string StateFolder() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/') {
        return stateHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/state";
    }
    return {};
}

std::string ExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running executable, however the program was started.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) {
        return {};
    }
    return executable.parent_path().string();
}

std::string WorkingFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

bool ChangeWorkingFolder(const std::string& folder) {
    return !folder.empty() && ::chdir(MapPath(folder).c_str()) == 0;
}

std::string AbsolutePath(const std::string& path) {
    const std::string mapped = MapPath(path);
    // An absolute path comes back with its slashes mapped but is not normalized.
    if (mapped.empty() || mapped[0] == '/') {
        return mapped;
    }
    const std::string working = WorkingFolder();
    if (working.empty()) {
        return mapped;
    }
    // Works on the text alone: "../b/x.png" from "/games/a" gives "/games/b/x.png", without asking
    // the disk whether a folder on the way is a link.
    return (std::filesystem::path(working) / mapped).lexically_normal().string();
}

namespace {
std::string& ConfigFolderInUse() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetConfigFolder(const std::string& folder) {
    ConfigFolderInUse() = folder;
}

std::string ConfigFolder() {
    if (!ConfigFolderInUse().empty()) {
        return ConfigFolderInUse();
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        return configHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config";
    }
    return {};
}

bool PathExists(const std::string& path) {
    struct stat info;
    // lstat looks at the entry itself, so a link whose target is gone still exists here.
    return ::lstat(MapPath(path).c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return ::lstat(MapPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder, whereas IsRegularFile turns
    // links down.
    return ::stat(MapPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

FileCheck CheckReadable(const std::string& path) {
    const std::string mapped = MapPath(path);
    struct stat info;
    if (mapped.size() > kMaxPathLength) {
        return FileCheck::Missing;
    }
    if (::stat(mapped.c_str(), &info) != 0) {
        // A folder on the way that may not be entered hides the file from us.
        return errno == EACCES ? FileCheck::Unreadable : FileCheck::Missing;
    }
    // Checked before the open, because opening a named pipe for reading would wait for a writer.
    if (!S_ISREG(info.st_mode)) {
        return FileCheck::NotAFile;
    }
    const int fd = ::open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return FileCheck::Unreadable;
    }
    char first;
    ssize_t n;
    // A successful open does not prove that the data can be read, so one byte is fetched. A signal
    // may interrupt the read, which is then repeated.
    do {
        n = ::read(fd, &first, 1);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n < 0 ? FileCheck::Unreadable : n == 0 ? FileCheck::Empty : FileCheck::Readable;
}

std::optional<int64_t> LastWriteTime(const std::string& path) {
    struct stat info;
    if (::lstat(MapPath(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Fractions of a second are dropped, so two writes within the same second give equal times.
    return static_cast<int64_t>(info.st_mtim.tv_sec);
}

bool CreateFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path folder(MapPath(path));
    std::filesystem::create_directories(folder, error);
    // The return value of create_directories cannot serve here: it is false when the folder
    // already existed.
    return std::filesystem::is_directory(folder, error);
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(MapPath(folder), error);
    if (error) {
        return names;
    }
    for (const auto& entry : it) {
        names.push_back(entry.path().filename().string());
    }
    // The system lists entries in no fixed order. RemoveOldLogs relies on this sorting to find the
    // oldest logs first.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const std::string mapped = MapPath(path);
    if (mapped.size() > kMaxPathLength) {
        return std::nullopt;
    }
    const int fd = ::open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // Only regular files, sized before reading so that the whole file comes in one read (a
    // file that grows meanwhile is read on to its end).
    struct stat info;
    // Asks the opened descriptor, not the path, so the file examined is the file that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The extra byte leaves room for the read that finds the end. A 10-byte file gets 11 bytes:
    // the first read normally fills 10, the next asks for 1 and gets 0, with no resizing. It also
    // keeps the buffer from being empty, which doubling could never enlarge.
    std::string contents(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t filled = 0;
    for (;;) {
        // A full buffer must grow before the next read: asking for 0 bytes returns 0 and would
        // look like the end of the file.
        if (filled == contents.size()) {
            contents.resize(contents.size() * 2);
        }
        const ssize_t got = ::read(fd, contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    // Cuts off the unused zero bytes, so the length is what was really read.
    contents.resize(filled);
    return contents;
}

namespace {

constexpr const char* kTemporaryMark = ".tmp";

// A dot-name no save list shows, unique to this process: ".NAME.tmpPID".
std::string TemporaryNameFor(const std::string& fileName) {
    return "." + fileName + kTemporaryMark + std::to_string(::getpid());
}

}  // namespace

bool IsAtomicWriteTemporary(const std::string& name) {
    // Searches from the end, since the file's own name may contain the mark. In ".save.xml.tmp123"
    // the mark is at 9 and the digits start at 13. A mark below 2 leaves no name after the dot, as
    // in "..tmp12".
    const size_t mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) {
        return false;
    }
    const size_t digits = mark + std::char_traits<char>::length(kTemporaryMark);
    // Needed because all_of is true for an empty range: ".save.tmp" without a number would pass.
    if (digits == name.size()) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

int RemoveAtomicWriteLeftovers(const std::string& folder) {
    const std::string prefix = MapPath(folder) + "/";
    int removed = 0;
    for (const std::string& name : ListFolder(folder)) {
        if (IsAtomicWriteTemporary(name) && IsRegularFile(prefix + name) && RemoveFile(prefix + name)) {
            ++removed;
        }
    }
    return removed;
}

// Must stay in this order: write, fsync, close, rename. Renaming before the data is on disk could
// leave the target name on incomplete contents after a power failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents) {
    const std::string target = MapPath(path);
    if (target.empty() || target.size() > kMaxPathLength) {
        return false;
    }
    const std::filesystem::path targetPath(target);
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems.
    const std::string temporary =
        (targetPath.parent_path() / TemporaryNameFor(targetPath.filename().string())).string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        // A write may take fewer bytes than offered; the loop goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // The close stands first so that it also runs after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string parent = targetPath.parent_path().empty() ? "." : targetPath.parent_path().string();
    // Failing to open or flush the folder is not reported, as the new file is already in place
    // under its name.
    const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(MapPath(path).c_str()) == 0;
}

}  // namespace KRN::Platform
