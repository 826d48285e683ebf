/*
 * Cuts the frames of a named animation out of their sprite sheets. The game's animation library
 * draws each frame to a recording graphics manager, and the recorded call tells which sheet it
 * asked for. The pixels come from that sheet as decoded from disk, the rectangle and anchor from
 * the loaded animation data. The working folder, graphics manager, debug sink and library are
 * shared by the whole process, so they are set up before loading and reset at the end.
 */
#include "CharacterSprites.h"

#include <filesystem>
#include <map>

#include "content/AnimationSystem.h"
#include "framework/platform/DebugOutput.h"
#include "support/RecordingGraphicsManager.h"

namespace CharacterSprites {

namespace {

const std::string kSource = TARNHOLM_SOURCE_DIR;

// Recorded sheet names may use backslashes, so "resources\a.png" becomes kSource +
// "/resources/a.png".
std::string OnDisk(std::string gamePath) {
    for (char& c : gamePath) {
        if (c == '\\') {
            c = '/';
        }
    }
    return kSource + "/" + gamePath;
}

}  // namespace

std::vector<Frame> LoadFrames(const std::string& name) {
    // The loader reads "resources\xml\..." from the working folder and only names the sheets
    // to a recording graphics manager; the sheets are decoded here.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(kSource);
    auto* graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    KRN::Platform::SetDebugSink([](const std::string&) {});
    AnimationSystem* library = AnimationSystem::GetInstance();
    library->UnloadAll();
    for (const char* file : kCharacterFiles) {
        (void)library->LoadAnimation(file);
    }
    std::vector<Frame> frames;
    // Kept between calls, so a sheet shared by several animations is decoded once.
    static std::map<std::string, TestSupport::PictureFile> sheets;
    if (const Animation* animation = library->Find(name)) {
        for (size_t i = 0; i < animation->frames.size(); ++i) {
            AnimationPlayback playback;
            playback.SetAnimation(name);
            playback.SetCurrentFrame(static_cast<int>(i));
            // With older calls cleared, the last recorded call belongs to this frame.
            graphics->ClearCalls();
            library->Render(playback, KRN::Point(0, 0), 0.0f, KRN::Color(255, 255, 255, 255),
                            KRN::Size(1, 1));
            // A frame that draws nothing ends the loop, and the frames cut so far are still
            // returned.
            if (graphics->calls.empty()) {
                break;
            }
            const auto& call = graphics->calls.back();
            auto sheet = sheets.find(call.fileName);
            if (sheet == sheets.end()) {
                TestSupport::PictureFile picture;
                if (!TestSupport::LoadPictureFile(OnDisk(call.fileName), picture)) {
                    break;
                }
                sheet = sheets.emplace(call.fileName, std::move(picture)).first;
            }
            const AnimationFrame& data = animation->frames[i];
            Frame frame;
            const int left = static_cast<int>(data.renderRect.left),
                      top = static_cast<int>(data.renderRect.top);
            frame.picture.width = static_cast<int>(data.renderRect.Width());
            frame.picture.height = static_cast<int>(data.renderRect.Height());
            frame.picture.hasAlpha = true;
            for (int y = 0; y < frame.picture.height; ++y) {
                for (int x = 0; x < frame.picture.width; ++x) {
                    frame.picture.pixels.push_back(sheet->second.At(left + x, top + y));
                }
            }
            frame.anchorX = static_cast<int>(data.anchor.x);
            frame.anchorY = static_cast<int>(data.anchor.y);
            frames.push_back(std::move(frame));
        }
    }
    // The frames hold their own pixels and anchors, so they stay valid once the library is
    // emptied.
    library->UnloadAll();
    KRN::Platform::SetDebugSink(nullptr);
    KRN::GraphicsManager::SetInstance(nullptr);
    std::filesystem::current_path(previous);
    return frames;
}

}  // namespace CharacterSprites
