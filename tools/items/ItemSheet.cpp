/*
 * Composes one large picture for checking the weapon and item art by eye, showing it at its own
 * size, tinted, enlarged and in use. Four section functions run in turn on a shared Sheet, which
 * queues pictures and labels while a cursor moves down the page. Nothing is drawn on the page
 * until Finish, when the final height is known: pictures go down in the order they were placed,
 * then the labels over them. A section therefore has to place its sand panel before the items that
 * lie on it. The in-hand section also draws through a graphics object that must be registered
 * first.
 */
#include "ItemSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Pickups.h"
#include "Weapons.h"
#include "common/CanvasGraphics.h"
#include "common/FontFace.h"
#include "content/AnimationSystem.h"

namespace {

using namespace Palette;

// An absolute path, so the font has to be installed there on the machine that runs this. The
// closing slash matters, because the file name is appended directly.
const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/";
// The width is fixed and only the height grows, so sections have to wrap, stop or clamp at the
// right margin.
constexpr int kSheetWidth = 1600;
constexpr int kMargin = 12;

// A label and its multiplier. The first entry of the table is white, which leaves colours
// unchanged; HandSection relies on that position and on five tints following it.
struct Quality {
    const char* name;
    Rgba tint;
};

// The colours the game multiplies into a weapon of each quality.
const Quality Qualities[] = {
    {"grey", White},
    {"Rusty", {139, 69, 19, 255}},
    {"Antique", {0, 255, 0, 255}},
    {"Standard", {0, 0, 255, 255}},
    {"High Quality", {128, 0, 255, 255}},
    {"Futuristic", {255, 0, 0, 255}},
};

// Multiplies channel by channel, rounding down, and keeps alpha so that transparent pixels stay
// transparent. A channel of 200 under the Rusty tint (139, 69, 19) becomes 109 in red, 54 in green
// and 14 in blue.
Image Tinted(const Image& image, Rgba tint) {
    Image out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba p = image.Get(x, y);
            out.Set(
                x, y,
                {uint8_t(p.r * tint.r / 255), uint8_t(p.g * tint.g / 255), uint8_t(p.b * tint.b / 255), p.a});
        }
    }
    return out;
}

Image Section(const Image& image, int x, int y, int w, int h) {
    Image out(w, h);
    out.BlitRegion(image, x, y, w, h, 0, 0);
    return out;
}

// A sand panel with a little grit, like the ground the items lie on.
Image SandPanel(int width, int height) {
    Image panel(width, height, Sand);
    // A fixed seed gives the same grit on each run, so two sheets can be compared without noise
    // from the panels.
    unsigned seed = 17;
    // About one speck per 50 pixels: a 100 × 150 panel gets 300 draws, some of which may land on
    // the same pixel.
    for (int i = 0; i < width * height / 50; ++i) {
        // Unsigned arithmetic wraps by definition, which this generator depends on. Its low bits
        // repeat after short cycles, hence the shift by 8 before the remainder is taken.
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % unsigned(width));
        seed = seed * 1103515245u + 12345u;
        const int y = int((seed >> 8) % unsigned(height));
        panel.Set(x, y, (seed >> 20) % 3 == 0 ? DuneShadow : Dune);
    }
    return panel;
}

// Collects the page before painting it. The cursor y is the next free row, and Title and Band move
// it down; Text and Place only queue work at the position they are given.
class Sheet {
public:
    Sheet() : face(DejaVu + "DejaVuSans-Bold.ttf", 12, FontFace::Rendering::Mono), painter(face) {}

    // Uses 26 rows in all. The first title is written at row 18 and the content after it starts at
    // row 38.
    void Title(const std::string& text) {
        y += 6;
        Text(text, kMargin, y, Bleached);
        y += 20;
    }
    void Text(const std::string& text, int x, int atY, Rgba colour) {
        pending.push_back({text, x, atY, colour});
    }
    int TextWidth(const std::string& text) const { return painter.Width(text, TextStyle{}); }
    // Reserves a band of the given height and returns its top.
    int Band(int height) {
        const int top = y;
        y += height;
        return top;
    }
    void Place(const Image& image, int x, int atY) { placed.push_back({image, x, atY}); }

    // Paints in two passes, so a label is never hidden by a picture, even one placed after it.
    // Queued pictures overlap in the order they came.
    Image Finish() const {
        Image sheet(kSheetWidth, y + kMargin, Night);
        for (const auto& item : placed) {
            sheet.Blit(item.image, item.x, item.y);
        }
        for (const auto& label : pending) {
            painter.Draw(sheet, label.text, label.x, label.y, TextStyle{.fill = label.colour});
        }
        return sheet;
    }

private:
    struct Label {
        std::string text;
        int x, y;
        Rgba colour;
    };
    struct Placed {
        Image image;
        int x, y;
    };
    // Must stay declared before painter: members are constructed in declaration order, and painter
    // is built from face.
    FontFace face;
    TextPainter painter;
    std::vector<Label> pending;
    std::vector<Placed> placed;
    int y = kMargin;
};

