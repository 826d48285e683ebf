#include "ClassFigures.h"

namespace {

using namespace Palette;

constexpr int Width = 40;
constexpr int Height = 52;

void R(Image& image, int x, int y, int w, int h, Rgba colour) {
    image.FillRect(x, y, w, h, colour);
}
void Poly(Image& image, std::vector<std::pair<float, float>> points, Rgba colour) {
    image.FillPolygon(points, colour);
}

// Legs and boots shared by most figures: trousers from `top`, boots at the bottom.
void Legs(Image& f, int top, Rgba trousers, Rgba shade, Rgba boots) {
    R(f, 14, top, 5, 48 - top, trousers);
    R(f, 21, top, 5, 48 - top, trousers);
    R(f, 18, top, 1, 48 - top, shade);
    R(f, 25, top, 1, 48 - top, shade);
    R(f, 13, 48, 6, 3, boots);
    R(f, 21, 48, 6, 3, boots);
}

void Face(Image& f, int x, int y, int w, int h) {
    R(f, x, y, w, h, Skin);
    R(f, x, y, 1, h, SkinLight);
    R(f, x + w - 1, y, 1, h, SkinDark);
    f.Set(x + 2, y + 2, Ink);
    f.Set(x + w - 3, y + 2, Ink);
}

Image Gunslinger() {
    Image f(Width, Height);
    Legs(f, 40, Umber, Night, Timber);
    // The duster: long, open at the front, flaring towards the knees.
    Poly(f, {{12, 16}, {28, 16}, {32, 44}, {23, 44}, {20, 30}, {17, 44}, {8, 44}}, Sky);
    Poly(f, {{25, 16}, {28, 16}, {32, 44}, {27, 44}}, Steel);
    Poly(f, {{12, 16}, {14, 16}, {11, 44}, {8, 44}}, Haze);
    // Shirt and vest in the opening, the gun belt across.
    R(f, 17, 17, 6, 14, Umber);
    R(f, 19, 17, 2, 8, Bleached);
    R(f, 15, 30, 11, 2, RustDark);
    R(f, 19, 30, 2, 2, Ember);
    // Sleeves and hands; the right hand holds the revolver.
    R(f, 9, 17, 4, 14, Sky);
    R(f, 9, 17, 1, 14, Haze);
    R(f, 27, 17, 4, 14, Steel);
    R(f, 9, 31, 3, 3, Skin);
    R(f, 28, 31, 3, 3, Skin);
    R(f, 29, 33, 6, 2, Steel);
    R(f, 34, 32, 1, 2, Slate);
    R(f, 28, 34, 2, 3, Timber);
    // Neck with a bandana, the face under the brim.
    Poly(f, {{16, 14}, {24, 14}, {20, 19}}, Blood);
    Face(f, 16, 8, 8, 7);
    R(f, 17, 13, 6, 1, Umber);  // moustache
    R(f, 16, 8, 8, 1, SkinDark);
    // The hat: wide brim, pinched crown, a band.
    R(f, 9, 7, 22, 2, GreyDark);
    R(f, 9, 7, 22, 1, Grey);
    R(f, 14, 2, 12, 5, Grey);
    R(f, 14, 2, 2, 5, GreyLight);
    R(f, 24, 2, 2, 5, GreyDark);
    R(f, 18, 1, 4, 1, Grey);
    R(f, 19, 2, 2, 1, GreyDark);
    R(f, 14, 5, 12, 1, BloodDark);
    return f;
}

Image Sniper() {
    Image f(Width, Height);
    Legs(f, 44, SageDark, Ink, Umber);
    // Long coat down to the boots.
    Poly(f, {{12, 16}, {28, 16}, {30, 48}, {10, 48}}, Grey);
    Poly(f, {{25, 16}, {28, 16}, {30, 48}, {26, 48}}, GreyDark);
    Poly(f, {{12, 16}, {14, 16}, {12, 48}, {10, 48}}, GreyLight);
    R(f, 19, 18, 1, 30, GreyDark);
    R(f, 12, 31, 16, 2, Umber);
    R(f, 19, 31, 2, 2, Saddle);
    // A strap across the chest with pouches.
    for (int i = 0; i < 14; ++i) {
        f.Set(13 + i, 17 + i, Timber);
        f.Set(14 + i, 17 + i, Timber);
    }
    R(f, 15, 24, 3, 3, Timber);
    // Arms: the right hand grips the rifle.
    R(f, 9, 17, 4, 15, Grey);
    R(f, 9, 17, 1, 15, GreyLight);
    R(f, 27, 17, 4, 13, GreyDark);
    R(f, 9, 32, 3, 3, Skin);
    R(f, 29, 29, 3, 3, Skin);
    // The scoped rifle, held upright at the side.
    R(f, 33, 1, 1, 36, Slate);
    R(f, 32, 14, 2, 22, Steel);
    R(f, 31, 34, 3, 12, Timber);
    R(f, 31, 34, 1, 12, Saddle);
    R(f, 30, 17, 5, 6, Ink);
    R(f, 31, 18, 3, 4, Steel);
    f.Set(31, 18, Haze);
    R(f, 32, 23, 1, 2, Slate);
    // Hood and scarf; goggles pushed up on the brow.
    R(f, 13, 3, 14, 13, SageDark);
    R(f, 14, 2, 12, 2, Sage);
    R(f, 13, 4, 2, 11, Sage);
    Face(f, 16, 7, 8, 7);
    R(f, 16, 11, 8, 4, Sage);
    R(f, 16, 11, 8, 1, Scrub);
    R(f, 15, 5, 10, 2, Slate);
    R(f, 16, 5, 3, 2, Sky);
    R(f, 21, 5, 3, 2, Sky);
    f.Set(16, 5, Haze);
    f.Set(21, 5, Haze);
    return f;
}

Image Brawler() {
    Image f(Width, Height);
    Legs(f, 38, Timber, Umber, Ink);
    R(f, 13, 37, 14, 3, Umber);  // belt
    R(f, 18, 37, 4, 3, Saddle);
    // Broad bare shoulders and arms, fists wrapped in bandages.
    Poly(f, {{5, 18}, {10, 15}, {30, 15}, {35, 18}, {35, 22}, {5, 22}}, Skin);
    R(f, 4, 19, 7, 13, Skin);
    R(f, 29, 19, 7, 13, Skin);
    R(f, 4, 19, 2, 13, SkinLight);
    R(f, 34, 19, 2, 13, SkinDark);
    R(f, 8, 25, 2, 2, SkinDark);  // the crease of the elbows
    R(f, 30, 25, 2, 2, SkinDark);
    R(f, 3, 32, 8, 6, GreyLight);
    R(f, 29, 32, 8, 6, Grey);
    R(f, 3, 32, 8, 2, White);
    R(f, 29, 32, 8, 2, GreyLight);
    // A blood-red tank top over a wide chest.
    Poly(f, {{12, 16}, {15, 16}, {20, 20}, {25, 16}, {28, 16}, {28, 38}, {12, 38}}, Blood);
    R(f, 25, 18, 3, 20, BloodDark);
    R(f, 12, 18, 1, 20, Clay);
    R(f, 15, 27, 10, 1, BloodDark);
    // Thick neck, square head, a short crest of hair, a scar.
    R(f, 16, 13, 8, 4, SkinDark);
    Face(f, 14, 4, 12, 10);
    R(f, 16, 11, 8, 1, SkinDark);
    R(f, 15, 12, 10, 2, SkinDark);
    R(f, 17, 2, 6, 3, RustDark);
    R(f, 18, 1, 4, 1, RustDark);
    f.Set(23, 5, Blood);
    f.Set(24, 6, Blood);
    f.Set(16, 6, Ink);  // heavy brows
    f.Set(23, 6, Ink);
    return f;
}

Image Medic() {
    Image f(Width, Height);
    Legs(f, 42, Steel, Slate, Umber);
    // A long white coat, buttoned.
    Poly(f, {{12, 16}, {28, 16}, {30, 43}, {10, 43}}, Bleached);
    Poly(f, {{25, 16}, {28, 16}, {30, 43}, {26, 43}}, Sand);
    R(f, 20, 18, 1, 25, Dune);
    for (int y = 20; y < 40; y += 5) {
        f.Set(21, y, GreyDark);
    }
    // The red cross on the breast.
    R(f, 14, 20, 5, 1, Blood);
    R(f, 16, 18, 1, 5, Blood);
    // The satchel strap and the bag on the hip, with its own cross.
    f.Line(13, 17, 25, 29, Saddle);
    f.Line(14, 17, 26, 29, Timber);
    R(f, 23, 29, 10, 9, Saddle);
    R(f, 23, 29, 10, 2, Timber);
    R(f, 23, 31, 1, 7, Dune);
    R(f, 26, 32, 4, 4, Bleached);
    R(f, 27, 32, 2, 4, Blood);
    R(f, 26, 33, 4, 2, Blood);
    // Sleeves with a red armband, gloved hands.
    R(f, 9, 17, 4, 15, Bleached);
    R(f, 27, 17, 4, 12, Sand);
    R(f, 9, 21, 4, 2, Blood);
    R(f, 9, 32, 3, 3, GreyLight);
    R(f, 28, 29, 3, 2, GreyLight);
    // Face, dark hair, a white cap with a cross.
    Face(f, 16, 7, 8, 8);
    R(f, 15, 6, 10, 3, Umber);
    R(f, 15, 6, 1, 7, Umber);
    R(f, 24, 6, 1, 7, Umber);
    R(f, 15, 2, 10, 4, Bleached);
    R(f, 23, 2, 2, 4, Sand);
    R(f, 19, 2, 2, 4, Blood);
    R(f, 18, 3, 4, 2, Blood);
    R(f, 17, 13, 6, 1, SkinDark);
    return f;
}

Image Cyborg() {
    Image f(Width, Height);
    Legs(f, 40, Slate, Ink, Steel);
    R(f, 14, 43, 5, 1, Steel);  // knee plates
    R(f, 21, 43, 5, 1, Steel);
    // Armoured torso of riveted chrome plates.
    Poly(f, {{9, 17}, {31, 17}, {29, 40}, {11, 40}}, Steel);
    R(f, 25, 18, 5, 22, Slate);
    R(f, 10, 18, 2, 20, Sky);
    R(f, 13, 20, 6, 6, Sky);
    R(f, 21, 20, 6, 6, Steel);
    R(f, 13, 20, 6, 1, Haze);
    R(f, 21, 20, 6, 1, Sky);
    R(f, 13, 29, 14, 1, Slate);
    R(f, 13, 33, 14, 1, Slate);
    for (int x : {12, 17, 22, 27}) {
        f.Set(x, 36, Haze);
    }
    // A power cell in the chest.
    R(f, 18, 27, 4, 2, RadDark);
    R(f, 19, 27, 2, 2, Rad);
    // The mechanical right arm (segmented), a flesh left arm with a bracer.
    R(f, 5, 17, 5, 15, Skin);
    R(f, 5, 17, 1, 15, SkinLight);
    R(f, 5, 27, 5, 3, Steel);
    R(f, 5, 32, 4, 3, Skin);
    R(f, 30, 17, 6, 5, Steel);
    R(f, 30, 17, 6, 1, Haze);
    R(f, 31, 23, 5, 5, Slate);
    R(f, 31, 23, 1, 5, Sky);
    R(f, 31, 29, 5, 4, Steel);
    R(f, 30, 33, 7, 3, Slate);
    R(f, 30, 33, 7, 1, Sky);
    // Head: half chrome, half face, the glowing eye on the metal side.
    R(f, 18, 13, 5, 4, Slate);
    Face(f, 14, 4, 12, 10);
    R(f, 20, 3, 7, 11, Steel);
    R(f, 20, 3, 1, 11, Haze);
    R(f, 21, 3, 6, 1, Sky);
    R(f, 22, 7, 4, 2, Ink);
    R(f, 23, 7, 2, 2, RadGlow);
    f.Set(22, 7, Rad);
    f.Set(22, 10, Haze);
    f.Set(25, 11, Haze);
    R(f, 14, 3, 6, 2, Night);  // cropped hair on the flesh side
    return f;
}

}  // namespace

const char* ClassName(PlayableClass playable) {
    static const char* const names[] = {"Gunslinger", "Sniper", "Brawler", "Medic", "Cyborg"};
    return names[int(playable)];
}

Image PaintClassFigure(PlayableClass playable) {
    Image figure;
    switch (playable) {
        case PlayableClass::Gunslinger:
            figure = Gunslinger();
            break;
        case PlayableClass::Sniper:
            figure = Sniper();
            break;
        case PlayableClass::Brawler:
            figure = Brawler();
            break;
        case PlayableClass::Medic:
            figure = Medic();
            break;
        case PlayableClass::Cyborg:
            figure = Cyborg();
            break;
    }
    figure.Outline(Ink);
    return figure;
}
