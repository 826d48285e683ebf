/*
 * Loads named animations from XML files into a shared library, and advances, draws and measures
 * them for the objects that play them. Loading checks each element in a fixed order and reports
 * the first fault with its place; accepted animations are stored by name, each with a reference to
 * its sprite sheet. An object keeps only an AnimationPlayback with a name, a frame number and a
 * time, and every query looks the frame up afresh from those. UnloadAll has to run while the
 * graphics manager still exists, as it hands the sheets back.
 */
#include "content/AnimationSystem.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "framework/GraphicsManager.h"
#include "framework/platform/DataRejection.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

const char* const kAnimationFolder = "resources\\xml\\";
const char* const kSheetFolder = "resources\\graphics\\";

using KRN::Platform::DataPlace;
using tinyxml2::XMLElement;

constexpr const char* kReader = "AnimationSystem::LoadAnimation";

// Why an Animation element was refused, and where.
struct Fault {
    DataPlace place;
    std::string reason;
};

// Elements are found in a fixed order: each among the siblings after the previous one.
const XMLElement* NextElement(const XMLElement* previous, const char* name) {
    // Only later siblings are searched, so an element that stands before its predecessor counts as
    // missing. A null predecessor gives null.
    return previous == nullptr ? nullptr : previous->NextSiblingElement(name);
}

// Builds nested names for messages, such as "rendRect of Frame 2 of Animation 0", with the line of
// the element itself.
DataPlace PlaceOf(const XMLElement* element, const std::string& within) {
    return DataPlace{std::string(element->Name()) + " of " + within, element->GetLineNum()};
}

// The element called `name` that must follow `previous` (itself `previousPlace`); the fault
// when it is missing.
const XMLElement* Required(const XMLElement* previous, const char* name, const DataPlace& previousPlace,
                           Fault& fault) {
    const XMLElement* element = NextElement(previous, name);
    if (element == nullptr) {
        // The missing element has no line of its own, so the fault points at the one it should
        // have followed.
        fault = {previousPlace, std::string("no ") + name + " follows"};
    }
    return element;
}

// Fills the fault only on failure. The callers pass the empty result upward without touching the
// fault, so the first problem found is the one reported.
std::optional<int> RequiredInt(const XMLElement* element, const char* name, const std::string& within,
                               Fault& fault) {
    int value = 0;
    if (element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS) {
        fault = {PlaceOf(element, within), std::string("no integer attribute \"") + name + "\""};
        return std::nullopt;
    }
    return value;
}

// "x", "y", "width" and "heigth" (so spelled in every animation file).
std::optional<KRN::Rectangle> ReadRectangle(const XMLElement* element, const std::string& within,
                                            Fault& fault) {
    std::optional<int> values[4];
    const char* names[4] = {"x", "y", "width", "heigth"};
    for (int i = 0; i < 4; ++i) {
        values[i] = RequiredInt(element, names[i], within, fault);
        if (!values[i]) {
            return std::nullopt;
        }
    }
    // The file gives a corner and a size, while the rectangle holds edges: x 10 and width 32
    // become left 10 and right 42.
    const float left = static_cast<float>(*values[0]);
    const float top = static_cast<float>(*values[1]);
    return KRN::Rectangle(left, top, left + static_cast<float>(*values[2]),
                          top + static_cast<float>(*values[3]));
}

std::optional<KRN::Point> ReadPoint(const XMLElement* element, const std::string& within, Fault& fault) {
    const auto x = RequiredInt(element, "x", within, fault);
    // y is read only after x succeeded, so a fault about x is not overwritten by one about y. An
    // empty y then covers both failures.
    const auto y = x ? RequiredInt(element, "y", within, fault) : std::nullopt;
    if (!y) {
        return std::nullopt;
    }
    return KRN::Point(static_cast<float>(*x), static_cast<float>(*y));
}

