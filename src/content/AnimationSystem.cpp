#include "content/AnimationSystem.h"

#include <tinyxml2.h>

#include <cmath>
#include <optional>
#include <vector>

#include "framework/GraphicsManager.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

const char* const kAnimationFolder = "resources\\xml\\";
const char* const kSheetFolder = "resources\\graphics\\";

using tinyxml2::XMLElement;

// Elements are found in a fixed order: each among the siblings after the previous one.
const XMLElement* NextElement(const XMLElement* previous, const char* name) {
    return previous == nullptr ? nullptr : previous->NextSiblingElement(name);
}

std::optional<int> RequiredInt(const XMLElement* element, const char* name) {
    int value = 0;
    if (element == nullptr || element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// "x", "y", "width" and "heigth" (so spelled in every animation file).
std::optional<KRN::Rectangle> ReadRectangle(const XMLElement* element) {
    const auto x = RequiredInt(element, "x");
    const auto y = RequiredInt(element, "y");
    const auto width = RequiredInt(element, "width");
    const auto height = RequiredInt(element, "heigth");
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    const float left = static_cast<float>(*x);
    const float top = static_cast<float>(*y);
    return KRN::Rectangle(left, top, left + static_cast<float>(*width), top + static_cast<float>(*height));
}

std::optional<KRN::Point> ReadPoint(const XMLElement* element) {
    const auto x = RequiredInt(element, "x");
    const auto y = RequiredInt(element, "y");
    if (!x || !y) {
        return std::nullopt;
    }
    return KRN::Point(static_cast<float>(*x), static_cast<float>(*y));
}

std::optional<AnimationFrame> ReadFrame(const XMLElement* frameElement) {
    AnimationFrame frame;
    if (frameElement->QueryFloatAttribute("duration", &frame.duration) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const XMLElement* event = frameElement->FirstChildElement("Event");
    if (event == nullptr || event->GetText() == nullptr || event->GetText()[0] == '\0') {
        return std::nullopt;
    }
    frame.event = event->GetText();
    const XMLElement* render = NextElement(event, "rendRect");
    const XMLElement* collision = NextElement(render, "collRect");
    const XMLElement* active = NextElement(collision, "actRect");
    const XMLElement* anchor = NextElement(active, "anchor");
    const XMLElement* weaponPoint = NextElement(anchor, "weaponPoint");
    const auto renderRect = ReadRectangle(render);
    const auto collisionRect = ReadRectangle(collision);
    const auto activeRect = ReadRectangle(active);
    const auto anchorPoint = ReadPoint(anchor);
    const auto weapon = ReadPoint(weaponPoint);
    if (!renderRect || !collisionRect || !activeRect || !anchorPoint || !weapon) {
        return std::nullopt;
    }
    frame.renderRect = *renderRect;
    frame.collisionRect = *collisionRect;
    frame.activeRect = *activeRect;
    frame.anchor = *anchorPoint;
    frame.weaponPoint = *weapon;
    return frame;
}

struct ReadAnimation {
    Animation animation;
    std::string sheetPath;
};

// Everything of one "Animation" element except its sprite sheet; nullopt when malformed.
std::optional<ReadAnimation> ReadAnimationElement(const XMLElement* element) {
    ReadAnimation read;
    const auto loop = RequiredInt(element, "loop");
    if (!loop) {
        return std::nullopt;
    }
    read.animation.looping = *loop == 1;
    const XMLElement* imagePath = element->FirstChildElement("ImgPath");
    const XMLElement* name = NextElement(imagePath, "AniName");
    if (imagePath == nullptr || imagePath->GetText() == nullptr || name == nullptr ||
        name->GetText() == nullptr) {
        return std::nullopt;
    }
    read.sheetPath = std::string(kSheetFolder) + imagePath->GetText();
    read.animation.name = name->GetText();
    for (const XMLElement* frame = NextElement(name, "Frame"); frame != nullptr;
         frame = frame->NextSiblingElement("Frame")) {
        auto parsed = ReadFrame(frame);
        if (!parsed) {
            return std::nullopt;
        }
        read.animation.frames.push_back(std::move(*parsed));
    }
    if (read.animation.frames.empty()) {
        return std::nullopt;
    }
    return read;
}

KRN::TextureHandle LoadSheet(const std::string& path) {
    // An over-long name is a failed load, never a shortened one that could open another file.
    if (path.size() > AnimationSystem::kMaxPathLength) {
        return KRN::TextureHandle();
    }
    return KRN::GraphicsManager::GetInstance()->LoadTexture(path.c_str(), KRN::Color(0, 0, 0, 0));
}

}  // namespace

AnimationSystem* AnimationSystem::GetInstance() {
    static AnimationSystem instance;
    return &instance;
}

// The graphics manager may already be gone at program exit, so the sheets are handed back
// by UnloadAll while the game runs, not here.
AnimationSystem::~AnimationSystem() = default;

bool AnimationSystem::LoadAnimation(const std::string& fileName) {
    const std::string path = kAnimationFolder + fileName;
    if (path.size() > kMaxPathLength) {
        KRN::Platform::DebugOutput("!!! AnimationSystem::LoadAnimation - path too long: %s !!!\n",
                                   path.c_str());
        return false;
    }
    const auto text = KRN::Platform::ReadWholeFile(path);
    if (!text) {
        KRN::Platform::DebugOutput("!!! AnimationSystem::LoadAnimation - cannot read %s !!!\n", path.c_str());
        return false;
    }
    return LoadAnimationText(text->data(), text->size(), path);
}

bool AnimationSystem::LoadAnimationText(const char* text, size_t size, const std::string& source) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        KRN::Platform::DebugOutput("!!! AnimationSystem::LoadAnimation - %s is not well-formed XML !!!\n",
                                   source.c_str());
        return false;
    }
    const XMLElement* root = document.RootElement();
    const XMLElement* element = root == nullptr ? nullptr : root->FirstChildElement("Animation");
    if (element == nullptr) {
        KRN::Platform::DebugOutput("!!! AnimationSystem::LoadAnimation - %s has no Animation element !!!\n",
                                   source.c_str());
        return false;
    }
    for (int index = 0; element != nullptr; element = element->NextSiblingElement("Animation"), ++index) {
        auto read = ReadAnimationElement(element);
        if (!read) {
            KRN::Platform::DebugOutput(
                "!!! AnimationSystem::LoadAnimation - %s: Animation element %d (line %d) is malformed !!!\n",
                source.c_str(), index, element->GetLineNum());
            return false;
        }
        read->animation.texture = LoadSheet(read->sheetPath);
        const std::string name = read->animation.name;
        const bool inserted = animations.try_emplace(name, std::move(read->animation)).second;
        if (!inserted) {
            // The first definition of a name stays; the duplicate's sheet reference goes back.
            KRN::TextureHandle discarded = read->animation.texture;
            if (discarded.IsValid()) {
                KRN::GraphicsManager::GetInstance()->UnloadTexture(discarded);
            }
        }
    }
    return true;
}

