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

TEST_F(WindowProcedureTest, ANewClientSizeBecomesTheScreenSize) {
    StartGame();
    HandleWindowEvent(Size(1000, 700));
    EXPECT_EQ(game->GetScreenWidth(), 1000);
    EXPECT_EQ(game->GetScreenHeight(), 700);
    ASSERT_EQ(graphics->resizes.size(), 1u);
    EXPECT_EQ(graphics->resizes[0].first.width, 1000.0f);
    EXPECT_TRUE(graphics->resizes[0].second);
}

TEST_F(WindowProcedureTest, SizesThatCannotBeUsedAreIgnored) {
    // Before the game has its graphics manager.
    HandleWindowEvent(Size(1000, 700));
    EXPECT_EQ(game->GetScreenWidth(), 1);
    StartGame();
    // A minimised window reports no area.
    HandleWindowEvent(Size(0, 0));
    HandleWindowEvent(Size(1000, 0));
    // In full screen the window covers the desktop; the picture keeps its size.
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