// Reads one frame whose children must come in the order Event, rendRect, collRect, actRect,
// anchor, weaponPoint. Each step starts from the element found before it, so the steps cannot be
// reordered without changing which files are accepted. A frame is returned only when all of them
// were read.
std::optional<AnimationFrame> ReadFrame(const XMLElement* frameElement, const std::string& frameName,
                                        Fault& fault) {
    const DataPlace framePlace{frameName, frameElement->GetLineNum()};
    AnimationFrame frame;
    if (frameElement->QueryFloatAttribute("duration", &frame.duration) != tinyxml2::XML_SUCCESS) {
        fault = {framePlace, "no number attribute \"duration\""};
        return std::nullopt;
    }
    const XMLElement* event = frameElement->FirstChildElement("Event");
    // GetText gives null for an element without text, so it is tested before its first character
    // is read. An empty event is refused as well.
    if (event == nullptr || event->GetText() == nullptr || event->GetText()[0] == '\0') {
        fault = {framePlace, "no Event text"};
        return std::nullopt;
    }
    frame.event = event->GetText();
    const XMLElement* render = Required(event, "rendRect", PlaceOf(event, frameName), fault);
    // A missing element and a bad attribute both leave this empty, with the fault already filled
    // in by whichever helper failed. The same pattern repeats for each child below.
    const auto renderRect = render ? ReadRectangle(render, frameName, fault) : std::nullopt;
    if (!renderRect) {
        return std::nullopt;
    }
    const XMLElement* collision = Required(render, "collRect", PlaceOf(render, frameName), fault);
    const auto collisionRect = collision ? ReadRectangle(collision, frameName, fault) : std::nullopt;
    if (!collisionRect) {
        return std::nullopt;
    }
    const XMLElement* active = Required(collision, "actRect", PlaceOf(collision, frameName), fault);
    const auto activeRect = active ? ReadRectangle(active, frameName, fault) : std::nullopt;
    if (!activeRect) {
        return std::nullopt;
    }
    const XMLElement* anchor = Required(active, "anchor", PlaceOf(active, frameName), fault);
    const auto anchorPoint = anchor ? ReadPoint(anchor, frameName, fault) : std::nullopt;
    if (!anchorPoint) {
        return std::nullopt;
    }
    const XMLElement* weaponPoint = Required(anchor, "weaponPoint", PlaceOf(anchor, frameName), fault);
    const auto weapon = weaponPoint ? ReadPoint(weaponPoint, frameName, fault) : std::nullopt;
    if (!weapon) {
        return std::nullopt;
    }
    frame.renderRect = *renderRect;
    frame.collisionRect = *collisionRect;
    frame.activeRect = *activeRect;
    frame.anchor = *anchorPoint;
    frame.weaponPoint = *weapon;
    return frame;
}

// The sheet's path travels beside the animation because the texture is loaded only after the whole
// element has been accepted. A refused element therefore never leaves a texture to give back.
struct ReadAnimation {
    Animation animation;
    std::string sheetPath;
};

// Everything of the `index`th "Animation" element except its sprite sheet; nullopt and the
// fault when it is malformed.
std::optional<ReadAnimation> ReadAnimationElement(const XMLElement* element, int index, Fault& fault) {
    const std::string animationName = "Animation " + std::to_string(index);
    const DataPlace animationPlace{animationName, element->GetLineNum()};
    ReadAnimation read;
    int loop = 0;
    if (element->QueryIntAttribute("loop", &loop) != tinyxml2::XML_SUCCESS) {
        fault = {animationPlace, "no integer attribute \"loop\""};
        return std::nullopt;
    }
    // Only the value 1 makes an animation loop; any other integer plays it once.
    read.animation.looping = loop == 1;
    const XMLElement* imagePath = element->FirstChildElement("ImgPath");
    if (imagePath == nullptr || imagePath->GetText() == nullptr) {
        fault = {animationPlace, "no ImgPath text"};
        return std::nullopt;
    }
    // AniName has to come after ImgPath, and the frames after AniName.
    const XMLElement* name = NextElement(imagePath, "AniName");
    if (name == nullptr || name->GetText() == nullptr) {
        fault = {PlaceOf(imagePath, animationName), "no AniName text follows"};
        return std::nullopt;
    }
    read.sheetPath = std::string(kSheetFolder) + imagePath->GetText();
    read.animation.name = name->GetText();
    int frameIndex = 0;
    for (const XMLElement* frame = NextElement(name, "Frame"); frame != nullptr;
         frame = frame->NextSiblingElement("Frame"), ++frameIndex) {
        // The name and number given here reappear in each message about the frame, counted from
        // zero like the animations.
        auto parsed = ReadFrame(frame, "Frame " + std::to_string(frameIndex) + " of " + animationName, fault);
        if (!parsed) {
            return std::nullopt;
        }
        read.animation.frames.push_back(std::move(*parsed));
    }
    // Every stored animation thus has at least one frame, which keeps the last frame number, count
    // - 1, valid in Update. Frames placed before AniName are not seen and do not count.
    if (read.animation.frames.empty()) {
        fault = {animationPlace, "no Frame after AniName"};
        return std::nullopt;
    }
    return read;
}