void AnimationSystem::UnloadAll() {
    for (auto& [name, animation] : animations) {
        if (animation.texture.IsValid()) {
            KRN::GraphicsManager::GetInstance()->UnloadTexture(animation.texture);
        }
    }
    animations.clear();
}

const Animation* AnimationSystem::Find(const std::string& name) const {
    const auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

const AnimationFrame* AnimationSystem::CurrentFrame(const AnimationPlayback& playback) const {
    const Animation* animation = Find(playback.GetAnimationName());
    if (animation == nullptr) {
        return nullptr;
    }
    const int frame = playback.GetCurrentFrame();
    if (frame < 0 || static_cast<size_t>(frame) >= animation->frames.size()) {
        return nullptr;
    }
    return &animation->frames[static_cast<size_t>(frame)];
}

void AnimationSystem::Update(AnimationPlayback& playback, float elapsedSeconds) const {
    const Animation* animation = Find(playback.GetAnimationName());
    const AnimationFrame* frame = CurrentFrame(playback);
    if (animation == nullptr || frame == nullptr) {
        // Nothing to play: owners waiting for the end are not held up for ever.
        playback.SetFinished(true);
        return;
    }
    playback.SetElapsed(playback.GetElapsed() + elapsedSeconds);
    if (playback.GetElapsed() > frame->duration) {
        playback.SetElapsed(playback.GetElapsed() - frame->duration);
        const int next = playback.GetCurrentFrame() + 1;
        const int count = static_cast<int>(animation->frames.size());
        if (next >= count) {
            if (animation->looping) {
                playback.SetCurrentFrame(0);
            } else {
                playback.SetCurrentFrame(count - 1);
                playback.SetFinished(true);
            }
        } else {
            playback.SetCurrentFrame(next);
        }
    }
}

void AnimationSystem::Restart(AnimationPlayback& playback) const {
    playback.SetCurrentFrame(0);
    playback.SetElapsed(0.0f);
    playback.SetFinished(false);
}

void AnimationSystem::Render(const AnimationPlayback& playback, KRN::Point position, float rotation,
                             KRN::Color tint, KRN::Size scale) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return;
    }
    const Animation* animation = Find(playback.GetAnimationName());
    const KRN::Point corner(position.x - frame->anchor.x, position.y - frame->anchor.y);
    KRN::GraphicsManager::GetInstance()->DrawTextureSection(animation->texture, corner, frame->renderRect,
                                                            rotation, frame->anchor.ToVector(), tint, scale);
}

KRN::Rectangle AnimationSystem::CollisionRect(const AnimationPlayback& playback, KRN::Point position,
                                              float rotation) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Rectangle(position.x, position.y, position.x, position.y);
    }
    const KRN::Point& a = frame->anchor;
    const KRN::Rectangle& c = frame->collisionRect;
    const KRN::Point corner(position.x - a.x + c.left, position.y - a.y + c.top);
    const float cosine = static_cast<float>(std::cos(static_cast<double>(rotation)));
    const float sine = static_cast<float>(std::sin(static_cast<double>(rotation)));
    const float x = (position.x - corner.x) * cosine - (corner.y - position.y) * sine + position.x;
    const float y = (corner.y - position.y) * cosine - (position.x - x) * sine + position.y;
    return KRN::Rectangle(x, y, x + c.Width(), y + c.Height());
}

KRN::Rectangle AnimationSystem::ActiveRect(const AnimationPlayback& playback, float x, float y) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Rectangle(x, y, x, y);
    }
    const KRN::Rectangle& r = frame->activeRect;
    return KRN::Rectangle(x + r.left, y + r.top, x + r.left + r.Width(), y + r.top + r.Height());
}

KRN::Point AnimationSystem::WeaponPoint(const AnimationPlayback& playback, float x, float y) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Point(x, y);
    }
    return KRN::Point(x + frame->weaponPoint.x, y + frame->weaponPoint.y);
}

KRN::Point AnimationSystem::AnchorPoint(const AnimationPlayback& playback, float x, float y) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Point(x, y);
    }
    return KRN::Point(x + frame->anchor.x, y + frame->anchor.y);
}
