#pragma once
// A GIF read back with giflib's decoder: each frame drawn over the one before as the file
// says, with its delay, its rectangle and whether it brought its own colour table.
#include <cstdint>
#include <string>
#include <vector>

namespace gif_test {

struct DecodedFrame {
    std::vector<std::uint32_t> rgb; // the whole logical screen after this frame, 0x00RRGGBB
    int delayCs = 0;
    int leftPx = 0, topPx = 0, widthPx = 0, heightPx = 0;
    bool localColours = false;
};

struct DecodedGif {
    bool ok = false;
    std::string error;
    int widthPx = 0, heightPx = 0;
    bool loops = false; // a NETSCAPE2.0 extension asks for endless play
    std::vector<DecodedFrame> frames;
    int totalDelayCs() const;
    // The frame on show `cs` centiseconds after the start.
    const DecodedFrame* frameAt(int cs) const;
};

DecodedGif decodeGif(const std::string& bytes);
std::string readWholeFile(const std::string& path);

} // namespace gif_test