KRN::TextureHandle LoadSheet(const std::string& path) {
    // An over-long name is a failed load, never a shortened one that could open another file.
    if (path.size() > AnimationSystem::kMaxPathLength) {
        return KRN::TextureHandle();
    }
    // The result is not checked by the loader: an animation whose sheet did not load is still
    // stored, so its timing and rectangles can be used.
    return KRN::GraphicsManager::GetInstance()->LoadTexture(path.c_str(), AnimationSystem::kSheetColorKey);
}

}  // namespace

AnimationSystem* AnimationSystem::GetInstance() {
    // Created on the first call and shared by all callers from then on.
    static AnimationSystem instance;
    return &instance;
}

// The graphics manager may already be gone at program exit, so the sheets are handed back
// by UnloadAll while the game runs, not here.
AnimationSystem::~AnimationSystem() = default;

// Lists the sheets a file names, each once and in the order first met, without loading a texture
// or touching the library. A path that is too long, or a file that cannot be read or parsed, gives
// an empty list and no message.
std::vector<std::string> AnimationSystem::SheetsOf(const std::string& fileName) {
    std::vector<std::string> sheets;
    const std::string path = kAnimationFolder + fileName;
    const auto text = path.size() > kMaxPathLength ? std::nullopt : KRN::Platform::ReadWholeFile(path);
    tinyxml2::XMLDocument document;
    // The order of these tests matters: the text may only be used once it is known to be there,
    // and the root only after a successful parse.
    if (!text || document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS ||
        document.RootElement() == nullptr) {
        return sheets;
    }
    for (const XMLElement* element = document.RootElement()->FirstChildElement("Animation");
         element != nullptr; element = element->NextSiblingElement("Animation")) {
        const XMLElement* imagePath = element->FirstChildElement("ImgPath");
        // An element without an image is passed over here, whereas LoadAnimation refuses the file
        // at that point.
        if (imagePath == nullptr || imagePath->GetText() == nullptr) {
            continue;
        }
        std::string sheet = std::string(kSheetFolder) + imagePath->GetText();
        // Several animations often share one sheet, so a path already listed is not added again.
        if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) {
            sheets.push_back(std::move(sheet));
        }
    }
    return sheets;
}

// Checks the length and reads the file, then leaves the parsing to LoadAnimationText. The full
// path goes along as the source named in its messages.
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

// Parses animations from memory and adds them to the library one at a time; source is used only in
// messages. False means that reading stopped at a fault: the animations before it in the text have
// already been added and stay until UnloadAll.
bool AnimationSystem::LoadAnimationText(const char* text, size_t size, const std::string& source) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        KRN::Platform::RejectMalformedXml(kReader, source, document.ErrorLineNum(), document.ErrorName());
        return false;
    }
    const XMLElement* root = document.RootElement();
    const XMLElement* element = root == nullptr ? nullptr : root->FirstChildElement("Animation");
    if (element == nullptr) {
        const DataPlace place =
            root == nullptr ? DataPlace{"document", 1} : DataPlace{root->Name(), root->GetLineNum()};
        KRN::Platform::RejectData(kReader, source, place, "no Animation element");
        return false;
    }
    for (int index = 0; element != nullptr; element = element->NextSiblingElement("Animation"), ++index) {
        Fault fault;
        auto read = ReadAnimationElement(element, index, fault);
        if (!read) {
            KRN::Platform::RejectData(kReader, source, fault.place, fault.reason);
            return false;
        }
        read->animation.texture = LoadSheet(read->sheetPath);
        // The name is copied because the animation that holds it is moved from in the next
        // statement.
        const std::string name = read->animation.name;
        // try_emplace leaves its arguments alone when the name is already taken, so the texture
        // can still be read from read->animation below. A plain emplace would not promise that.
        const bool inserted = animations.try_emplace(name, std::move(read->animation)).second;
        if (!inserted) {
            // The first definition of a name stays; the duplicate's sheet reference goes back.
            KRN::TextureHandle discarded = read->animation.texture;
            // A sheet that failed to load holds no reference, so there is nothing to give back.
            if (discarded.IsValid()) {
                KRN::GraphicsManager::GetInstance()->UnloadTexture(discarded);
            }
        }
    }
    return true;
}

