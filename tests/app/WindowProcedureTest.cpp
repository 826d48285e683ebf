#include <gtest/gtest.h>

#include "app/Application.h"
#include "framework/platform/Window.h"
#include "menus/OptionsState.h"
#include "support/GameHarness.h"

namespace {

using KRN::Platform::WindowEvent;

class WindowProcedureTest : public TestSupport::GameHarness {
protected:
    void TearDown() override {
        OptionsState::GetInstance()->SetFullscreen(false);
        GameHarness::TearDown();
    }
    static WindowEvent Size(int width, int height) {
        WindowEvent event{WindowEvent::Kind::Size};
        event.width = width;
        event.height = height;
        return event;
    }
};

TEST_F(WindowProcedureTest, AResizedWindowKeepsThePictureSize) {
    // Before the game has its graphics manager, for a minimised window, in a window of
    // another size and in full screen: the picture is 800 x 600, scaled by the graphics
    // manager to whatever the window is.
    HandleWindowEvent(Size(1000, 700));
    StartGame();
    for (const WindowEvent& event : {Size(1000, 700), Size(0, 0), Size(1000, 0), Size(320, 200)}) {
        HandleWindowEvent(event);
        EXPECT_EQ(game->GetScreenWidth(), 800);
        EXPECT_EQ(game->GetScreenHeight(), 600);
    }
    OptionsState::GetInstance()->SetFullscreen(true);
    HandleWindowEvent(Size(1024, 768));
    EXPECT_EQ(game->GetScreenWidth(), 800);
    EXPECT_EQ(game->GetScreenHeight(), 600);
    EXPECT_TRUE(graphics->resizes.empty());
}

TEST_F(WindowProcedureTest, FocusAndPaintChangeNothing) {
    StartGame();
    HandleWindowEvent(WindowEvent{WindowEvent::Kind::FocusLost});
    HandleWindowEvent(WindowEvent{WindowEvent::Kind::Paint});
    EXPECT_TRUE(graphics->resizes.empty());
    EXPECT_EQ(Frame(), 0);
}

}  // namespace
