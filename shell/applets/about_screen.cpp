// The presentation in the 256-colour mode: the maker's name in big lettering, the map from
// the built-in numbers, a smoothing pass over the whole screen, the pin and its texts, and
// the melt of random blocks sliding one pixel down.
#include "shell/applets/about_screen.h"

#include <cmath>
#include <cstdint>

#include "platform/pc.h"
#include "shell/applets/about_map.h"
#include "shell/desktop/screen_mode.h"
#include "toolkit/big_text.h"
#include "toolkit/bitmap_text.h"

namespace applets {

namespace {

constexpr int drawingColour = 31;
constexpr int textColour = 63;
constexpr long pauseCount = 2560001;
constexpr int meltBlocks = 4000;
constexpr int meltBlockPx = 49;

void drawOutlines(pc::DataList& map)
{
    int x = 0;
    for (;;) {
        const int x1 = pc::readData(map);
        const int y1 = pc::readData(map);
        const int x2 = pc::readData(map);
        const int y2 = pc::readData(map);
        pc::drawLine(x1, y1, x2, y2, drawingColour);
        for (;;) {
            x = pc::readData(map);
            const int y = pc::readData(map);
            if (x == -1 || x == -2) {
                break;
            }
            pc::drawLineFromPen(x, y, drawingColour);
        }
        if (x == -2) {
            return;
        }
    }
}

void fillAreas(pc::DataList& map)
{
    for (;;) {
        const int x = pc::readData(map);
        const int y = pc::readData(map);
        if (x == -3) {
            return;
        }
        pc::floodFill(x, y, drawingColour, drawingColour);
    }
}

// The end pair is plotted as well; it lies off the screen and leaves no mark.
void setPoints(pc::DataList& map, int colour, int endMark)
{
    int x = 0;
    do {
        x = pc::readData(map);
        const int y = pc::readData(map);
        pc::setPixel(x, y, colour);
    } while (x != endMark);
}

void drawMap()
{
    pc::DataList map{aboutMapValues};
    drawOutlines(map);
    fillAreas(map);
    setPoints(map, drawingColour, -4);
    setPoints(map, 0, -5);
}

void drawPinAndTexts()
{
    pc::drawLine(200, 150, 120, 170, textColour);
    pc::drawCircle(120, 170, 5, textColour);
    pc::drawCircle(120, 170, 8, textColour);
    toolkit::drawBitmapText(100, 140, "Tolvex viene de aca!!!", textColour);
    pc::drawLine(100, 150, 273, 150, textColour);
    pc::drawLine(100, 152, 273, 152, textColour);
    toolkit::drawBitmapText(1, 190, "Velmora: Argentina ..\\>", textColour);
}

// Random numbers are single precision; nearbyint rounds halves to even.
int randomCoordinate(float range)
{
    return static_cast<int>(std::nearbyint(pc::randomUnit() * range));
}

} // namespace

// In place, so the column to the left and the pixel above are already smoothed. Off the
// screen a pixel reads -1.
void smoothAboutScreen()
{
    for (int x = 0; x <= 320; ++x) {
        for (int y = 0; y <= 200; ++y) {
            std::int16_t sum = 0;
            for (int i = -1; i <= 1; ++i) {
                for (int j = -1; j <= 1; ++j) {
                    sum = static_cast<std::int16_t>(sum + pc::readPixel(x + i, y + j));
                }
            }
            int colour = sum / 9;
            if (colour <= 15) {
                colour = 1;
            }
            pc::setPixel(x, y, colour);
        }
    }
}

void meltAboutScreen()
{
    pc::Block buffer;
    for (int n = 0; n < meltBlocks; ++n) {
        const int x = randomCoordinate(271.0f);
        const int y = randomCoordinate(150.0f);
        buffer = pc::getBlock(x, y, x + meltBlockPx - 1, y + meltBlockPx - 1);
        pc::putBlock(x, y + 1, buffer);
    }
}

void showAboutScreen(int skipFlag)
{
    if (skipFlag == 1) {
        return;
    }
    drawAboutPicture();
    pc::pauseSteps(pauseCount);
    meltAboutScreen();
}

void drawAboutPicture()
{
    shell::setScreenMode(13);
    pc::clearScreen();
    pc::setTextColour(drawingColour);
    pc::floodFill(1, 1, 1, 1);
    shell::setAboutPalette();
    toolkit::drawBigText("Vor Software", 1, 1, 3, 2, 3, 128);
    pc::pauseSteps(pauseCount);
    drawMap();
    toolkit::drawBigText("Vor Software", 1, 1, 3, 2, 3, 63);
    smoothAboutScreen();
    drawPinAndTexts();
}

} // namespace applets
