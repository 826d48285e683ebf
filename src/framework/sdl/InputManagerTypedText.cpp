// The input manager's typed text: every key press and character of an update in the order they
// came, so that keys typed faster than the frames reach a text field whole.

#include "framework/sdl/InputManager.h"

#include <algorithm>

namespace KRN::KRN_IMPLEMENTATION {

bool InputManager::IsTypeable(char32_t character) const {
    return character <= static_cast<char32_t>(WCHAR_MAX) &&
           (!typeable || typeable->find(static_cast<wchar_t>(character)) != std::wstring::npos);
}

void InputManager::GatherTypedText(const KeyboardMouseSnapshot& snapshot) {
    const std::vector<KeyboardMouseSnapshot::TypedCharacter>& characters = snapshot.typed;
    const std::vector<KeyboardMouseSnapshot::KeyPress>& presses = snapshot.presses;
    const auto add = [this](int code, char32_t character) {
        if (typedText.size() < InputFrame::kMaxTypedText) {
            typedText.push_back({static_cast<uint8_t>(code), static_cast<uint32_t>(character)});
        }
    };
    // The characters up to `end`, each typed by the press before it; a repeat's are left out.
    size_t next = 0;
    bool repeating = false;
    const auto addCharacters = [&](size_t end) {
        for (; next < end; ++next) {
            const KeyboardMouseSnapshot::TypedCharacter& typedNow = characters[next];
            if (!repeating && typedNow.character != 0 && IsTypeable(typedNow.character)) {
                add(VirtualKeyMap::CodeOf(typedNow.scancode, snapshot.numLockOn), typedNow.character);
            }
        }
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        const KeyboardMouseSnapshot::KeyPress& press = presses[i];
        const size_t start = std::min(press.typedBefore, characters.size());
        addCharacters(std::max(start, next));
        const size_t end = i + 1 < presses.size() ? std::min(presses[i + 1].typedBefore, characters.size())
                                                  : characters.size();
        const int code = VirtualKeyMap::CodeOf(press.scancode, snapshot.numLockOn);
        // A press that typed nothing stands in the text by its key.
        if (!press.repeat && end <= start && code != 0 && VirtualKeyMap::IsTracked(code)) {
            add(code, 0);
        }
        repeating = press.repeat;
    }
    addCharacters(characters.size());
}

const std::vector<TypedKey>& InputManager::TypedText() {
    static const std::vector<TypedKey> kNothing;
    return Running() ? typedText : kNothing;
}

}  // namespace KRN::KRN_IMPLEMENTATION