// Held weapons: one row per quality, the fifteen across, at their own size; then all at 3x.
void HeldSection(Sheet& sheet) {
    sheet.Title(
        "Held, barrel up, at their own size: grey as shipped, then tinted as each quality (multiply)");
    int columns = 0;
    for (const WeaponArt& weapon : Weapons()) {
        columns += weapon.width + 14;
    }
    const int labelWidth = 100;
    // The tallest held picture, the 93-row double barrel, plus a gap of 10. A taller weapon needs
    // this number raised here and in the 3x band below.
    const int rowHeight = 93 + 10;
    const int top = sheet.Band(int(std::size(Qualities)) * rowHeight + 8);
    sheet.Place(SandPanel(labelWidth + columns + 10, int(std::size(Qualities)) * rowHeight + 4), kMargin,
                top);
    for (size_t q = 0; q < std::size(Qualities); ++q) {
        const int rowTop = top + 4 + int(q) * rowHeight;
        sheet.Text(Qualities[q].name, kMargin + 6, rowTop + 40, Ink);
        int x = kMargin + labelWidth;
        for (const WeaponArt& weapon : Weapons()) {
            const Image held = HeldPicture(weapon);
            // Lines the weapons up along their bottom edge: a 55-row picture starts 38 rows down,
            // a 93-row one at the top.
            sheet.Place(Tinted(held, Qualities[q].tint), x, rowTop + 93 - weapon.height);
            x += weapon.width + 14;
        }
    }

    sheet.Title("Held at 3x (the grip, 85 % down, is marked on the left edge)");
    int x = kMargin;
    const int bandTop = sheet.Band(93 * 3 + 8);
    int panelWidth = 0;
    for (const WeaponArt& weapon : Weapons()) {
        panelWidth += weapon.width * 3 + 18;
    }
    sheet.Place(SandPanel(std::min(panelWidth + 6, kSheetWidth - 2 * kMargin), 93 * 3 + 6), kMargin, bandTop);
    for (const WeaponArt& weapon : Weapons()) {
        const Image big = HeldPicture(weapon).Scaled(3);
        const int imageTop = bandTop + 3 + 93 * 3 - big.Height();
        sheet.Place(big, x + 6, imageTop);
        Image tick(3, 3, Blood);
        // The cast happens before the multiplication, so the mark falls on a whole source pixel.
        // For a height of 47, 39.95 becomes 39, and the mark sits 117 rows down.
        sheet.Place(tick, x + 1, imageTop + int(weapon.height * 0.85f) * 3);
        x += weapon.width * 3 + 18;
    }
}

// Weapons in a gunslinger's hand, drawn through the game's animation library and the
// weapon's own drawing rule: the grip on the frame's weapon point, turned about the anchor.
void HandSection(Sheet& sheet, CanvasGraphics& graphics) {
    AnimationSystem* animations = AnimationSystem::GetInstance();
    // Checked before the title is queued, so without the animation file the section disappears
    // whole and the rest of the sheet moves up.
    if (!animations->LoadAnimation("GunAnim.xml")) {
        return;
    }
    sheet.Title(
        "In the hand: the gunslinger standing, then turned to the right, each weapon in a quality "
        "of its own");
    AnimationPlayback playback;
    playback.SetAnimation("GunIdle");
    constexpr int kCell = 100, kHeight = 150;
    const int top = sheet.Band(2 * kHeight + 8);
    int x = kMargin;
    size_t index = 0;
    for (const WeaponArt& weapon : Weapons()) {
        // Stops instead of wrapping. Cells advance by 104, so fifteen fit, the last starting at
        // 1468; a sixteenth weapon would not be shown.
        if (x + kCell > kSheetWidth - kMargin) {
            break;
        }
        for (int turned = 0; turned < 2; ++turned) {
            Image cell = SandPanel(kCell, kHeight);
            graphics.SetTarget(&cell);
            const float rotation = turned == 0 ? 0.0f : 1.5707964f;
            // Standing gives (18, 90), turned gives (-12, 60). The frame is rendered 32 right and
            // 24 down from there, at (50, 114) and (20, 84), so the turned figure has more room to
            // its right for the weapon.
            const KRN::Point position(float(kCell) / 2.0f - 32.0f - float(turned) * 30.0f,
                                      float(kHeight) - 60.0f + float(turned) * -30.0f);
            animations->Render(playback, KRN::Point(position.x + 32.0f, position.y + 24.0f), rotation,
                               KRN::Colors::White, KRN::Size(1.0f, 1.0f));
            KRN::TextureHandle held = graphics.LoadTexture(
                (std::string("resources/graphics/weaponsHeld/") + weapon.heldFile).c_str(),
                KRN::Color(0, 0, 0, 0));
            const KRN::Point hand = animations->WeaponPoint(playback, position.x, position.y);
            const KRN::Point pivot = animations->AnchorPoint(playback, position.x, position.y);
            // Puts the grip, halfway across and 85 % down the picture, on the hand. A 12 × 47
            // weapon has its corner 6 left of the hand and 39.95 above it.
            const KRN::Point corner(hand.x - float(weapon.width) * 0.5f,
                                    hand.y - float(weapon.height) * 0.85f);
            // Skips grey at index 0 and cycles through the other five, so the sixth weapon is
            // Rusty again.
            const Rgba tint = Qualities[1 + index % 5].tint;
            // The origin is given relative to the picture's corner. Passing pivot - corner turns
            // the weapon about the body's anchor, as the frame turns, and not about its own grip.
            graphics.DrawTexture(held, corner, rotation, pivot - corner, KRN::Color(tint.r, tint.g, tint.b),
                                 KRN::Size(1.0f, 1.0f));
            graphics.UnloadTexture(held);
            // Detaches the cell before it goes out of scope at the end of this pass, so graphics
            // keeps no pointer to a dead image.
            graphics.SetTarget(nullptr);
            sheet.Place(cell, x, top + turned * (kHeight + 4));
        }
        x += kCell + 4;
        ++index;
    }
    animations->UnloadAll();
}

