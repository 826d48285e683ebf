#pragma once

// What GetCharacterKind answers: the five classes (a plain Character counts as a brawler),
// the final boss and every mutant.
namespace CharacterKind {
inline constexpr int Brawler = 0;
inline constexpr int Cyborg = 1;
inline constexpr int Gunslinger = 2;
inline constexpr int Sniper = 3;
inline constexpr int Medic = 4;
inline constexpr int Jane = 5;
inline constexpr int Mutant = 6;
}  // namespace CharacterKind

// The class name saves and dialogue use for a kind: any kind that is not one of the four
// others is written as a gunslinger.
constexpr const char* ClassNameOfKind(int kind) {
    switch (kind) {
        case CharacterKind::Brawler:
            return "Brawler";
        case CharacterKind::Cyborg:
            return "Cyborg";
        case CharacterKind::Sniper:
            return "Sniper";
        case CharacterKind::Medic:
            return "Medic";
        default:
            return "Gunslinger";
    }
}
