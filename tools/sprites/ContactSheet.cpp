/*
 * Renders animation files or single pictures onto one annotated page image. Lay walks the title,
 * sections, animations and tiles from top to bottom and runs twice: with a null target it only
 * adds up the height, then the page is allocated at that height and the same walk draws into it.
 * PlaceRow follows the same null-target rule, so PictureSheet can build its tiles once and measure
 * them before placing them. A change to the spacing has to move y alike in both passes, or the
 * drawing no longer fits the measured page.
 */
#include "sprites/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "sprites/Label.h"

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr Palette::Rgba kPaper = Palette::Night;
constexpr Palette::Rgba kText = Palette::Bleached;
constexpr Palette::Rgba kSubtle = Palette::Sky;
// The legend text in Lay names these four colours in words, so changing a mark means rewording it
// there too.
constexpr Palette::Rgba kAnchorMark{0, 230, 255, 255};
constexpr Palette::Rgba kWeaponMark{255, 40, 200, 255};
constexpr Palette::Rgba kHitMark{120, 255, 60, 255};
constexpr Palette::Rgba kActiveMark{255, 160, 0, 255};

void Cross(Image& image, int cx, int cy, int arm, Palette::Rgba colour) {
    for (int d = -arm; d <= arm; ++d) {
        image.Set(cx + d, cy, colour);
        image.Set(cx, cy + d, colour);
    }
}

// One zoomed frame with its data drawn over it.
Image FrameTile(const FrameArt& frame, const SheetSection& section) {
    const int z = section.zoom;
    const Image& art = frame.picture;
    Image tile(art.Width() * z, art.Height() * z, section.backdrop);
    tile.Blit(art.Scaled(z), 0, 0);
    // The frame's bounds, lightly.
    tile.StrokeRect(0, 0, tile.Width(), tile.Height(), Palette::Rgba{0, 0, 0, 60});
    // Adding z / 2 moves a mark from the corner of the zoomed pixel to its middle: at zoom 3,
    // anchor.x 32 covers tile columns 96 to 98 and the cross is centred on 97.
    const int ax = frame.anchor.x * z + z / 2, ay = frame.anchor.y * z + z / 2;
    if (section.hitBoxes) {
        const IntRect& c = frame.collision;
        if (c.width > 0 && c.height > 0) {
            // The frame starts at position - anchor.x and the box at position + anchor.x - c.x, so
            // inside the tile the left edge is 2 * anchor.x - c.x. With anchor.x 32 and c.x 54
            // that gives 10. The vertical offset is not mirrored.
            tile.StrokeRect((2 * frame.anchor.x - c.x) * z, c.y * z, c.width * z, c.height * z, kHitMark);
        }
        const IntRect& a = frame.active;
        if (a.width > 0 && a.height > 0) {
            // The active area is measured from the owner's position, which is where the anchor
            // sits, so it is added without mirroring.
            tile.StrokeRect((frame.anchor.x + a.x) * z, (frame.anchor.y + a.y) * z, a.width * z, a.height * z,
                            kActiveMark);
        }
    }
    Cross(tile, ax, ay, 2 * z, kAnchorMark);
    // The weapon point counts from the owner's top-left; ownerOrigin brings it back to frame
    // coordinates. It stays zero unless a frame sets it, as the chainsaw arm does with (16, 32).
    const int wx = (frame.weaponPoint.x + frame.ownerOrigin.x) * z + z / 2;
    const int wy = (frame.weaponPoint.y + frame.ownerOrigin.y) * z + z / 2;
    tile.StrokeRect(wx - z, wy - z, 2 * z + 1, 2 * z + 1, kWeaponMark);
    return tile;
}

