// The sprite generator: draws every character, mutant, boss and skill animation and writes
// the game's fifteen animation files with their sprite sheets, the class portraits, skill
// icons and dialogue icons, the whirlwind and missile pictures and the gunslinger's fallback
// picture, then review sheets of all of it into docs/. Run from the repository root; the
// output is the same on every run.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sprites/Characters.h"
#include "sprites/ContactSheet.h"
#include "sprites/GroundSheet.h"
#include "sprites/Lineup.h"
#include "sprites/Mutants.h"
#include "sprites/Portraits.h"
#include "sprites/Skills.h"

namespace {

constexpr const char* kResources = "resources";
// Ends in a slash because file names are appended to it directly.
constexpr const char* kGraphics = "resources/graphics/";

// Reports a failure and returns it instead of stopping, so main can go on to the remaining files.
bool Save(const Image& image, const std::string& path) {
    if (!image.SavePng(path)) {
        std::fprintf(stderr, "tool_sprites: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Does the same for an animation file, naming it by its XML file in the message.
bool Write(const AnimationFile& file) {
    if (!WriteAnimationFile(file, kResources)) {
        std::fprintf(stderr, "tool_sprites: cannot write %s\n", file.xmlName.c_str());
        return false;
    }
    return true;
}

// The file names a class's three pictures are saved under; they also serve as captions on the
// picture sheet.
struct ClassPictures {
    HumanKind kind;
    const char* portrait;
    const char* skillIcon;
    const char* dialogueIcon;
};

// The order fixes where each class's pictures land in `faces`, and the captions are looked up by
// that position. It differs from the order of the animation files, so the two can't share an
// index.
constexpr ClassPictures kClassPictures[] = {
    {HumanKind::Gunslinger, "Gunslinger.png", "Gunslinger Active Icon.png", "gunslingerDialogueIcon.png"},
    {HumanKind::Sniper, "Sniper.png", "Sniper Active Icon.png", "sniperDialogueIcon.png"},
    {HumanKind::Brawler, "Brawler.png", "Brawler Active Icon.png", "brawlerDialogueIcon.png"},
    {HumanKind::Medic, "Medic.png", "Medic Active Icon.png", "medicDialogueIcon.png"},
    {HumanKind::Cyborg, "Cyborg.png", "cyborg active.png", "cyborgDialogueIcon.png"},
};

constexpr int kPortraitSize = 110;
// Enemies are drawn in this tint (all but Jane and Radzilla).
constexpr Palette::Rgba kEnemyTint{125, 0, 0, 255};
constexpr int kDialogueIconSize = 128;

}  // namespace

int main() {
    // With an error_code these calls report trouble instead of throwing, and a directory that
    // already exists is no error. One that can't be made shows up later as files that can't be
    // written.
    std::error_code error;
    std::filesystem::create_directories("resources/xml", error);
    std::filesystem::create_directories("resources/graphics/anim", error);
    std::filesystem::create_directories("docs", error);

    // The animation files, in the order the game loads them.
    std::vector<AnimationFile> people{
        ClassAnimations(HumanKind::Brawler),    ClassAnimations(HumanKind::Medic),
        ClassAnimations(HumanKind::Gunslinger), ClassAnimations(HumanKind::Sniper),
        ClassAnimations(HumanKind::Cyborg),     JaneAnimations()};
    // Radzilla has to stay last, at index 3, where the ground sheet leaves the tint off.
    std::vector<AnimationFile> mutants{MuttAnimations(), RadiantAnimations(), RazardAnimations(),
                                       RadzillaAnimations()};
    std::vector<AnimationFile> skills{RadicornAnimations(), AmbulanceAnimations(), MortarAnimations()};
    std::vector<AnimationFile> blasts{LaserAnimations(), NukeAnimations()};
    bool ok = true;
    for (const auto* group : {&people, &mutants, &skills, &blasts}) {
        for (const AnimationFile& file : *group) {
            // The call stands left of && so that it runs even after an earlier failure; the other
            // way round, the first failure would skip every later file. The saves below follow the
            // same pattern.
            ok = Write(file) && ok;
        }
    }

    // Single pictures.
    const Image fallback = ClassFrame(HumanKind::Gunslinger, ReadyPose(HumanKind::Gunslinger)).picture;
    const Image whirlwind = Whirlwind();
    const Image missile = Missile();
    ok = Save(fallback, std::string(kGraphics) + "normalv2.png") && ok;
    ok = Save(whirlwind, std::string(kGraphics) + "whirlwind.png") && ok;
    ok = Save(missile, std::string(kGraphics) + "missile.png") && ok;
    std::vector<Image> faces;
    faces.reserve(3 * std::size(kClassPictures));
    // Each class adds three pictures in a fixed order: portrait, dialogue icon, skill icon.
    // Counting back from the end finds the ones just added: after the second class the size is 6,
    // so its portrait is at 3.
    for (const ClassPictures& pictures : kClassPictures) {
        faces.push_back(Portrait(pictures.kind, kPortraitSize));
        faces.push_back(Portrait(pictures.kind, kDialogueIconSize));
        faces.push_back(SkillIcon(pictures.kind));
        ok = Save(faces[faces.size() - 3], std::string(kGraphics) + pictures.portrait) && ok;
        ok = Save(faces[faces.size() - 2], std::string(kGraphics) + pictures.dialogueIcon) && ok;
        ok = Save(faces[faces.size() - 1], std::string(kGraphics) + pictures.skillIcon) && ok;
    }

    // Review sheets.
    std::vector<SheetSection> peopleSections, mutantSections, skillSections, blastSections;
    for (const AnimationFile& file : people) {
        peopleSections.push_back({&file, 3});
    }
    for (const AnimationFile& file : mutants) {
        // Radzilla is recognised by its file name here, so renaming that file would change its
        // number on the sheet to 3.
        mutantSections.push_back({&file, file.xmlName == "Radzilla_Anim.xml" ? 2 : 3});
    }
    for (const AnimationFile& file : skills) {
        skillSections.push_back({&file, 2, true, Palette::DuneShadow});
    }
    for (const AnimationFile& file : blasts) {
        blastSections.push_back({&file, 2, true, Palette::DuneShadow});
    }
    ok = Save(ContactSheet("People: the five classes and Jane", peopleSections), "docs/sprites.png") && ok;
    ok = Save(ContactSheet("Mutants and Radzilla", mutantSections), "docs/sprites-mutants.png") && ok;
    ok =
        Save(ContactSheet("Skills: stampede, ambulance, mortar", skillSections), "docs/sprites-skills.png") &&
        ok;
    ok = Save(ContactSheet("Skills: beams (greyscale, tinted in game) and nuke blasts", blastSections, 1960),
              "docs/sprites-blasts.png") &&
         ok;
    ok = Save(ClassLineup(), "docs/sprites-lineup.png") && ok;
    // Everyone who walks the world on the map's grounds: the classes as townsfolk and as
    // bandits, Jane, the mutants (always enemies) and Radzilla (never tinted).
    std::vector<GroundSheetRow> walkers;
    const char* classNames[] = {"Brawler", "Medic", "Gunslinger", "Sniper", "Cyborg"};
    // Two passes, so all five townsfolk come before the five bandits; Jane and the four mutants
    // follow, 15 rows in all.
    for (int tinted = 0; tinted < 2; ++tinted) {
        for (size_t i = 0; i < std::size(classNames); ++i) {
            // The first animation stands for the whole file, so each file needs at least one. With
            // i = 1 the second pass adds "Medic bandit" from `people[1]`.
            walkers.push_back({std::string(classNames[i]) + (tinted ? " bandit" : ""),
                               &people[i].animations[0], tinted ? kEnemyTint : Palette::White});
        }
    }
    walkers.push_back({"Jane", &people[5].animations[0], Palette::White});
    // Must run in the same order as `mutants` and have a name for each of its entries.
    const char* mutantNames[] = {"MUTt", "Radiant", "Razard", "Radzilla"};
    for (size_t i = 0; i < mutants.size(); ++i) {
        walkers.push_back({mutantNames[i], &mutants[i].animations[0], i == 3 ? Palette::White : kEnemyTint});
    }
    Image grounds;
    // This sheet also depends on files that are read in, so it can fail before there is a picture
    // to save. That only marks the run as failed; the picture sheet is still made.
    if (!GroundSheet(walkers, grounds)) {
        std::fprintf(stderr,
                     "tool_sprites: cannot read world.xml or its tileset for docs/sprites-grounds.png\n");
        ok = false;
    } else {
        ok = Save(grounds, "docs/sprites-grounds.png") && ok;
    }
    std::vector<CaptionedPicture> pictures;
    for (size_t i = 0; i < faces.size(); ++i) {
        // Undoes the grouping by three: i = 7 gives class 2, the Brawler, and remainder 1, its
        // dialogue icon. `faces` is complete by now, so the pointers taken to its entries stay
        // valid.
        const ClassPictures& names = kClassPictures[i / 3];
        const char* caption = i % 3 == 0 ? names.portrait : i % 3 == 1 ? names.dialogueIcon : names.skillIcon;
        pictures.push_back({caption, &faces[i], i % 3 == 2 ? 1 : 2, Palette::Night});
    }
    pictures.push_back({"whirlwind.png", &whirlwind, 1, Palette::Sand});
    pictures.push_back({"missile.png", &missile, 3, Palette::Sand});
    pictures.push_back({"normalv2.png", &fallback, 3, Palette::Sand});
    ok = Save(PictureSheet("Portraits, dialogue icons, skill icons and single pictures", pictures),
              "docs/sprites-pictures.png") &&
         ok;
    // A single failed write anywhere above makes the exit code 1, though the other files have been
    // written.
    return ok ? 0 : 1;
}
