/*
 * Gathers the pictures other than weapons into one list, pairing each freshly painted image with
 * the file name that main saves it under and a note on how it is drawn.
 */
#include "Pickups.h"

// Nothing is kept between calls: each call runs all the painters again and returns a list the
// caller owns, so a loop over the result should call this once.
std::vector<ItemImage> PaintItemImages() {
    return {
        {"compassBG.png", PaintCompassDial(), "at 2x; the needle turns on its centre"},
        {"compassArrow.png", PaintCompassNeedle(), "at 2x, turned about (3, 13)"},
        {"next.png", PaintPageArrow(true), "only (20, 10)-(100, 115) is shown"},
        {"previous.png", PaintPageArrow(false), "only (20, 10)-(100, 115) is shown"},
        {"upArrow.png", PaintBetterArrow(), "at 0.17: a better weapon"},
        {"downArrow.png", PaintWorseArrow(), "at 0.17: a worse weapon"},
        {"healthTexture.png", PaintHealthBar(), "left part, at 0.65 or 0.78 wide"},
        {"experienceTexture.png", PaintExperienceBar(), "left part, at 0.65 or 0.78 wide"},
        {"passibleTileMinimap.png", PaintMinimapTile(), "one per walkable tile, faded"},
        {"bearTrapImage.png", PaintBearTrap(), "untinted"},
        {"radiationPoolImg.png", PaintRadiationPool(), "tinted green"},
        {"pitfallImg.png", PaintPitfall(), "untinted"},
        {"Medkit.png", PaintMedkit(), "untinted"},
        {"bulletButton.png", PaintBullet(), "at 0.175 x 0.25, turned a quarter"},
        {"buzzsaw.png", PaintBuzzsaw(), "at 0.25"},
        {"spittle.png", PaintSpittle(), "at 0.5, turned half round"},
    };
}
