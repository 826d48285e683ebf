#pragma once

#include <array>
#include <string>
#include <vector>

#include "actors/PlayableClassTraits.h"
#include "app/IGameState.h"
#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"
#include "gameplay/SaveFiles.h"

// The saved games in the save folder, the highlighted one as a card between its neighbours,
// with "Load", "Delete" and "Back". Loading tells Game which save to load, with its class and
// difficulty, and starts the gameplay state, which reads the file. Deleting asks first. A
// save that cannot be loaded keeps the player here with a message. Driven by keyboard, mouse
// and controller 0 alike.
class LoadGameState : public IGameState {
public:
    enum Button { kLoadButton = 0, kDeleteButton = 1, kBackButton = 2, kNoButton = 3 };
    static constexpr const char* kLoadFailedMessage = "This save could not be loaded.";
    static constexpr const char* kDeleteFailedMessage = "This save could not be deleted.";

    static LoadGameState* GetInstance();

    void Enter() override;
    void Exit() override;
    // Always true: this screen never quits the program.
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    // A line shown over the cards until the screen is left (empty: none).
    void SetMessage(const std::string& text) { message = text; }
    const std::string& GetMessage() const { return message; }

    const std::vector<SaveFiles::SaveSlot>& GetSlots() const { return slots; }
    int GetSaveIndex() const { return saveIndex; }
    int GetSelectedButton() const { return selectedButton; }
    bool GetDeleteQuestionOpen() const { return deleteQuestionOpen; }
    // The answer the delete question would take: true "Yes", false "No".
    bool GetDeleteAnswerYes() const { return deleteAnswerYes; }
    // The portrait of a class by the name a save holds, compared exactly; invalid for others.
    KRN::TextureHandle GetPortraitByClassName(const std::string& className) const;

private:
    LoadGameState() = default;

    void ReadSlots();
    void Load();
    void AskToDelete();
    void Delete();
    // The delete question's own input, while it is open.
    void QuestionInput();
    void RenderCards();
    void RenderQuestion();

    // Kept between visits.
    int selectedButton = kLoadButton;
    int saveIndex = 0;

    std::vector<SaveFiles::SaveSlot> slots;
    // In the order of PlayableClasses::All().
    std::array<KRN::TextureHandle, PlayableClasses::kCount> portraits{};
    std::string message;
    bool deleteQuestionOpen = false;
    bool deleteAnswerYes = false;
};
