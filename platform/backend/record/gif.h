#pragma once
// A small GIF89a encoder: the parts of the file as bytes, for a writer to put in order. Every
// image uses 8-bit codes over a table of 256 colours (the VGA palette); a frame is drawn over
// the one before it and left in place (disposal 1), so a frame need hold only the rectangle
// that changed. The file loops for ever (the NETSCAPE2.0 extension).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

using GifColours = std::array<std::uint32_t, 256>; // 0x00RRGGBB

// A rectangle of the logical screen, in pixels.
struct GifRect {
    int xPx = 0, yPx = 0, widthPx = 0, heightPx = 0;
    bool empty() const { return widthPx <= 0 || heightPx <= 0; }
    bool operator==(const GifRect&) const = default;
};

constexpr int gifMaxDelayCs = 65535;

// "GIF89a", the logical screen with the global colour table, and the loop extension.
std::string gifHeader(int widthPx, int heightPx, const GifColours& global);
// One frame: its delay (centiseconds, at most gifMaxDelayCs), the rectangle and its colour
// indices row by row; `local` (null: the global table) is written as the frame's own table.
std::string gifFrame(const GifRect& rect, const std::vector<std::uint8_t>& indices,
                     const GifColours* local, int delayCs);
// The same with the image data already made by appendGifImageData.
std::string gifFrameOfData(const GifRect& rect, const std::string& imageData,
                           const GifColours* local, int delayCs);
inline constexpr char gifTrailer = ';';

// The LZW-compressed image data: the minimum code size (8) and the data sub-blocks, ended by
// the empty block.
void appendGifImageData(std::string& out, const std::uint8_t* indices, std::size_t count);

} // namespace pc
