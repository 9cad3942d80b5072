// The big font: every character printed in the top-left cell of the 256-colour mode and read
// back pixel by pixel, 9x9 per code, kept in BASEFONT.DAT and loaded into bigFontBlock.
#include "toolkit/big_font.h"

#include <algorithm>
#include <string>

#include "platform/pc.h"

namespace toolkit {

std::array<std::uint8_t, bigFontBlockBytes> bigFontBlock{};

namespace {

constexpr int fontFileNumber = 1;
constexpr int capturedCodes = 255;
constexpr int gridCells = 9;

// A file shorter than the block leaves the rest of the block dark.
void readBigFontBlock(int number)
{
    std::vector<std::uint8_t> bytes = pc::getBytes(number, bigFontBlockBytes);
    bigFontBlock.fill(0);
    std::copy(bytes.begin(), bytes.end(), bigFontBlock.begin());
}

void appendCharacterCells(int number)
{
    for (int x = 0; x < gridCells; ++x) {
        for (int y = 0; y < gridCells; ++y) {
            pc::putByte(number, static_cast<std::uint8_t>(pc::readPixel(x, y)));
        }
    }
}

} // namespace

// Two runs that start at once in one folder take turns: the second finds the font the first
// captured, instead of deleting the file that the first is measuring or capturing.
void loadBigFont()
{
    pc::FolderTurn turn("basefont.dat");
    pc::openFile("basefont.dat", pc::FileMode::binary, fontFileNumber);
    long lengthBytes = pc::fileLength(fontFileNumber);
    if (lengthBytes >= 2) {
        readBigFontBlock(fontFileNumber);
    }
    pc::closeFile(fontFileNumber);
    if (lengthBytes < 2) {
        pc::deleteFile("basefont.dat");
        captureBigFont();
    }
}

void captureBigFont()
{
    pc::openFile("basefont.dat", pc::FileMode::binary, fontFileNumber);
    pc::setMode(13);
    pc::setTextColour(15);
    for (int code = 1; code <= capturedCodes; ++code) {
        pc::clearScreen();
        pc::print(std::string(1, static_cast<char>(code)));
        appendCharacterCells(fontFileNumber);
    }
    pc::closeAllFiles();
    pc::openFile("basefont.dat", pc::FileMode::binary, fontFileNumber);
    readBigFontBlock(fontFileNumber);
    pc::closeFile(fontFileNumber);
}

} // namespace toolkit
