/*
 * Tests the files start-up depends on and words what it finds for the player. The font table and
 * the table of other files drive both List and Check, so a path added to either is listed and
 * tested alike. Check goes from the simple test to the deeper one: a file must be readable before
 * it is parsed, and a font's page image is tested only once the font has named it. Message then
 * joins the resulting problems into one text.
 */
#include "app/RequiredFiles.h"

#include <optional>

#include "app/BitmapFont.h"
#include "entities/CharacterKind.h"
#include "entities/StatisticsFile.h"
#include "framework/platform/FileSystem.h"

namespace RequiredFiles {

namespace {

// The paths as Game, the world, the new-game screen and the main menu load them.
constexpr const char* kFontFiles[] = {
    "resources/graphics/fonts/font.fnt",
    "resources/graphics/fonts/fontThick.fnt",
    "resources/graphics/fonts/title.fnt",
    "resources/graphics/fonts/button.fnt",
};
// A font's page image lives beside it, under the name its "page" element gives.
constexpr const char* kFontFolder = "resources/graphics/fonts/";
constexpr const char* kOtherFiles[] = {
    "world.xml",
    StatisticsFile::kPath,
    "resources/Class Info.txt",
    "resources/graphics/background.png",
    "resources/graphics/cursorTex.png",
    "resources/audio/Background Music/Main Menu Music.xwm",
};
constexpr int kClassKinds[] = {CharacterKind::Brawler, CharacterKind::Cyborg, CharacterKind::Gunslinger,
                               CharacterKind::Sniper, CharacterKind::Medic};

// Nothing means the file passed. Otherwise the words continue a sentence that starts with the
// file's name, which is how Message prints them.
std::optional<std::string> Unreadable(const std::string& file) {
    switch (KRN::Platform::CheckReadable(file)) {
        case KRN::Platform::FileCheck::Readable:
            return std::nullopt;
        case KRN::Platform::FileCheck::Missing:
            return "is missing";
        case KRN::Platform::FileCheck::NotAFile:
            return "is not a file";
        case KRN::Platform::FileCheck::Unreadable:
            return "cannot be read";
        case KRN::Platform::FileCheck::Empty:
            return "is empty";
    }
    // Reached only by a value outside the cases above; it counts as a failure, so an unknown
    // result never passes for a readable file.
    return "cannot be read";
}

// The font's page image, or nothing when the font file is damaged.
std::optional<std::string> FontPage(const std::string& fontFile) {
    const std::optional<std::string> text = KRN::Platform::ReadWholeFile(fontFile);
    BitmapFont::Description description;
    // The order matters: `text` is dereferenced only after it is known to hold something. An empty
    // page name is refused too, since the path would otherwise be the bare font folder.
    if (!text || !BitmapFont::Parse(*text, description, fontFile) || description.pageFile.empty()) {
        return std::nullopt;
    }
    return kFontFolder + description.pageFile;
}

bool StatisticsComplete() {
    const std::optional<std::string> text = KRN::Platform::ReadWholeFile(StatisticsFile::kPath);
    if (!text) {
        return false;
    }
    // One class without a readable section fails the whole file.
    for (int kind : kClassKinds) {
        if (!StatisticsFile::ReadSection(text->data(), text->size(), kind, StatisticsFile::kPath)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A font that names no page adds only its own path, and a page shared by two fonts is listed
// twice.
std::vector<std::string> List() {
    std::vector<std::string> files;
    for (const char* font : kFontFiles) {
        files.emplace_back(font);
        if (const std::optional<std::string> page = FontPage(font)) {
            files.push_back(*page);
        }
    }
    files.insert(files.end(), std::begin(kOtherFiles), std::end(kOtherFiles));
    return files;
}

std::vector<Problem> Check() {
    std::vector<Problem> problems;
    for (const char* font : kFontFiles) {
        if (const std::optional<std::string> what = Unreadable(font)) {
            problems.push_back({font, *what});
        } else if (const std::optional<std::string> page = FontPage(font)) {
            if (const std::optional<std::string> pageWhat = Unreadable(*page)) {
                problems.push_back({*page, *pageWhat});
            }
        } else {
            problems.push_back({font, "is damaged (not a font file with its page image)"});
        }
    }
    for (const char* file : kOtherFiles) {
        if (const std::optional<std::string> what = Unreadable(file)) {
            // The std::string makes this a comparison of text, not of two pointers. Parsing waits
            // until the file has passed Unreadable, so it gets at most one problem.
            problems.push_back({file, *what});
        } else if (std::string(file) == StatisticsFile::kPath && !StatisticsComplete()) {
            problems.push_back({file, "is damaged (a class has no statistics)"});
        }
    }
    return problems;
}

std::string Message(const std::vector<Problem>& problems, const std::string& dataFolder) {
    std::string text = "Tarnholm cannot start: files it needs are missing or damaged.\n\n";
    // A missing world file gives the indented line "world.xml" is missing, with the quotes around
    // the name.
    for (const Problem& problem : problems) {
        text += "    \"" + problem.file + "\" " + problem.what + "\n";
    }
    text += "\nThey were looked for in " + dataFolder +
            ".\nReinstall the game, or set TARNHOLM_DATA to a folder with all of its data.";
    return text;
}

}  // namespace RequiredFiles
