#pragma once

#include <string>

#include "framework/Geometry.h"
#include "support/GameHarness.h"

namespace MenuTest {

// A font file in which every printable character is an 8 × 10 glyph at a place of its own in
// the page, so the text a frame drew can be read back from the glyphs' sections.
std::string EvenFont(const std::string& page);

// The real frame loop with readable fonts, the class statistics (so a game can start) and the
// settings reset to their first-run values.
class MenuFixture : public TestSupport::GameHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game and a new game over a small world, and pauses it with Escape; the
    // pointer rests away from the pause menu's items. `pausedCharacter` is the player's.
    void PauseANewGame();
    // The paused game is current again as it was left: not entered again, still paused.
    void ExpectBackInThePausedGame();
    const void* pausedCharacter = nullptr;

    // One frame with the pointer at (x, y) (moved there this frame).
    void MoveMouse(float x, float y);
    // The pointer to (x, y), then a frame with the left button down and one with it up.
    void Click(float x, float y);
    // One frame with controller 0's `button` down, then one with it up.
    void Press(int button);
    // The characters drawn in the last frame with the title, button or plain font, in
    // drawing order (spaces draw nothing, so "NO SAVED GAMES" reads "NOSAVEDGAMES").
    std::string TitleText() const { return GlyphText("title_0.png"); }
    std::string ButtonText() const { return GlyphText("button_0.png"); }
    std::string PlainText() const { return GlyphText("font_0.png"); }
    // A frame drawn afresh: the recorded calls are those of that frame only.
    void DrawFrame();
    // The texts the graphics manager's own font drew in the last frame, one after another.
    std::string StringText() const;

private:
    std::string GlyphText(const std::string& page) const;
};

}  // namespace MenuTest
