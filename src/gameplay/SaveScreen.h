#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Handles.h"
#include "gameplay/SaveCards.h"
#include "gameplay/SaveFiles.h"

// The screen a save point opens over the frozen game: the saves in the save folder as cards,
// with "New Save" last, stepped through with the arrows, the controller or a click on either
// side. Choosing a save writes the game over it; choosing "New Save" asks for a name, typed
// as 1 … 16 letters and digits. A character a name cannot hold, a 17th character or an empty
// name is refused with a line that says why, and a save that could not be written keeps the
// screen open with "Save failed". The highlighted card and a name being typed are kept from
// one opening to the next.
class SaveScreen {
public:
    static constexpr const char* kNewSaveName = "New Save";
    static constexpr const char* kSaveFailedText = "Save failed";
    static constexpr const char* kRefusedCharacterText = "Letters and digits only";
    static constexpr const char* kNameTooLongText = "At most 16 letters and digits";
    static constexpr const char* kNameMissingText = "Type a name first";

    // What a frame of the screen came to.
    enum class Outcome { kOpen, kClosed, kSaved };

    // Writes the running game as the save of that name; false when nothing was written.
    using SaveFunction = std::function<bool(const std::string& name)>;

    // Lists the saves again, "New Save" last. Input waits for the next frame, so the press
    // that opened the screen does not also choose a card.
    void BuildSaveList();
    // This frame the screen only draws itself (the developer console has the keys).
    void HoldInput() { inputWaits = true; }
    // The frame's input, then the drawing.
    Outcome Run(const SaveFunction& save, KRN::TextureHandle nextTexture, KRN::TextureHandle previousTexture,
                const SaveCards::PortraitLookup& portraitOf);

    int GetSaveSlotCursor() const { return saveSlotCursor; }
    bool GetSaveNameEntry() const { return saveNameEntry; }
    const std::string& GetSaveNameText() const { return saveNameText; }
    // The saves as listed, "New Save" last.
    const std::vector<SaveFiles::SaveSlot>& GetSlots() const { return slots; }
    // Why the last thing asked was refused, or that the save failed; empty for nothing.
    const std::string& GetNotice() const { return notice; }

private:
    // Each returns the outcome of the frame so far.
    Outcome SelectionInput(const SaveFunction& save);
    Outcome NameEntryInput(const SaveFunction& save);
    void TypeCharacter(wchar_t typed);
    Outcome Save(const SaveFunction& save, const std::string& name);
    void Render(KRN::TextureHandle nextTexture, KRN::TextureHandle previousTexture,
                const SaveCards::PortraitLookup& portraitOf);
    int SlotCount() const { return static_cast<int>(slots.size()); }

    int saveSlotCursor = 0;
    bool saveNameEntry = false;
    std::string saveNameText;
    std::vector<SaveFiles::SaveSlot> slots;
    std::string notice;
    bool inputWaits = false;
};
