#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KRN::Platform {

// Longest path the program opens, in bytes. A longer one is a failed open, never a
// truncation that could name another file.
inline constexpr size_t kMaxPathLength = 1039;

// The game writes its data paths Windows-style ("resources\\graphics\\x.png"); on this
// platform every backslash is a folder separator. The unmapped string stays the caller's
// lookup key; only the open uses the mapped one.
std::string MapPath(const std::string& path);

// The roaming application-data folder: $XDG_DATA_HOME, or ~/.local/share. Empty when
// neither can be found.
std::string RoamingDataFolder();
// Puts another folder in its place (a replay's private folder, so it never touches the
// player's saves); empty restores the usual one.
void SetRoamingDataFolder(const std::string& folder);

// The folder for the user's settings: $XDG_CONFIG_HOME, or ~/.config. Empty when neither can
// be found.
std::string ConfigFolder();
// Puts another folder in its place (a replay's private folder, so it never writes the
// player's settings); empty restores the usual one.
void SetConfigFolder(const std::string& folder);

// The folder for files a player may want to look at later but that are not data: logs.
// $XDG_STATE_HOME, or ~/.local/state. Empty when neither can be found.
std::string StateFolder();

// The folder holding the running program's executable (symbolic links followed); empty when
// the system does not say.
std::string ExecutableFolder();
// The process's working folder, absolute; empty when it cannot be read (it was removed).
std::string WorkingFolder();
// Makes `folder` the working folder, so relative data paths are read from it.
[[nodiscard]] bool ChangeWorkingFolder(const std::string& folder);
// `path` as an absolute path: relative ones are taken from the working folder. Empty stays
// empty.
std::string AbsolutePath(const std::string& path);

bool PathExists(const std::string& path);
// True for a regular file itself; a link (even to a regular file) is not one.
bool IsRegularFile(const std::string& path);
// The last time the file's contents changed, in seconds since 1970 (UTC); empty when the
// path cannot be examined. A link answers for itself, not for what it points at.
std::optional<int64_t> LastWriteTime(const std::string& path);
bool IsFolder(const std::string& path);

// Whether a file can be read, and if not, why.
enum class FileCheck { Readable, Missing, NotAFile, Unreadable, Empty };
// Opens the file and reads its first byte; an empty file counts as unreadable data.
FileCheck CheckReadable(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolder(const std::string& path);

// Names (not paths) of the entries of a folder, sorted by name; empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& folder);

std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes to a temporary file beside the target, flushes it to disk and renames it over the
// target, so a crash or a full disk mid-write leaves the old file whole. False on any failure
// (the temporary file is then removed).
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// True for a name WriteFileAtomically gives its temporary files.
bool IsAtomicWriteTemporary(const std::string& name);
// Removes the temporary files a write killed mid-way left in `folder` (the folder's own
// entries only, never a link's target). Returns how many went.
int RemoveAtomicWriteLeftovers(const std::string& folder);

bool RemoveFile(const std::string& path);

}  // namespace KRN::Platform
