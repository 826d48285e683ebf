/*
 * Paints two 800 x 600 help screens: one pairs actions with drawings of keys, mouse and controller
 * parts, the other shows a card per class. The drawing helpers take a left edge and return the
 * right one, so a row is built by feeding a result, plus a gap, into the next call. The class
 * cards take their text from the Pages table and their figure and name from ClassFigures, all
 * indexed by the same class number. Both screens keep their rows above ButtonBand and hand the
 * finished picture to ToPalette last.
 */
#include "InstructionsScreens.h"

#include <string>
#include <vector>

#include "ClassFigures.h"
#include "ScreenKit.h"

namespace {

using namespace Palette;

constexpr int ButtonBand = 545;  // the game's buttons and marker live below this row

// A key cap with its label, left edge at x; returns the right edge.
int Key(Image& image, const TextPainter& font, const std::string& label, int x, int y) {
    // Five pixels of padding on both sides of the label, but at least 22 wide, so single letters
    // match the arrow caps in a row.
    const int w = std::max(22, font.Width(label, TextStyle{}) + 10);
    // The layers go from back to front: ink for the shadow and rim, grey for the front edge, then
    // a shorter light face on top. The face ends three rows above the grey, which makes the cap
    // look raised.
    image.FillRect(x, y + 2, w, 22, Ink);
    image.FillRect(x + 1, y + 1, w - 2, 22, Ink);
    image.FillRect(x + 1, y, w - 2, 21, GreyLight);
    image.FillRect(x + 2, y + 1, w - 4, 17, Bleached);
    image.StrokeRect(x, y - 1, w, 23, Ink);
    TextStyle style;
    style.fill = Ink;
    font.Draw(image, label, x + w / 2, y + 3, style, Align::Centre);
    return x + w;
}

// A key cap showing an arrow.
int ArrowKey(Image& image, int x, int y, int dx, int dy) {
    const int right = x + 22;
    image.FillRect(x, y + 2, 22, 22, Ink);
    image.FillRect(x + 1, y, 20, 21, GreyLight);
    image.FillRect(x + 2, y + 1, 18, 17, Bleached);
    image.StrokeRect(x, y - 1, 22, 23, Ink);
    // The middle of the light face, which covers rows y + 1 to y + 17. The arrow is centred on it
    // and not on the whole cap.
    const float cx = float(x) + 11, cy = float(y) + 9.5f;
    // dx and dy are a unit step along one axis, with y growing downwards. For up (0, -1) the tip
    // lies 5 above the centre, and the two base corners lie 5 below it and 5 to either side.
    const float fx = float(dx) * 5, fy = float(dy) * 5;  // towards the tip
    const float sx = -fy, sy = fx;                       // sideways
    image.FillPolygon({{cx + fx, cy + fy}, {cx - fx + sx, cy - fy + sy}, {cx - fx - sx, cy - fy - sy}}, Ink);
    return right;
}

// A mouse with one button lit (0 none, 1 left, 2 right).
int Mouse(Image& image, int x, int y, int lit) {
    // Two overlapping rectangles, one narrower and one shorter, leave the corner pixels out and so
    // round the shape; the grey pair repeats this inside the ink.
    image.FillRect(x + 1, y - 2, 18, 28, Ink);
    image.FillRect(x, y, 20, 24, Ink);
    image.FillRect(x + 2, y, 16, 24, GreyLight);
    image.FillRect(x + 1, y + 2, 18, 20, GreyLight);
    image.FillRect(x + 2, y + 9, 16, 1, Ink);
    image.FillRect(x + 10, y - 1, 1, 10, Ink);
    // The lit areas stop short of the ink lines at x + 10 and y + 9, so the buttons stay divided.
    // Any value other than 1 or 2 leaves both grey.
    if (lit == 1) {
        image.FillRect(x + 2, y, 8, 9, Ember);
    } else if (lit == 2) {
        image.FillRect(x + 11, y, 7, 9, Ember);
    }
    return x + 20;
}

// A round face button of the controller.
int FaceButton(Image& image, const TextPainter& font, const std::string& letter, Rgba colour, int x, int y) {
    // The ink disc is 1.5 larger in radius than the coloured one, which leaves the outline. Stick
    // uses the same centre and size, so both line up in a row.
    image.FillCircle(float(x) + 11, float(y) + 10, 11.5f, Ink);
    image.FillCircle(float(x) + 11, float(y) + 10, 10, colour);
    font.Draw(image, letter, x + 11, y + 2, Shadowed(Bleached), Align::Centre);
    return x + 23;
}

// A shoulder, trigger or menu button of the controller.
int PillButton(Image& image, const TextPainter& font, const std::string& label, int x, int y) {
    // Seven pixels of padding on both sides of the label; with no minimum, the width follows the
    // text alone.
    const int w = font.Width(label, TextStyle{}) + 14;
    image.FillRect(x + 2, y - 1, w - 4, 24, Ink);
    image.FillRect(x, y + 1, w, 20, Ink);
    image.FillRect(x + 2, y + 1, w - 4, 20, Steel);
    image.FillRect(x + 1, y + 3, w - 2, 16, Steel);
    image.FillRect(x + 3, y + 1, w - 6, 1, Sky);
    font.Draw(image, label, x + w / 2, y + 3, Shadowed(Bleached), Align::Centre);
    return x + w;
}

// A thumbstick seen from above.
int Stick(Image& image, const TextPainter& font, const std::string& side, int x, int y) {
    image.FillCircle(float(x) + 11, float(y) + 10, 11.5f, Ink);
    image.FillCircle(float(x) + 11, float(y) + 10, 10, Slate);
    image.FillCircle(float(x) + 11, float(y) + 10, 6.5f, Steel);
    font.Draw(image, side, x + 11, y + 2, Shadowed(Bleached), Align::Centre);
    return x + 23;
}

// Two crossed bars: the steel ones sit one pixel inside the ink ones, so the whole cross gets an
// outline. No direction is marked, and the returned right edge is x + 23, as for the round
// buttons.
int DPad(Image& image, int x, int y) {
    image.FillRect(x + 7, y - 1, 9, 23, Ink);
    image.FillRect(x, y + 6, 23, 9, Ink);
    image.FillRect(x + 8, y, 7, 21, Steel);
    image.FillRect(x + 1, y + 7, 21, 7, Steel);
    image.FillRect(x + 10, y + 9, 3, 3, Slate);
    return x + 23;
}

}  // namespace

