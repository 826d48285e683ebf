#include "app/Application.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/SingleInstance.h"
#include "framework/platform/Window.h"

namespace {

constexpr const char* kWindowTitle = "Tarnholm";
constexpr const char* kIconFile = "resources/graphics/tarnholmIcon.ico";
constexpr int kIconSize = 48;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

constexpr int kExitAnotherCopy = 1;
constexpr int kExitNoWindow = -2;
constexpr int kExitNoManagers = -3;

}  // namespace

void HandleWindowEvent(const KRN::Platform::WindowEvent& event) {
    switch (event.kind) {
        case KRN::Platform::WindowEvent::Kind::Size:
            // The picture stays 800 x 600 whatever the window's size: the graphics manager
            // scales it to fit the new client area from the next frame on, as in full screen.
            break;
        case KRN::Platform::WindowEvent::Kind::FocusLost:
            Game::GetInstance()->PauseOnFocusLoss();
            break;
        case KRN::Platform::WindowEvent::Kind::Paint:
        case KRN::Platform::WindowEvent::Kind::Quit:
            break;
    }
}

int RunApplication(int argc, const char* const* argv) {
    using namespace KRN::Platform;
    const CommandLine::ParseResult options =
        CommandLine::GetInstance()->Parse(std::span(argv + 1, argc > 0 ? argc - 1 : 0));
    if (options.action != CommandLine::Action::Run) {
        std::fputs(options.text.c_str(), options.action == CommandLine::Action::UsageError ? stderr : stdout);
        return options.exitCode;
    }

    const bool video = StartVideo();

    SingleInstance singleInstance;
    if (singleInstance.Acquire() == SingleInstance::Result::AnotherRunning) {
        StopVideo();
        return kExitAnotherCopy;
    }

    if (!video || !CreateMainWindow(kWindowTitle, kScreenWidth, kScreenHeight)) {
        ShowMessageBox(kWindowTitle, "ERROR: Failed to create the Main Window.", true);
        return kExitNoWindow;
    }
    SetMainWindowIcon(kIconFile, kIconSize);
    ShowMainWindow();

    Game* game = Game::GetInstance();
    if (!game->Initialize(kScreenWidth, kScreenHeight)) {
        return kExitNoManagers;
    }

    int exitCode = 0;
    for (;;) {
        WindowEvent event;
        if (PollWindowEvent(event)) {
            if (event.kind == WindowEvent::Kind::Quit) {
                exitCode = event.exitCode;
                break;
            }
            HandleWindowEvent(event);
            continue;
        }
        if (singleInstance.TakeRaiseRequest()) {
            RaiseMainWindow();
        }
        const int result = game->Update();
        if (result != 0) {
            PostQuit(result);
        }
    }

    game->Terminate();
    Game::DeleteInstance();
    DestroyMainWindow();
    StopVideo();
    return exitCode;
}
