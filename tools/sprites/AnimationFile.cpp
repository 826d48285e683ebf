/*
 * Packs the frames of a set of animations into one sheet image and describes them in an XML file.
 * WriteAnimationFile drives it: PackSheet first places every frame and then copies the pictures,
 * and AnimationXml writes the resulting rectangles next to each frame's own data. The two are tied
 * together by index, so rectangles[a][f] must belong to frame f of animation a in the same
 * AnimationFile.
 */
#include "sprites/AnimationFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// Empty pixels between neighbouring frames and between rows, so that sampling at a frame's edge
// doesn't pick up the next one.
constexpr int kGutter = 2;

// Rounds up to a power of two: 82 gives 128, 128 stays 128, and zero or less gives 1. Values above
// 2^30 don't fit, as the doubling would overflow int.
int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

std::string RectXml(const char* element, const IntRect& r) {
    char text[160];
    std::snprintf(text, sizeof text, "      <%s x=\"%d\" y=\"%d\" width=\"%d\" heigth=\"%d\"/>\n", element,
                  r.x, r.y, r.width, r.height);
    return text;
}

std::string PointXml(const char* element, const IntPoint& p) {
    char text[120];
    std::snprintf(text, sizeof text, "      <%s x=\"%d\" y=\"%d\"/>\n", element, p.x, p.y);
    return text;
}

}  // namespace

IntRect BoxAroundArt(IntPoint anchor, int left, int top, int width, int height) {
    return {2 * anchor.x - left, top, width, height};
}

PackedFile PackSheet(const AnimationFile& file, int maxWidth) {
    PackedFile packed;
    int x = 0, y = 0, rowHeight = 0, usedWidth = 0;
    for (const AnimationArt& animation : file.animations) {
        // Every animation starts a new row, so the sheet reads like the contact sheet.
        if (x > 0) {
            y += rowHeight + kGutter;
            x = 0;
            rowHeight = 0;
        }
        // Added even for an animation without frames, which keeps the indices in step with
        // file.animations.
        std::vector<IntRect>& rects = packed.rectangles.emplace_back();
        for (const FrameArt& frame : animation.frames) {
            const int w = frame.picture.Width(), h = frame.picture.Height();
            // With maxWidth 100 and frames 40 wide, x runs 0, 42, 84; 84 + 40 is too wide, so the
            // third frame wraps. The x > 0 test lets a frame wider than maxWidth stand alone in a
            // row instead of wrapping again.
            if (x > 0 && x + w > maxWidth) {
                y += rowHeight + kGutter;
                x = 0;
                rowHeight = 0;
            }
            rects.push_back({x, y, w, h});
            x += w + kGutter;
            rowHeight = std::max(rowHeight, h);
            // x already includes the gutter after this frame, which must not widen the sheet.
            usedWidth = std::max(usedWidth, x - kGutter);
        }
    }
    const int usedHeight = y + rowHeight;
    // The sheet size is known only once all frames are placed, hence the second pass for copying.
    packed.sheet = Image(NextPowerOfTwo(usedWidth), NextPowerOfTwo(usedHeight));
    for (size_t a = 0; a < file.animations.size(); ++a) {
        for (size_t f = 0; f < file.animations[a].frames.size(); ++f) {
            const IntRect& r = packed.rectangles[a][f];
            packed.sheet.Blit(file.animations[a].frames[f].picture, r.x, r.y);
        }
    }
    return packed;
}

std::string AnimationXml(const AnimationFile& file, const PackedFile& packed) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Animations>\n";
    for (size_t a = 0; a < file.animations.size(); ++a) {
        const AnimationArt& animation = file.animations[a];
        xml += animation.loops ? "  <Animation loop=\"1\">\n" : "  <Animation loop=\"0\">\n";
        // Names and events go in unescaped, so they must not contain characters such as & or <.
        xml += "    <ImgPath>" + file.sheetName + "</ImgPath>\n";
        xml += "    <AniName>" + animation.name + "</AniName>\n";
        for (size_t f = 0; f < animation.frames.size(); ++f) {
            const FrameArt& frame = animation.frames[f];
            char duration[64];
            std::snprintf(duration, sizeof duration, "    <Frame duration=\"%g\">\n", frame.duration);
            xml += duration;
            xml += "      <Event>" + frame.event + "</Event>\n";
            xml += RectXml("rendRect", packed.rectangles[a][f]);
            xml += RectXml("collRect", frame.collision);
            xml += RectXml("actRect", frame.active);
            xml += PointXml("anchor", frame.anchor);
            xml += PointXml("weaponPoint", frame.weaponPoint);
            xml += "    </Frame>\n";
        }
        xml += "  </Animation>\n";
    }
    xml += "</Animations>\n";
    return xml;
}

bool WriteAnimationFile(const AnimationFile& file, const std::string& root) {
    const PackedFile packed = PackSheet(file);
    // The sheet is saved first; if that fails, no XML is written that would refer to it.
    if (!packed.sheet.SavePng(root + "/graphics/" + file.sheetName)) {
        return false;
    }
    // Binary mode keeps the line ends as plain \n on every platform. If the file can't be opened,
    // the stream stays failed, the output below does nothing and the function returns false.
    std::ofstream out(root + "/xml/" + file.xmlName, std::ios::binary);
    out << AnimationXml(file, packed);
    return static_cast<bool>(out);
}
