/*
 * Decodes a GIF held in memory into full RGB pictures with giflib. decodeGif lets giflib pull the
 * bytes through a Reader, then draws the saved images in order on one canvas and keeps a copy
 * after each, so a frame smaller than the screen shows the earlier picture around it. If opening
 * or reading fails, `ok` stays false, `error` has giflib's text and there are no frames.
 */
#include "gif_decode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace gif_test {
namespace {

struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
};

// Near the end it hands over fewer bytes than asked for, which giflib takes as a failed read. `at`
// never passes the size, so the subtraction cannot wrap.
int readBytes(GifFileType* gif, GifByteType* into, int count)
{
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(count, reader->bytes->size() - reader->at);
    std::copy_n(reader->bytes->begin() + static_cast<std::ptrdiff_t>(reader->at), n, into);
    reader->at += n;
    return static_cast<int>(n);
}

bool loopsFor(const SavedImage& image)
{
    // Stops before the last block, since the name counts only with a block after it.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}

void drawImage(const GifFileType& gif, const SavedImage& image, std::vector<std::uint32_t>& rgb)
{
    const GifImageDesc& desc = image.ImageDesc;
    // An image's own colour table goes before the global one.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif.SColorMap;
    for (int y = 0; y < desc.Height; ++y)
        for (int x = 0; x < desc.Width; ++x) {
            const GifColorType colour = map->Colors[image.RasterBits[y * desc.Width + x]];
            rgb[static_cast<std::size_t>(desc.Top + y) * gif.SWidth + desc.Left + x] =
                static_cast<std::uint32_t>(colour.Red) << 16 |
                static_cast<std::uint32_t>(colour.Green) << 8 | colour.Blue;
        }
}

} // namespace

DecodedGif decodeGif(const std::string& bytes)
{
    DecodedGif decoded;
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readBytes, &error);
    if (gif == nullptr) {
        decoded.error = GifErrorString(error);
        return decoded;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The text is fetched before the close, which frees `gif`.
        decoded.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return decoded;
    }
    decoded.widthPx = gif->SWidth;
    decoded.heightPx = gif->SHeight;
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        decoded.loops = decoded.loops || (i == 0 && loopsFor(image));
        GraphicsControlBlock control{};
        // Without a control block the delay stays 0.
        DGifSavedExtensionToGCB(gif, i, &control);
        drawImage(*gif, image, rgb);
        decoded.frames.push_back({rgb, control.DelayTime, image.ImageDesc.Left, image.ImageDesc.Top,
                                  image.ImageDesc.Width, image.ImageDesc.Height,
                                  image.ImageDesc.ColorMap != nullptr});
    }
    decoded.ok = true;
    DGifCloseFile(gif, &error);
    return decoded;
}

int DecodedGif::totalDelayCs() const
{
    int total = 0;
    for (const DecodedFrame& frame : frames)
        total += frame.delayCs;
    return total;
}

const DecodedFrame* DecodedGif::frameAt(int cs) const
{
    int start = 0;
    for (const DecodedFrame& frame : frames) {
        // A frame's end belongs to the next one: with delays 2 and 3, cs 1 is the first frame and
        // cs 2 the second. From 5 on the last frame stays.
        if (cs < start + frame.delayCs)
            return &frame;
        start += frame.delayCs;
    }
    return frames.empty() ? nullptr : &frames.back();
}

std::string readWholeFile(const std::string& path)
{
    // Binary mode keeps line ends as they are; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace gif_test
