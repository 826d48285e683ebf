#pragma once

#include <array>
#include <string>

#include "app/IGameState.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

// The screen before a new game: five class pictures, three difficulties, the two texts of
// the highlighted class from "resources/Class Info.txt", "Begin" and "Back". Driven by
// mouse, keyboard and controller 0 alike. "Begin" stores the class and the difficulty in Game
// and starts the game; nothing is written to disk here.
class NewGameState : public IGameState {
public:
    static constexpr int kClassCount = 5;
    static constexpr int kDifficultyCount = 3;
    // The class names given to Game, in the order of the pictures.
    static constexpr const char* kClassNames[kClassCount] = {"Gunslinger", "Sniper", "Brawler", "Medic",
                                                             "Cyborg"};

    // The rows the keyboard and the controller act on.
    enum FocusRow { kClassRow = 0, kDifficultyRow = 1, kBeginRow = 2, kBackRow = 3 };

    static NewGameState* GetInstance();

    void Enter() override;
    void Exit() override;
    // Always true: this screen never quits the program.
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    int GetSelectedClass() const { return selectedClass; }
    int GetSelectedDifficulty() const { return selectedDifficulty; }
    int GetFocusRow() const { return focusRow; }
    const std::string& GetClassSummary(int index) const { return classSummaries.at(index); }
    const std::string& GetClassDetails(int index) const { return classDetails.at(index); }
    KRN::Rectangle GetBeginRect() const { return beginRect; }
    KRN::Rectangle GetBackRect() const { return backRect; }

private:
    NewGameState() = default;

    void ReadClassInfo();
    void StartGame();

    std::array<std::string, kClassCount> classSummaries;
    std::array<std::string, kClassCount> classDetails;
    KRN::TextureHandle screenTexture;
    KRN::Rectangle backRect;
    KRN::Rectangle beginRect;
    // Kept between visits: coming back shows the previous choice.
    int selectedClass = 0;
    int selectedDifficulty = 0;
    int focusRow = kClassRow;
};