// LoadSheet is called once for each animation, even when several share a sheet, so one
// UnloadTexture for each stored animation balances the loads. Clearing the library ends the life
// of everything Find and CurrentFrame have returned.
void AnimationSystem::UnloadAll() {
    for (auto& [name, animation] : animations) {
        if (animation.texture.IsValid()) {
            KRN::GraphicsManager::GetInstance()->UnloadTexture(animation.texture);
        }
    }
    animations.clear();
}

// Gives null for an unknown name. The pointer refers into the library, so do not keep it across
// UnloadAll; look it up again by name.
const Animation* AnimationSystem::Find(const std::string& name) const {
    const auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

// A playback holds a plain name and number, which may no longer fit after the library was reloaded
// with other data. Both are checked here, and the other methods rely on null meaning there is
// nothing to show.
const AnimationFrame* AnimationSystem::CurrentFrame(const AnimationPlayback& playback) const {
    const Animation* animation = Find(playback.GetAnimationName());
    if (animation == nullptr) {
        return nullptr;
    }
    const int frame = playback.GetCurrentFrame();
    // The sign is tested before the cast, since a negative number would turn into a huge index.
    if (frame < 0 || static_cast<size_t>(frame) >= animation->frames.size()) {
        return nullptr;
    }
    return &animation->frames[static_cast<size_t>(frame)];
}

// Advances by at most one frame a call and carries the time left over into the next frame. With a
// duration of 0.1, an elapsed time of 0.09 and a step of 0.03, the sum of 0.12 moves on a frame
// and leaves 0.02. A step longer than several frames is worked off over the following calls.
void AnimationSystem::Update(AnimationPlayback& playback, float elapsedSeconds) const {
    const Animation* animation = Find(playback.GetAnimationName());
    const AnimationFrame* frame = CurrentFrame(playback);
    if (animation == nullptr || frame == nullptr) {
        // Nothing to play: owners waiting for the end are not held up for ever.
        playback.SetFinished(true);
        return;
    }
    playback.SetElapsed(playback.GetElapsed() + elapsedSeconds);
    // The comparison is strict, so a time equal to the duration still shows the same frame.
    if (playback.GetElapsed() > frame->duration) {
        playback.SetElapsed(playback.GetElapsed() - frame->duration);
        const int next = playback.GetCurrentFrame() + 1;
        const int count = static_cast<int>(animation->frames.size());
        if (next >= count) {
            if (animation->looping) {
                // A looping animation wraps round without being marked finished, so waiting for
                // its end would not work.
                playback.SetCurrentFrame(0);
            } else {
                // An animation that plays once stays on its last frame, so it can still be drawn
                // and measured after it has finished.
                playback.SetCurrentFrame(count - 1);
                playback.SetFinished(true);
            }
        } else {
            playback.SetCurrentFrame(next);
        }
    }
}

// Rewinds the same animation and keeps its name; SetAnimation is the one to use for changing to
// another.
void AnimationSystem::Restart(AnimationPlayback& playback) const {
    playback.SetCurrentFrame(0);
    playback.SetElapsed(0.0f);
    playback.SetFinished(false);
}

// Draws nothing when the playback has no valid frame.
void AnimationSystem::Render(const AnimationPlayback& playback, KRN::Point position, float rotation,
                             KRN::Color tint, KRN::Size scale) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return;
    }
    const Animation* animation = Find(playback.GetAnimationName());
    // Shifts the picture so that its anchor lands on the position: at 200, 150 with an anchor of
    // 16, 40 the corner is 184, 110. The same anchor is passed on as the pivot, so the two must
    // stay in step.
    const KRN::Point corner(position.x - frame->anchor.x, position.y - frame->anchor.y);
    KRN::GraphicsManager::GetInstance()->DrawTextureSection(animation->texture, corner, frame->renderRect,
                                                            rotation, frame->anchor.ToVector(), tint, scale);
}

