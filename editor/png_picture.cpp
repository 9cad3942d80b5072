// Pictures as PNG images and back. The PNG codec is the platform's; what a colour means (the
// palette the canvas shows, the nearest colour, the largest picture) is the editor's.
#include "editor/png_picture.h"

#include <vector>

#include "platform/backend/frames/png.h"
#include "platform/backend/frames/render.h"
#include "platform/base/failure.h"
#include "platform/screen/pixels.h"

namespace editor {
namespace {

std::array<std::uint32_t, 256> makeEditorPaletteRgb()
{
    std::array<std::uint32_t, 256> rgb{};
    const auto entries = pc::standardPalette();
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = pc::paletteRgb(entries[i]);
    return rgb;
}

// Each channel weighs the same and the top byte is never read. 0x102233 against 0x102030 differs
// by 3, 2 and 0, so the result is 9 + 4 + 0 = 13; the largest, 3 * 255 * 255 = 195075, fits a
// 32-bit long.
long squaredDistance(std::uint32_t a, std::uint32_t b)
{
    long sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long difference = static_cast<long>((a >> shift) & 0xFF) - ((b >> shift) & 0xFF);
        sum += difference * difference;
    }
    return sum;
}

// True when every entry is the editor's colour of the same number: the indices are then the
// editor's colours already, also where several numbers show the same colour.
bool isEditorPalette(const std::vector<std::uint32_t>& palette)
{
    const auto& editorRgb = editorPaletteRgb();
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (i >= editorRgb.size() || palette[i] != editorRgb[i])
            return false;
    return true;
}

// The editor's colour for each entry of the image's palette.
std::vector<int> coloursOfEntries(const std::vector<std::uint32_t>& palette)
{
    std::vector<int> colours;
    // Decided for the palette as a whole: one entry that differs sends all of them through the
    // nearest-colour search, where numbers that look alike fall together, so that a black entry
    // 248 becomes 0.
    const bool same = isEditorPalette(palette);
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours.push_back(same ? static_cast<int>(i) : nearestPaletteColour(palette[i]));
    return colours;
}

std::string sizeText(long long widthPx, long long heightPx)
{
    return std::to_string(widthPx) + "x" + std::to_string(heightPx) + " pixels";
}

[[noreturn]] void failTooLarge(const pc::DecodedPng& image)
{
    throw pc::Failure("Picture too large",
                      sizeText(image.widthPx, image.heightPx) +
                          "; a picture of W x H cells needs (W+1)*(H+1) at most " +
                          std::to_string(maxPictureCells));
}

void failOnRefusal(const pc::DecodedPng& image)
{
    switch (image.refusal) {
    case pc::PngRefusal::none: return;
    case pc::PngRefusal::notPng: throw pc::Failure("Not a PNG image");
    case pc::PngRefusal::damaged: throw pc::Failure("Damaged PNG image", image.reason);
    // Needs no break: failTooLarge is [[noreturn]], so control cannot run on into the next case.
    case pc::PngRefusal::tooLarge: failTooLarge(image);
    case pc::PngRefusal::unsupported: throw pc::Failure("PNG images cannot be read here");
    }
}

} // namespace

const std::array<std::uint32_t, 256>& editorPaletteRgb()
{
    // Built at the first call and kept, so the returned reference stays good and a colour search
    // does not rebuild the table.
    static const auto rgb = makeEditorPaletteRgb();
    return rgb;
}

int nearestPaletteColour(std::uint32_t rgb)
{
    const auto& palette = editorPaletteRgb();
    int nearest = 0;
    long nearestDistance = squaredDistance(rgb, palette[0]);
    for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
        const long distance = squaredDistance(rgb, palette[static_cast<std::size_t>(i)]);
        // Strictly less keeps the first of equals: for pure black, <= would end at 255 instead of
        // 0.
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::string pngOfPicture(const Picture& picture, int cellPx)
{
    pc::IndexedImage image;
    image.widthPx = picture.width * cellPx;
    image.heightPx = picture.height * cellPx;
    image.palette.assign(editorPaletteRgb().begin(), editorPaletteRgb().end());
    image.indices.reserve(static_cast<std::size_t>(image.widthPx) * image.heightPx);
    // Pixels go in row by row, while cells count from 1: at cellPx 4, x from 0 to 3 reads column 1
    // and x = 4 reads column 2.
    for (int y = 0; y < image.heightPx; ++y)
        for (int x = 0; x < image.widthPx; ++x)
            image.indices.push_back(
                static_cast<std::uint8_t>(shownColour(picture.at(1 + x / cellPx, 1 + y / cellPx))));
    return pc::encodeIndexedPng(image);
}

Picture pictureOfPng(std::string_view bytes)
{
    const pc::DecodedPng image = pc::decodePng(bytes, maxPictureCells);
    failOnRefusal(image);
    // The rule counts one extra row and column, so a count of pixels alone does not settle it: 181
    // x 180 is 32580 pixels, but 182 * 181 = 32942 is over a limit of 32768.
    if (!pictureSizeFits(image.widthPx, image.heightPx))
        failTooLarge(image);
    Picture picture = makePicture(image.widthPx, image.heightPx);
    // One search for each entry instead of each pixel. Without a palette this is empty, and the
    // loop below does not index it.
    const std::vector<int> entryColours = coloursOfEntries(image.palette);
    std::size_t pixel = 0;
    // The pixel counter runs on through the image's rows, so y has to be the outer loop: in an
    // image 3 wide, cell (1, 2) takes pixel 3.
    for (int y = 1; y <= picture.height; ++y)
        for (int x = 1; x <= picture.width; ++x, ++pixel)
            picture.at(x, y) = static_cast<std::int16_t>(
                image.palette.empty() ? nearestPaletteColour(image.rgb[pixel])
                                      : entryColours[image.indices[pixel]]);
    return picture;
}

} // namespace editor