// Weapons on the ground: each pickup image as the game draws it, in every tint, then at 3x.
void LyingSection(Sheet& sheet) {
    sheet.Title(
        "Lying on the ground (the pickup image, its transparent square canvas outlined): grey, then "
        "the five qualities");
    const int cellHeight = 34 + 8;
    int x = kMargin;
    // A zero-height band only reads the cursor; flush sets the real top.
    int top = sheet.Band(0);
    int rowWidth = 0;
    std::vector<std::pair<const WeaponArt*, int>> row;
    // Emits the gathered row and resets the state for the next one. It waits until the row is
    // complete because the panel must go down first and its width is known only then.
    const auto flush = [&]() {
        const int height = int(std::size(Qualities)) * cellHeight + 24;
        top = sheet.Band(height + 8);
        sheet.Place(SandPanel(rowWidth, height), kMargin, top);
        for (const auto& [weapon, at] : row) {
            sheet.Text(weapon->name, at, top + 4, Ink);
            const Image pickup = PickupCanvas(*weapon);
            for (size_t q = 0; q < std::size(Qualities); ++q) {
                // The game draws the whole image, then its (0, 0)-(width, height) section.
                const Image tinted = Tinted(pickup, Qualities[q].tint);
                const int cellTop = top + 22 + int(q) * cellHeight;
                // Height and width are swapped on purpose: the weapon lies on its side, so its
                // held height runs across.
                sheet.Place(Section(tinted, 0, 0, weapon->height, weapon->width), at, cellTop);
            }
        }
        row.clear();
        rowWidth = 0;
        x = kMargin;
    };
    for (const WeaponArt& weapon : Weapons()) {
        // The wider of picture and name decides the cell, so long names don't run into their
        // neighbours. The 16 is split into 8 on either side.
        const int cell = std::max(weapon.height, sheet.TextWidth(weapon.name)) + 16;
        if (x + cell > kSheetWidth - kMargin) {
            flush();
        }
        row.push_back({&weapon, x + 8});
        x += cell;
        rowWidth += cell;
    }
    // The loop flushes only when a weapon doesn't fit, so the last row is still waiting here.
    flush();

    sheet.Title(
        "Lying, at 3x, with the whole pickup canvas (dark frame) and the touch rectangle (red corners)");
    x = kMargin;
    int bandHeight = 0;
    std::vector<std::pair<const WeaponArt*, int>> bigRow;
    const auto flushBig = [&]() {
        top = sheet.Band(bandHeight + 8);
        sheet.Place(SandPanel(x - kMargin, bandHeight), kMargin, top);
        for (const auto& [weapon, at] : bigRow) {
            const Image canvas = PickupCanvas(*weapon).Scaled(3);
            Image framed(canvas.Width() + 2, canvas.Height() + 2);
            framed.StrokeRect(0, 0, framed.Width(), framed.Height(), Rgba{Umber.r, Umber.g, Umber.b, 120});
            framed.Blit(canvas, 1, 1);
            // Swapped as above, and tripled with the canvas. The corner marks are 3 × 3, one
            // source pixel at this scale, and shifted by 1 for the frame line.
            const int w = weapon->height * 3, h = weapon->width * 3;
            for (const auto& [cx, cy] : {std::pair{0, 0}, {w - 3, 0}, {0, h - 3}, {w - 3, h - 3}}) {
                framed.FillRect(1 + cx, 1 + cy, 3, 3, Blood);
            }
            sheet.Place(framed, at, top + 4);
        }
        bigRow.clear();
        bandHeight = 0;
        x = kMargin;
    };
    for (const WeaponArt& weapon : Weapons()) {
        // Takes the pickup canvas to be a square with the weapon's height as its side, plus the
        // frame: 93 gives 281.
        const int size = weapon.height * 3 + 2;
        if (x + size + 12 > kSheetWidth - kMargin) {
            flushBig();
        }
        bigRow.push_back({&weapon, x + 6});
        x += size + 12;
        bandHeight = std::max(bandHeight, size + 8);
    }
    flushBig();
}

