/*
 * Maps save names to files in one folder and reads those files back as short summaries. PathFor
 * joins the folder and a checked name, and Read and Delete both go through it. List strips the
 * extension from each file name and hands the rest to Read, so a listed save has passed the same
 * checks as one read by name.
 */
#include "gameplay/SaveFiles.h"

#include <algorithm>
#include <variant>

#include "actors/PlayableClassTraits.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/LocalTime.h"
#include "gameplay/WorldFile.h"

namespace SaveFiles {

namespace {

constexpr const char* kDifficultyNames[] = {"Easy", "Medium", "Hard"};

// The name of a listed file: "NAME.xml" with a valid NAME; empty for any other file name.
std::optional<std::string> NameOfFile(const std::string& fileName) {
    const std::string_view extension(kExtension);
    // "Tom.xml" gives "Tom". A bare ".xml" has no name left and is refused, as is "Tom.XML", since
    // the extension is compared exactly.
    if (fileName.size() <= extension.size() ||
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0) {
        return std::nullopt;
    }
    std::string name = fileName.substr(0, fileName.size() - extension.size());
    if (!IsValidName(name)) {
        return std::nullopt;
    }
    return name;
}

// A world file mixes several kinds of spawn; the first Player row in file order supplies the
// summary.
const PlayerSpawn* FirstPlayerSpawn(const WorldFileData& data) {
    for (const SpawnRow& row : data.spawns) {
        if (const auto* player = std::get_if<PlayerSpawn>(&row)) {
            return player;
        }
    }
    return nullptr;
}

}  // namespace

bool IsNameCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool IsValidName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return IsNameCharacter(static_cast<unsigned char>(c)); });
}

std::string Folder() {
    const std::string roaming = KRN::Platform::RoamingDataFolder();
    // Without this check the result would be a path starting at the root, "/Tarnholm/".
    if (roaming.empty()) {
        return std::string();
    }
    return roaming + "/" + kFolderName + "/";
}

bool CreateFolder() {
    const std::string folder = Folder();
    return !folder.empty() && KRN::Platform::CreateFolder(folder);
}

std::optional<std::string> PathFor(std::string_view name) {
    const std::string folder = Folder();
    if (folder.empty() || !IsValidName(name)) {
        return std::nullopt;
    }
    return folder + std::string(name) + kExtension;
}

std::string SaveSlot::LevelText() const {
    return level ? "Level: " + std::to_string(*level) : std::string();
}

std::string SaveSlot::DifficultyText() const {
    // Guards the three-entry table: 0 gives "Easy" and 2 gives "Hard", while -1 or 3 gives an
    // empty text.
    if (!difficulty || *difficulty < 0 || *difficulty > 2) {
        return std::string();
    }
    return kDifficultyNames[*difficulty];
}

std::optional<SaveSlot> Read(std::string_view name) {
    const std::optional<std::string> path = PathFor(name);
    // Only the file itself: a link could make the list show (and delete act on) another file.
    if (!path || !KRN::Platform::IsRegularFile(*path)) {
        return std::nullopt;
    }
    const std::optional<int64_t> writeTime = KRN::Platform::LastWriteTime(*path);
    const std::optional<WorldFileData> data = ReadWorldFile(*path);
    // Both are needed: a file that vanishes or cannot be parsed is left out, not shown half
    // filled.
    if (!writeTime || !data) {
        return std::nullopt;
    }
    // A save the game cannot put a player into would load as an empty world.
    const PlayerSpawn* player = FirstPlayerSpawn(*data);
    if (player == nullptr || PlayableClasses::FindByName(player->className) == nullptr) {
        return std::nullopt;
    }
    SaveSlot slot;
    slot.name = std::string(name);
    slot.objective = data->currentObjective.value_or("");
    slot.className = player->className;
    slot.level = player->level;
    slot.difficulty = player->difficulty;
    slot.writeTime = *writeTime;
    slot.date = KRN::Platform::FormatLocalDateTime(*writeTime);
    return slot;
}

std::vector<SaveSlot> List() {
    std::vector<SaveSlot> slots;
    const std::string folder = Folder();
    if (folder.empty()) {
        return slots;
    }
    // ListFolder gives the names in order.
    for (const std::string& fileName : KRN::Platform::ListFolder(folder)) {
        if (const std::optional<std::string> name = NameOfFile(fileName)) {
            // Read parses the whole file, so listing costs one full parse for each validly named
            // save.
            if (std::optional<SaveSlot> slot = Read(*name)) {
                slots.push_back(std::move(*slot));
            }
        }
    }
    return slots;
}

bool Delete(std::string_view name) {
    const std::optional<std::string> path = PathFor(name);
    // The checks run left to right, so removal is tried only for a valid name whose path is a
    // regular file.
    return path && KRN::Platform::IsRegularFile(*path) && KRN::Platform::RemoveFile(*path);
}

int RemoveLeftovers() {
    const std::string folder = Folder();
    return folder.empty() ? 0 : KRN::Platform::RemoveAtomicWriteLeftovers(folder);
}

}  // namespace SaveFiles
