// Draws the two programs' icons with their own routines and palettes and writes them as PNG:
// TX30's desktop in miniature (a bevel window with its exit icon and two buttons, in the
// default scheme) and DRAWLET3's canvas (enlarged cells, the grid frame and a palette strip).
// Each is also written as a C++ table of its pixels that, linked into the program, becomes
// its window's icon (platform/backend/program_icon.h).
// Usage: make_icons DIRECTORY writes tx30.png, tx30_icon.cpp, drawlet3.png and
// drawlet3_icon.cpp there, 64 pixels square; make_icons DIRECTORY SIZE (a multiple of 64)
// writes tx30-SIZE.png and drawlet3-SIZE.png, each pixel a square block (the web page's
// manifest wants larger icons than the desktop entries).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "platform/backend/frames/image.h"
#include "platform/backend/frames/render.h"
#include "platform/base/failure.h"
#include "platform/devices/mouse.h"
#include "platform/machine.h"
#include "platform/screen/screen.h"
#include "shell/desktop/config.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/frames.h"

namespace {

constexpr int iconPx = 64;

// The top-left corner of the screen, iconPx square, as a picture of its own with each pixel
// `scale` pixels square.
pc::Screen screenCorner(int scale)
{
    const pc::Screen& shown = pc::screen();
    pc::Screen corner = shown;
    corner.pixels.clear();
    for (int y = 0; y < iconPx * scale; ++y)
        for (int x = 0; x < iconPx * scale; ++x)
            corner.pixels.push_back(shown.pixels[y / scale * shown.widthPx + x / scale]);
    corner.widthPx = iconPx * scale;
    corner.heightPx = iconPx * scale;
    return corner;
}

// The corner's pixels, opaque, as a source that registers them as the program's icon.
void writeIconTable(const std::string& path, const pc::Screen& corner)
{
    const pc::Frame frame = pc::renderFrame(corner, pc::MouseState{}, true);
    std::ofstream out(path);
    out << "// Made by make_icons: the program's icon, " << iconPx << "x" << iconPx
        << " pixels 0xAARRGGBB.\n"
           "#include <cstdint>\n\n#include \"platform/backend/program_icon.h\"\n\n"
           "namespace {\n\nconstexpr std::uint32_t iconPixels[] = {";
    for (std::size_t i = 0; i < frame.rgb.size(); ++i) {
        char pixel[16];
        std::snprintf(pixel, sizeof pixel, "0x%08x,", 0xFF000000u | frame.rgb[i]);
        out << (i % 8 == 0 ? "\n    " : " ") << pixel;
    }
    out << "\n};\n\n[[maybe_unused]] const bool registered = (pc::setProgramIcon({" << iconPx
        << ", iconPixels}), true);\n\n} // namespace\n";
    if (!out)
        throw pc::Failure("Cannot write", path);
}

// At its own size the icon is also the program's window icon; larger, only a picture.
void writeIcon(const std::string& directory, const std::string& name, const char* sizeArgument,
               int scale)
{
    const pc::Screen corner = screenCorner(scale);
    if (sizeArgument != nullptr) {
        pc::writeShot(directory + "/" + name + "-" + sizeArgument + ".png", corner,
                      pc::MouseState{});
        return;
    }
    pc::writeShot(directory + "/" + name + ".png", corner, pc::MouseState{});
    writeIconTable(directory + "/" + name + "_icon.cpp", corner);
}

void drawShellIcon()
{
    pc::setMode(12);
    shell::shellConfig = {1, 0, "default", 0, 15}; // the defaults TX30.CFG starts with
    shell::applyScheme();
    toolkit::drawBevelWindow(0, 0, 63, 63, 1);
    toolkit::drawExitIcon(44, 7, 0);
    toolkit::drawBitmapText(7, 10, "TX", 15);
    toolkit::drawButton(6, 26, 57, 42, 0);
    toolkit::drawBitmapText(11, 30, "..\\>", 2);
    toolkit::drawBitmapText(12, 31, "..\\>", 10);
    toolkit::drawButton(6, 44, 57, 60, 0);
    toolkit::drawBitmapText(9, 48, "*.EXE", 1);
    toolkit::drawBitmapText(10, 49, "*.EXE", 9);
}

// A small picture, as if painted on the canvas: each cell is 4x4 pixels on the grid.
void drawEditorIcon()
{
    static const char* const picture[] = {
        "............", ".####..###..", ".#...#....#.", ".#...#..##..",
        ".#...#....#.", ".####..###..", "............", "..ccccccc...",
        ".cyyyyyyyc..", ".cyyyyyyyyc.", "..ccccccc...", "............",
    };
    pc::setMode(13);
    pc::fillBox(0, 0, 63, 63, 0);
    pc::drawBox(3, 3, 53, 53, 7);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col) {
            const char cell = picture[row][col];
            const int colour = cell == '#' ? 15 : cell == 'c' ? 40 : cell == 'y' ? 44 : 1;
            const int x = 4 + 4 * col, y = 4 + 4 * row;
            pc::fillBox(x, y, x + 3, y + 3, colour);
        }
    for (int n = 0; n < 64; ++n)
        pc::drawLine(n, 56, n, 63, 32 + n * 3 / 2);
}

} // namespace

// 1 without a size; 0 for a size that is no multiple of iconPx.
int scaleOf(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    const int sizePx = std::atoi(argv[2]);
    return sizePx > 0 && sizePx % iconPx == 0 ? sizePx / iconPx : 0;
}

int main(int argc, char** argv)
{
    const int scale = scaleOf(argc, argv);
    if (argc < 2 || argc > 3 || scale == 0) {
        std::fprintf(stderr, "usage: make_icons DIRECTORY [SIZE, a multiple of 64]\n");
        return 2;
    }
    const std::string directory = argv[1];
    const char* sizeArgument = argc == 3 ? argv[2] : nullptr;
    try {
        pc::resetMachine();
        drawShellIcon();
        writeIcon(directory, "tx30", sizeArgument, scale);
        drawEditorIcon();
        writeIcon(directory, "drawlet3", sizeArgument, scale);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_icons: %s\n", failure.what());
        return 1;
    }
    return 0;
}