KRN::Rectangle AnimationSystem::CollisionRect(const AnimationPlayback& playback, KRN::Point position,
                                              float rotation) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        // Without a frame the result is an empty rectangle at the position, so callers need no
        // null check.
        return KRN::Rectangle(position.x, position.y, position.x, position.y);
    }
    const KRN::Point& a = frame->anchor;
    const KRN::Rectangle& c = frame->collisionRect;
    // With a position of 100, 100, an anchor of 20, 30 and a rectangle whose left is 5 and top is
    // 10, this corner is 85, 80. At rotation 0 the result's left edge is then 100 + (100 - 85) =
    // 115 and its top is 80: mirrored across the position sideways, but not vertically.
    const KRN::Point corner(position.x - a.x + c.left, position.y - a.y + c.top);
    const float cosine = static_cast<float>(std::cos(static_cast<double>(rotation)));
    const float sine = static_cast<float>(std::sin(static_cast<double>(rotation)));
    const float x = (position.x - corner.x) * cosine - (corner.y - position.y) * sine + position.x;
    const float y = (corner.y - position.y) * cosine - (position.x - x) * sine + position.y;
    return KRN::Rectangle(x, y, x + c.Width(), y + c.Height());
}

// Turns only the middle of the rectangle about the position. The box keeps its width and height
// and stays parallel to the axes, whatever the rotation.
KRN::Rectangle AnimationSystem::TurnedCollisionRect(const AnimationPlayback& playback, KRN::Point position,
                                                    float rotation) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Rectangle(position.x, position.y, position.x, position.y);
    }
    const KRN::Point& a = frame->anchor;
    const KRN::Rectangle& c = frame->collisionRect;
    // Unturned, the rectangle's left edge lies a.x − c.left right of the anchor (the files
    // give it mirrored, as CollisionRect reads it) and its top c.top − a.y below.
    const KRN::Vector half(c.Width() / 2.0f, c.Height() / 2.0f);
    // With an anchor of 20, 30 and a rectangle from 5, 10 to 15, 30, half is 5, 10 and the middle
    // is 20, -10 from the anchor. At position 100, 100 and rotation 0 the box spans 115 to 125
    // across and 80 to 100 down, the same as CollisionRect gives.
    const KRN::Vector middle = KRN::Vector(a.x - c.left, c.top - a.y) + half;
    const KRN::Point turned = position + middle.Rotated(rotation);
    return KRN::Rectangle(turned.x - half.x, turned.y - half.y, turned.x + half.x, turned.y + half.y);
}

// Here x and y stand for the picture's top-left corner, from which the frame's rectangle is
// measured. Neither the anchor nor a rotation enters, unlike in the collision rectangles, which
// start from the owner's position.
KRN::Rectangle AnimationSystem::ActiveRect(const AnimationPlayback& playback, float x, float y) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Rectangle(x, y, x, y);
    }
    const KRN::Rectangle& r = frame->activeRect;
    return KRN::Rectangle(x + r.left, y + r.top, x + r.left + r.Width(), y + r.top + r.Height());
}

// Adds the frame's weapon point to x and y, unrotated. Without a frame the given point comes back
// unchanged.
KRN::Point AnimationSystem::WeaponPoint(const AnimationPlayback& playback, float x, float y) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Point(x, y);
    }
    return KRN::Point(x + frame->weaponPoint.x, y + frame->weaponPoint.y);
}

// The reverse of the shift in Render: from the picture's top-left corner it gives the point where
// the anchor lies. A corner of 184, 110 and an anchor of 16, 40 give 200, 150.
KRN::Point AnimationSystem::AnchorPoint(const AnimationPlayback& playback, float x, float y) const {
    const AnimationFrame* frame = CurrentFrame(playback);
    if (frame == nullptr) {
        return KRN::Point(x, y);
    }
    return KRN::Point(x + frame->anchor.x, y + frame->anchor.y);
}