Image PaintControlsScreen() {
    ScreenFonts fonts;
    const TextPainter bold(fonts.bold), small(fonts.small), title(fonts.title), label(fonts.label);
    Image screen(800, 600);
    Panel(screen, 0, 0, 800, 600, Night);
    title.Draw(screen, "Controls", 400, 10, Outlined(Bleached), Align::Centre);
    label.Draw(screen, "Keyboard and mouse", 200, 62, Outlined(Sand));
    label.Draw(screen, "Controller", 540, 62, Outlined(Sand));
    Rule(screen, 24, 90, 752, Saddle);

    const TextStyle action = Shadowed(Bleached);
    const TextStyle note = Shadowed(Grey);
    int y = 102;
    // Ten rows of 42 from 102 end at 522, which clears the rule at 539. An eleventh would run into
    // the button band.
    const int step = 42;
    // Starts a row at the current y, so it has to be called before y moves on. The row number
    // comes from y itself: 144 gives 1, which is odd, so a dotted line is drawn at 178. This puts
    // a line under every second row and relies on y moving by exactly one step.
    auto row = [&](const std::string& name) {
        bold.Draw(screen, name, 30, y + 4, action);
        if ((y - 102) / step % 2 == 1) {
            for (int x = 20; x < 780; x += 2) {
                screen.Set(x, y + step - 8, Umber);
            }
        }
    };
    // Returns where the next item may start: the end of the words, from the width that Draw
    // returns, plus a gap of 6.
    auto text = [&](const std::string& words, int x) {
        return x + small.Draw(screen, words, x, y + 5, note) + 6;
    };

    row("Move");
    // Keyboard and mouse items start at 200 and controller items at 540, under their headings. x
    // is reused for both halves, so it is set anew before the controller part.
    int x = 200;
    for (const char* k : {"W", "A", "S", "D"}) {
        x = Key(screen, bold, k, x, y) + 3;
    }
    x = text("or", x + 4);
    // Up, left, down, right: the same order as W, A, S, D before them.
    x = ArrowKey(screen, x, y, 0, -1) + 3;
    x = ArrowKey(screen, x, y, -1, 0) + 3;
    x = ArrowKey(screen, x, y, 0, 1) + 3;
    ArrowKey(screen, x, y, 1, 0);
    x = Stick(screen, bold, "L", 540, y) + 6;
    x = text("left stick  or", x);
    DPad(screen, x, y);
    y += step;

    row("Aim");
    x = Mouse(screen, 200, y, 0) + 8;
    text("point with the mouse", x);
    x = Stick(screen, bold, "R", 540, y) + 6;
    text("right stick moves the pointer", x);
    y += step;

    row("Shoot (hold)");
    x = Mouse(screen, 200, y, 1) + 8;
    text("left button", x);
    x = PillButton(screen, bold, "RT", 540, y) + 6;
    text("right trigger", x);
    y += step;

    row("Class skill");
    x = Mouse(screen, 200, y, 2) + 8;
    text("right button", x);
    x = PillButton(screen, bold, "LB", 540, y) + 6;
    text("left shoulder", x);
    y += step;

    row("Party skills");
    x = 200;
    for (const char* k : {"1", "2", "3"}) {
        x = Key(screen, bold, k, x, y) + 3;
    }
    text("first, second, third member", x + 4);
    // The button order carries the meaning: A, Y and X stand for the first, second and third
    // member, as the words after them say.
    x = FaceButton(screen, bold, "A", Sage, 540, y) + 3;
    x = FaceButton(screen, bold, "Y", Ember, x, y) + 3;
    x = FaceButton(screen, bold, "X", Steel, x, y) + 6;
    text("1st, 2nd, 3rd", x);
    y += step;

    row("Push back");
    x = Key(screen, bold, "F", 200, y) + 8;
    text("knock enemies away (5 s to recover)", x);
    x = PillButton(screen, bold, "RB", 540, y) + 6;
    text("right shoulder", x);
    y += step;

    row("Interact");
    x = Key(screen, bold, "E", 200, y) + 8;
    text("swap weapons, recruit, save", x);
    x = FaceButton(screen, bold, "A", Sage, 540, y) + 6;
    text("swap, recruit, save", x);
    y += step;

    row("Pause menu");
    x = Key(screen, bold, "Esc", 200, y) + 8;
    text("stats, options, instructions", x);
    x = PillButton(screen, bold, "Start", 540, y) + 6;
    y += step;

    row("Full screen");
    x = Key(screen, bold, "Alt", 200, y) + 4;
    x = text("+", x);
    // text has already added 6, so taking 2 back leaves 4 on this side of the plus sign, the same
    // as after Alt.
    Key(screen, bold, "Enter", x - 2, y);
    text("also in Options", 540);
    y += step;

    row("Menus");
    x = ArrowKey(screen, 200, y, 0, -1) + 3;
    x = ArrowKey(screen, x, y, 0, 1) + 4;
    x = Key(screen, bold, "Enter", x, y) + 4;
    x = Key(screen, bold, "Esc", x, y) + 6;
    text("or the mouse", x);
    x = DPad(screen, 540, y) + 4;
    x = FaceButton(screen, bold, "A", Sage, x, y) + 3;
    x = FaceButton(screen, bold, "B", Blood, x, y) + 6;
    text("confirm, back", x);
    y += step;

    Rule(screen, 24, ButtonBand - 6, 752, Saddle);
    ToPalette(screen);
    return screen;
}

