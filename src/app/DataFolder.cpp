/*
 * Decides which folder the game reads its data from. ThisProcess gathers the places, Find turns
 * them into an ordered list of candidates and stops at the first that passes the check, and
 * NotFoundMessage prints the list of folders Find has asked. The check is passed in, so the search
 * can run without a real disk.
 */
#include "app/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "framework/platform/FileSystem.h"

namespace DataFolder {

namespace {

std::string Normal(const std::string& folder) {
    // Works on the text alone, without asking the disk: "/usr/bin/../share/tarnholm" becomes
    // "/usr/share/tarnholm". Links are not followed.
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    // "/usr/share/tarnholm/" and "/usr/share/tarnholm" are one place.
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

}  // namespace

bool HoldsData(const std::string& folder) {
    return KRN::Platform::IsFolder(folder + "/resources");
}

Search Find(const Places& places, const std::function<bool(const std::string&)>& holdsData) {
    struct Candidate {
        std::string folder;
        const char* why;
    };
    std::vector<Candidate> candidates;
    if (!places.variable.empty()) {
        candidates.push_back({KRN::Platform::AbsolutePath(places.variable), "$TARNHOLM_DATA"});
    }
    if (!places.executableFolder.empty()) {
        candidates.push_back(
            {places.executableFolder + "/" + kInstalledBesideExecutable, "installed beside the program"});
        candidates.push_back({places.executableFolder, "the program's folder"});
    }
    if (!places.workingFolder.empty()) {
        candidates.push_back({places.workingFolder, "the working folder"});
    }

    Search search;
    std::vector<std::string> asked;
    for (const Candidate& candidate : candidates) {
        const std::string folder = Normal(candidate.folder);
        // Compares normalised names, so one folder reached in two ways is listed once, with the
        // reason that came first.
        if (std::find(asked.begin(), asked.end(), folder) != asked.end()) {
            continue;
        }
        asked.push_back(folder);
        search.looked.push_back(folder + " (" + candidate.why + ")");
        if (holdsData(folder)) {
            search.found = folder;
            return search;
        }
    }
    return search;
}

Places ThisProcess() {
    Places places;
    // getenv gives null for an unset variable, and a std::string must not be assigned null.
    if (const char* variable = std::getenv(kVariable); variable != nullptr) {
        places.variable = variable;
    }
    places.executableFolder = KRN::Platform::ExecutableFolder();
    places.workingFolder = KRN::Platform::WorkingFolder();
    return places;
}

std::string NotFoundMessage(const Search& search) {
    std::string text =
        "Tarnholm cannot find its data (the \"resources\" folder and \"world.xml\").\n\nIt looked in:\n";
    for (const std::string& place : search.looked) {
        text += "    " + place + "\n";
    }
    text += "\nReinstall the game, or set TARNHOLM_DATA to the folder that holds its data.";
    return text;
}

}  // namespace DataFolder