// Lays tiles out left to right, wrapping at maxWidth; returns the height used.
int PlaceRow(Image* target, const std::vector<Image>& tiles, int left, int top, int maxWidth) {
    int x = left, y = top, rowHeight = 0;
    for (const Image& tile : tiles) {
        // Testing x > left keeps a tile wider than the page on its own row instead of wrapping in
        // front of it. With left 20, maxWidth 1600 and 192-pixel tiles, seven fit and the eighth,
        // which would end at 1598, wraps because the limit is 1588.
        if (x > left && x + tile.Width() > maxWidth - kMargin) {
            x = left;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (target != nullptr) {
            target->Blit(tile, x, y);
        }
        x += tile.Width() + kGap;
        rowHeight = std::max(rowHeight, tile.Height());
    }
    // No gap is counted after the last row, and an empty list gives 0.
    return y + rowHeight - top;
}

// Needs at least one frame, because the size shown is that of frames[0]. Text beyond the buffer is
// cut off by snprintf.
std::string Describe(const AnimationArt& animation) {
    float total = 0;
    for (const FrameArt& frame : animation.frames) {
        total += frame.duration;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s   %s, %zu frame%s, %.2f s, %dx%d", animation.name.c_str(),
                  animation.loops ? "loops" : "plays once", animation.frames.size(),
                  animation.frames.size() == 1 ? "" : "s", total, animation.frames[0].picture.Width(),
                  animation.frames[0].picture.Height());
    return text;
}

// Draws the whole sheet into `target`, or only measures it when target is null.
int Lay(Image* target, const LabelWriter& big, const LabelWriter& small, const std::string& title,
        const std::vector<SheetSection>& sections, int maxWidth) {
    int y = kMargin;
    if (target != nullptr) {
        big.Draw(*target, kMargin, y, title, kText);
        small.Draw(*target, kMargin + 4, y + big.Height() + 4,
                   "cyan cross: anchor   magenta square: weapon point   green: hit box as placed   orange: "
                   "flame area",
                   kSubtle);
    }
    y += big.Height() + small.Height() + 16;
    for (const SheetSection& section : sections) {
        if (target != nullptr) {
            big.Draw(*target, kMargin, y, section.file->xmlName + "   (" + section.file->sheetName + ")",
                     kText);
        }
        y += big.Height() + 6;
        for (const AnimationArt& animation : section.file->animations) {
            if (target != nullptr) {
                small.Draw(*target, kMargin + 8, y, Describe(animation), kSubtle);
            }
            y += small.Height() + 4;
            std::vector<Image> tiles;
            for (const FrameArt& frame : animation.frames) {
                tiles.push_back(FrameTile(frame, section));
            }
            y += PlaceRow(target, tiles, kMargin + 8, y, maxWidth) + 10;
        }
        y += 8;
    }
    return y + kMargin;
}

}  // namespace

Image ContactSheet(const std::string& title, const std::vector<SheetSection>& sections, int maxWidth) {
    const LabelWriter big(18), small(13);
    const int height = Lay(nullptr, big, small, title, sections, maxWidth);
    Image sheet(maxWidth, height, kPaper);
    Lay(&sheet, big, small, title, sections, maxWidth);
    return sheet;
}

Image PictureSheet(const std::string& title, const std::vector<CaptionedPicture>& pictures, int maxWidth) {
    const LabelWriter big(18), small(13);
    std::vector<Image> tiles;
    for (const CaptionedPicture& entry : pictures) {
        const Image zoomed = entry.picture->Scaled(entry.zoom);
        // Narrow pictures still get a 120-pixel tile to leave room for the caption. The backdrop
        // covers just the picture's area, so the caption stands on the paper colour.
        Image tile(std::max(zoomed.Width(), 120), zoomed.Height() + small.Height() + 6, kPaper);
        tile.FillRect(0, 0, zoomed.Width(), zoomed.Height(), entry.backdrop);
        tile.Blit(zoomed, 0, 0);
        small.Draw(tile, 0, zoomed.Height() + 3, entry.caption, kSubtle);
        tiles.push_back(std::move(tile));
    }
    const int top = kMargin + big.Height() + 10;
    const int height = top + PlaceRow(nullptr, tiles, kMargin, top, maxWidth) + kMargin;
    Image sheet(maxWidth, height, kPaper);
    big.Draw(sheet, kMargin, kMargin, title, kText);
    PlaceRow(&sheet, tiles, kMargin, top, maxWidth);
    return sheet;
}