namespace {

// One passive line on a class card: the level goes into the badge, and the effect follows the name
// on the same line.
struct Passive {
    int level;
    const char* name;
    const char* effect;
};

// The text of one card. tier2 and tier3 are printed with the fixed levels 11 and 21, which are
// written in PaintClassesScreen and not kept here; cooldown is in seconds.
struct ClassPage {
    const char* skill;
    const char* description;
    const char* tier2;
    const char* tier3;
    int cooldown;
    const char* weapon;
    // The card loop visits all five slots. An entry with fewer would leave level 0 and null
    // strings in the rest, so fill every slot.
    Passive passives[5];
};

// The entries must follow the order of PlayableClass, because the index also picks the figure,
// name and accent colour. Swapping two of them would put one class's skills beside another's
// picture.
const ClassPage Pages[PlayableClassCount] = {
    {"Bulletstorm",
     "Spins, firing in all directions at once.",
     "Bullet Hurricane",
     "Bullet Catastrophe",
     18,
     ".357 Magnum",
     {{1, "Quick Draw", "Rapid fire after 3 s without a shot."},
      {6, "Critical Chance", "Shots may do double damage."},
      {15, "Favorite Gun", "Pistols hit harder and faster."},
      {18, "Reload", "Quick Draw right after the skill."},
      {24, "Trick Shot", "Bullets may ricochet to foes."}}},
    {"Laser",
     "Channels a beam that damages and slows.",
     "RAD Laser",
     "Mutation Disintegration Ray",
     22,
     "Dragunov",
     {{1, "Critical Hit", "Shots may do double damage."},
      {6, "Piercing Critical", "Critical shots cause bleeding."},
      {15, "Best Gun", "Rifles hit harder."},
      {18, "Crippling Critical", "Critical shots briefly stun."},
      {24, "Blood'splosion", "Kills burst, slowing foes near."}}},
    {"Chainsaw Slash",
     "A chainsaw swing that throws 3 buzzsaws.",
     "Chainsaw Dismemberment",
     "Chainsaw of Bloody Dismemberment",
     8,
     "Knife",
     {{1, "Stubborn", "Takes less damage."},
      {6, "Adrenaline High", "Regenerates while hurt."},
      {15, "Weapon Arm", "More melee damage."},
      {18, "Chainsaw Arm", "Push back causes bleeding."},
      {24, "Savage Excitement", "Every kill heals a little."}}},
    {"Emergency",
     "An ambulance runs down foes at the pointer.",
     "Medical Driveby",
     "Phoenix Down",
     30,
     "Intervention",
     {{1, "Transfusion Shot", "Shots may apply Transfusion."},
      {6, "Drugs", "Regenerates health."},
      {15, "The Good Drugs", "Health kits heal more."},
      {18, "Medical Treatment", "Push back cures ailments."},
      {24, "Blood Transfusion", "Kills heal nearby allies."}}},
    {"Nuke Launcher",
     "A mini nuke that stuns and irradiates.",
     "Friendly Mutation Launcher",
     "Implosion Explosion Launcher",
     26,
     "Sawed Off Shotgun",
     {{1, "Energy Shield", "Blocks damage; refills after 10 s."},
      {6, "Radiation Pulse", "Push back irradiates."},
      {15, "Spray'n Pray", "Shotguns hit harder."},
      {18, "Chain Lightning", "Kills strike 3 nearby foes."},
      {24, "Static Storm", "The chain stuns and irradiates."}}},
};

// Greedy word wrap to a pixel width.
std::vector<std::string> Wrap(const TextPainter& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    // Moves the finished word onto the current line, or closes that line and starts a new one with
    // the word if the joined text would be too wide. With a limit of 300, a line that would grow
    // to 310 is stored without the word.
    auto flush = [&]() {
        // Happens for doubled, leading or trailing spaces, which therefore add nothing to the
        // result.
        if (word.empty()) {
            return;
        }
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The check for an empty line keeps a single word wider than the limit from storing a
        // blank line first; such a word is kept whole and overhangs.
        if (!line.empty() && font.Width(candidate, TextStyle{}) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flush();
        } else {
            word += c;
        }
    }
    // The last word usually has no space after it, so it is still pending here, and the line it
    // joins has to be stored as well. Empty text gives no lines at all.
    flush();
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

Image PaintClassesScreen() {
    ScreenFonts fonts;
    const TextPainter bold(fonts.bold), small(fonts.small), title(fonts.title), label(fonts.label);
    Image screen(800, 600);
    Panel(screen, 0, 0, 800, 600, Night);
    title.Draw(screen, "Character Classes", 400, 6, Outlined(Bleached), Align::Centre);
    // In class order, one colour per class; a new class needs an entry here too, as the loop
    // indexes this by class number.
    const Rgba accents[] = {Saddle, Sage, Rust, Blood, Steel};
    // Five rows of 97 from 50 end at 535, above the button band at 545. The cards are 94 tall,
    // which leaves a gap of 3 between them.
    constexpr int Top = 50, RowHeight = 97, Left = 14, Right = 786;
    for (int i = 0; i < PlayableClassCount; ++i) {
        const ClassPage& page = Pages[i];
        const int top = Top + i * RowHeight;
        screen.FillRect(Left, top, Right - Left, RowHeight - 3, Ink);
        screen.FillRect(Left + 1, top + 1, Right - Left - 2, RowHeight - 5, Night);
        screen.FillRect(Left + 1, top + 1, 3, RowHeight - 5, accents[i]);
        // The figure, head to knees, on a strip of dusk.
        const int cardLeft = Left + 6, cardTop = top + 1, cardHeight = RowHeight - 5;
        // The strip is 84 wide for an 80 wide figure with 2 free on both sides. Sky, ground and
        // horizon come first, since the figure is laid over them.
        screen.FillRect(cardLeft, cardTop, 84, cardHeight, Slate);
        screen.FillRect(cardLeft, cardTop + cardHeight - 22, 84, 22, DuneShadow);
        screen.FillRect(cardLeft, cardTop + cardHeight - 22, 84, 1, Sand);
        const Image figure = PaintClassFigure(PlayableClass(i)).Scaled(2);
        // The doubled figure is 104 tall and the card 92, so the lowest 12 rows, 6 rows of the
        // original figure, are cut off at the card's edge.
        screen.BlitRegion(figure, 0, 0, figure.Width(), cardHeight, cardLeft + 2, cardTop);
        screen.FillRect(cardLeft + 84, cardTop, 1, cardHeight, Ink);

        // Name, skill and kit.
        const int a = cardLeft + 94;
        int y = top + 5;
        label.Draw(screen, ClassName(PlayableClass(i)), a, y, Outlined(Bleached));
        y += 24;
        bold.Draw(screen, std::string("Skill: ") + page.skill, a, y, Shadowed(Ember));
        y += 16;
        // Starting at 114, a width of 300 ends at 414, just before the divider at 418. With one
        // line the tiers start at top + 58 and top + 71; a second line would push the last one to
        // top + 84, close to the card's end at 94.
        for (const std::string& line : Wrap(small, page.description, 300)) {
            small.Draw(screen, line, a, y, Shadowed(GreyLight));
            y += 13;
        }
        small.Draw(screen, std::string("Lv 11: ") + page.tier2, a, y, Shadowed(Clay));
        small.Draw(screen, std::string("Lv 21: ") + page.tier3, a, y + 13, Shadowed(Clay));

        // Passives by level, then the kit.
        const int b = 430;
        y = top + 6;
        for (const Passive& passive : page.passives) {
            const std::string badge = "Lv " + std::to_string(passive.level);
            small.Draw(screen, badge, b, y + 1, Shadowed(Sand));
            // The badge has a fixed 38 pixels so that the names line up, while the effect starts 6
            // after the name, using the width that Draw returns.
            const int nameWidth = bold.Draw(screen, passive.name, b + 38, y, Shadowed(Bleached));
            small.Draw(screen, passive.effect, b + 44 + nameWidth, y + 1, Shadowed(GreyLight));
            y += 14;
        }
        // Five passives of 14 rows leave y at top + 76, so this line starts at top + 78 and still
        // fits the card; a sixth passive would push it down to top + 92.
        small.Draw(screen,
                   "Skill cooldown " + std::to_string(page.cooldown) + " s, starts with " + page.weapon, b,
                   y + 2, Shadowed(Grey));
        screen.FillRect(b - 12, top + 6, 1, RowHeight - 16, Umber);
    }
    ToPalette(screen);
    return screen;
}