// The other item images: at their size, as drawn in the game, and at 3x.
void ItemsSection(Sheet& sheet) {
    sheet.Title(
        "Traps, health kit, projectiles, compass, HUD bars, arrows and the minimap tile: "
        "as the game draws them, and at 3x");
    int x = kMargin;
    int bandHeight = 0;
    struct Cell {
        Image shown;
        Image big;
        std::string caption;
        std::string note;
        int x;
    };
    std::vector<Cell> cells;
    // Same scheme as the weapon rows: one panel, then the queued cells with two lines of text
    // above their pictures. The band takes the height of the tallest cell gathered since the last
    // flush.
    const auto flush = [&]() {
        const int top = sheet.Band(bandHeight + 40);
        sheet.Place(SandPanel(x - kMargin, bandHeight + 34), kMargin, top);
        for (const Cell& cell : cells) {
            sheet.Text(cell.caption, cell.x, top + 4, Ink);
            sheet.Text(cell.note, cell.x, top + 18, Umber);
            sheet.Place(cell.shown, cell.x, top + 36);
            sheet.Place(cell.big, cell.x + cell.shown.Width() + 8, top + 36);
        }
        cells.clear();
        bandHeight = 0;
        x = kMargin;
    };
    for (const ItemImage& item : PaintItemImages()) {
        Image shown = item.image;
        Image big = item.image.Scaled(3);
        if (item.file == "radiationPoolImg.png") {
            shown = Tinted(item.image, {0, 255, 0, 255});
            big = shown.Scaled(3);
        } else if (item.file == "next.png" || item.file == "previous.png") {
            // Cuts out the window the save screen shows. This case has to come before the width
            // test, since these arrows are 128 wide and would be shrunk there.
            shown = Section(item.image, 20, 10, 80, 105);
            big = item.image;
        } else if (item.image.Width() >= 128) {
            // Big pictures the game shrinks: show them at their size and at the game's size.
            const int factor = item.file == "buzzsaw.png" ? 4 : 6;
            Image small(item.image.Width() / factor, item.image.Height() / factor);
            for (int yy = 0; yy < small.Height(); ++yy) {
                for (int xx = 0; xx < small.Width(); ++xx) {
                    // Takes the top-left pixel of each block without averaging. A 128-pixel side
                    // at factor 6 gives 21 samples, the last read at 120.
                    small.Set(xx, yy, item.image.Get(xx * factor, yy * factor));
                }
            }
            shown = small.Scaled(1);
            big = item.image;
        } else if (item.file == "bulletButton.png") {
            Image small(11, 6);
            for (int yy = 0; yy < 6; ++yy) {
                for (int xx = 0; xx < 11; ++xx) {
                    // Dividing by the two scales maps back to the source: column 10 reads source
                    // column 57, row 5 reads source row 20.
                    small.Set(xx, yy, item.image.Get(int(xx / 0.175f), int(yy / 0.25f)));
                }
            }
            shown = small;
            big = item.image;
        } else if (item.file == "spittle.png" || item.file.rfind("compass", 0) == 0) {
            shown = item.file == "spittle.png" ? item.image : item.image.Scaled(2);
            big = item.image.Scaled(3);
        }
        const int width = std::max({shown.Width() + 8 + big.Width(), sheet.TextWidth(item.file),
                                    sheet.TextWidth(item.note)}) +
                          20;
        if (x + width > kSheetWidth - kMargin) {
            flush();
        }
        cells.push_back({shown, big, item.file, item.note, x + 8});
        x += width;
        bandHeight = std::max(bandHeight, std::max(shown.Height(), big.Height()) + 8);
    }
    flush();
}

}  // namespace

Image PaintItemSheet() {
    auto* graphics = new CanvasGraphics();
    KRN::GraphicsManager::SetInstance(graphics);
    Sheet sheet;
    HeldSection(sheet);
    HandSection(sheet, *graphics);
    LyingSection(sheet);
    ItemsSection(sheet);
    // The raw pointer must not be used after this. Finish can still follow, because the sheet
    // holds its own images and draws with its own text painter.
    KRN::GraphicsManager::DeleteInstance();
    return sheet.Finish();
}
