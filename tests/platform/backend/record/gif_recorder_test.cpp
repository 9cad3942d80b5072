// The recorder's GIFs read back with giflib's decoder: what each frame shows, for how long,
// which rectangle it holds and whether it brings its own colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gif_decode.h"
#include "platform/backend/record/gif_recorder.h"

namespace {

constexpr int widthPx = 12, heightPx = 8;
constexpr std::uint64_t ms = 1'000'000;

pc::GifColours greys()
{
    pc::GifColours colours{};
    for (int i = 0; i < 256; ++i)
        colours[i] = static_cast<std::uint32_t>(i) * 0x010101;
    return colours;
}

pc::RecordedPicture filled(std::uint32_t rgb)
{
    return {std::vector<std::uint32_t>(widthPx * heightPx, rgb), greys(), {}};
}

// The pictures the cases offer, by number.
std::vector<pc::RecordedPicture> pictures()
{
    std::vector<pc::RecordedPicture> all;
    all.push_back(filled(0x101010)); // 0
    all.push_back(all[0]);           // 1: a 3x2 block at (4, 5) changed
    for (int y = 5; y < 7; ++y)
        for (int x = 4; x < 7; ++x)
            all[1].rgb[y * widthPx + x] = 0x202020;
    all.push_back(all[0]); // 2: the palette faded to red, so every colour differs
    for (std::size_t i = 0; i < 256; ++i)
        all[2].palette[i] = static_cast<std::uint32_t>(i) << 16;
    std::fill(all[2].rgb.begin(), all[2].rgb.end(), 0x100000);
    all.push_back(all[2]); // 3: the pointer's white over that palette, which has no white
    all[3].rgb[widthPx + 1] = 0xFFFFFF;
    all.push_back(filled(0)); // 4: every colour of the palette (each table entry in use)
    for (std::size_t i = 0; i < all[4].rgb.size(); ++i)
        all[4].rgb[i] = static_cast<std::uint32_t>(i * 7 % 256) * 0x010101;
    return all;
}

// The same pictures with a version for each row, as the screen's pictures have them: rows of
// the same pixels have the same version, so only the others are copied and compared.
std::vector<pc::RecordedPicture> versioned(std::vector<pc::RecordedPicture> all)
{
    for (pc::RecordedPicture& picture : all) {
        picture.rowVersions.resize(heightPx);
        for (int y = 0; y < heightPx; ++y) {
            std::uint64_t version = 1469598103934665603u;
            for (int x = 0; x < widthPx; ++x)
                version = (version ^ picture.rgb[y * widthPx + x]) * 1099511628211u;
            picture.rowVersions[y] = version;
        }
    }
    return all;
}

struct Offer {
    std::uint64_t atNs;
    int picture;
    bool boundary = false;
};

struct Shown {
    int picture;
    int delayCs;
};

struct Case {
    const char* what;
    std::vector<Offer> offers;
    std::uint64_t endNs;
    std::vector<Shown> frames;
};

std::string record(const Case& c, const std::vector<pc::RecordedPicture>& all)
{
    std::string bytes;
    pc::GifRecorder recorder(widthPx, heightPx, [&bytes](const std::string& more) {
        bytes += more;
        return true;
    });
    int last = -1;
    for (const Offer& offer : c.offers) {
        recorder.offer(offer.atNs, all[offer.picture], offer.picture != last, offer.boundary);
        last = offer.picture;
    }
    recorder.finish(c.endNs);
    return bytes + ';';
}

// The smallest rectangle that holds every pixel that differs (one pixel when none does).
std::vector<int> differingRect(const std::vector<std::uint32_t>& was,
                               const std::vector<std::uint32_t>& now)
{
    int top = heightPx, bottom = -1, left = widthPx, right = -1;
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x)
            if (was[y * widthPx + x] != now[y * widthPx + x]) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (bottom < 0)
        return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(GifRecorder, FramesDecodedByGiflib)
{
    for (const bool withVersions : {false, true}) {
        SCOPED_TRACE(withVersions ? "with row versions" : "without row versions");
        const std::vector<pc::RecordedPicture> all =
            withVersions ? versioned(pictures()) : pictures();
        const Case cases[] = {
            {"one picture for a second", {{0, 0}}, 1000 * ms, {{0, 100}}},
            {"a changed block", {{0, 0}, {500 * ms, 1}}, 1000 * ms, {{0, 50}, {1, 50}}},
            {"a palette change, then white that it lacks",
             {{0, 0}, {300 * ms, 2}, {600 * ms, 3}},
             1000 * ms,
             {{0, 30}, {2, 30}, {3, 40}}},
            {"all 256 colours at once", {{0, 4}, {100 * ms, 1}}, 200 * ms, {{4, 10}, {1, 10}}},
            // 1200 s: two frames of 600 s, as no delay holds more than 655.35 s.
            {"a long stillness split evenly",
             {{0, 0}, {20 * ms, 1}},
             1'200'020 * ms,
             {{0, 2}, {1, 60'000}, {1, 60'000}}},
            // 0.5 ms and 5 ms: shorter than 20 ms, so they wait for the next look after that.
            {"short pictures merged",
             {{0, 0},
              {5 * ms, 1},
              {10 * ms, 0},
              {15 * ms, 1},
              {25 * ms, 1},
              {26 * ms, 0},
              {30 * ms, 0},
              {46 * ms, 0},
              {60 * ms, 0}},
             100 * ms,
             {{0, 3}, {1, 2}, {0, 5}}},
            // 24.9, 49.9, 74.9 ms: each delay is the rounded distance of the frame's end from the
            // start less the delays before it, so the rounding does not pile up (2.49 cs each
            // rounded alone would make 8 cs of the 10).
            {"rounding carried",
             {{0, 0}, {24'900'000, 1}, {49'900'000, 0}, {74'900'000, 1}},
             99'900'000,
             {{0, 2}, {1, 3}, {0, 2}, {1, 3}}},
            // A dump 10 ms after a change: the frame before it lasts instead, and the dump's
            // picture starts at its moment; the picture in between is never shown.
            {"a boundary takes over a short frame",
             {{0, 0}, {100 * ms, 1}, {110 * ms, 2, true}, {150 * ms, 2}},
             300 * ms,
             {{0, 11}, {2, 19}}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const gif_test::DecodedGif gif = gif_test::decodeGif(record(c, all));
            ASSERT_TRUE(gif.ok) << gif.error;
            EXPECT_TRUE(gif.loops);
            EXPECT_EQ(gif.widthPx, widthPx);
            EXPECT_EQ(gif.heightPx, heightPx);
            ASSERT_EQ(gif.frames.size(), c.frames.size());
            const int totalCs = static_cast<int>((c.endNs - c.offers[0].atNs + 5 * ms) / (10 * ms));
            EXPECT_EQ(gif.totalDelayCs(), totalCs);
            std::vector<std::uint32_t> before = gif.frames[0].rgb;
            for (std::size_t i = 0; i < c.frames.size(); ++i) {
                SCOPED_TRACE("frame " + std::to_string(i));
                const gif_test::DecodedFrame& frame = gif.frames[i];
                const pc::RecordedPicture& expected = all[c.frames[i].picture];
                EXPECT_EQ(frame.rgb, expected.rgb);
                EXPECT_EQ(frame.delayCs, c.frames[i].delayCs);
                if (i > 0) {
                    EXPECT_EQ((std::vector<int>{frame.leftPx, frame.topPx, frame.widthPx,
                                                frame.heightPx}),
                              differingRect(before, frame.rgb));
                }
                EXPECT_EQ(
                    frame.localColours,
                    expected.palette != all[c.offers[0].picture].palette ||
                        (c.frames[i].picture == 3 && i > 0 && frame.widthPx * frame.heightPx > 1));
                before = frame.rgb;
            }
        }
    }
}

// Pictures as palette indices, where the palette holds every colour, taking the last entry
// of a colour that the palette has twice.
std::vector<pc::RecordedPicture> indexedWherePossible(std::vector<pc::RecordedPicture> all)
{
    for (pc::RecordedPicture& picture : all) {
        std::vector<std::uint8_t> indices;
        for (const std::uint32_t rgb : picture.rgb) {
            const auto last = std::find(picture.palette.rbegin(), picture.palette.rend(), rgb);
            if (last == picture.palette.rend())
                break;
            indices.push_back(static_cast<std::uint8_t>(picture.palette.rend() - last - 1));
        }
        if (indices.size() != picture.rgb.size())
            continue;
        picture.indexed = true;
        picture.indices = indices;
        std::fill(picture.rgb.begin(), picture.rgb.end(), 0xABCDEF);
    }
    return all;
}

TEST(GifRecorder, IndexedPicturesMakeTheSameBytesAsTheirRgb)
{
    std::vector<pc::RecordedPicture> all = pictures();
    all.push_back(all[1]); // 5: its block's colour in a palette that has it twice
    all[5].palette[200] = 0x202020;
    all.push_back(all[5]); // 6: the same colours, the block in the other entry of its colour
    const std::vector<pc::RecordedPicture> rgb = versioned(all);
    std::vector<pc::RecordedPicture> indexed = indexedWherePossible(rgb);
    ASSERT_TRUE(indexed[5].indexed);
    ASSERT_FALSE(indexed[3].indexed);
    ASSERT_EQ(indexed[6].indices[5 * widthPx + 4], 200);
    for (std::uint8_t& index : indexed[6].indices)
        if (index == 200)
            index = 32;
    for (const int y : {5, 6}) { // rows of other indices than picture 1's, and than each other
        indexed[5].rowVersions[y] = 5;
        indexed[6].rowVersions[y] = 6;
    }
    const Case mixed = {"indices, RGB and back",
                        {{0, 0},
                         {100 * ms, 5},
                         {200 * ms, 2},
                         {300 * ms, 3},
                         {400 * ms, 4},
                         {500 * ms, 1},
                         {600 * ms, 5},
                         {700 * ms, 6},
                         {800 * ms, 3},
                         {900 * ms, 0}},
                        1000 * ms,
                        {}};
    EXPECT_EQ(record(mixed, indexed), record(mixed, rgb));
}

// Noise over the whole palette fills the string table many times over: the code widths and
// the clear codes must agree with the decoder's.
TEST(GifRecorder, LargeNoisyPictureRoundTrips)
{
    constexpr int side = 300;
    pc::RecordedPicture noise{std::vector<std::uint32_t>(side * side), greys(), {}};
    std::uint32_t seed = 12345;
    for (std::uint32_t& pixel : noise.rgb) {
        seed = seed * 1103515245 + 12345;
        pixel = (seed >> 16 & 0xFF) * 0x010101 / ((seed >> 30) + 1) & 0xFFFFFF;
        pixel = (pixel & 0xFF) * 0x010101;
    }
    std::string bytes;
    pc::GifRecorder recorder(side, side, [&bytes](const std::string& more) {
        bytes += more;
        return true;
    });
    recorder.offer(0, noise, true);
    recorder.finish(50 * ms);
    const gif_test::DecodedGif gif = gif_test::decodeGif(bytes + ';');
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0].rgb, noise.rgb);
}

// A frame of its own size placed in the recording (12x8): what the recording shows of it,
// worked out pixel by pixel.
struct Placed {
    int frameWidthPx, frameHeightPx, scale, leftPx, topPx;
};

pc::RecordedPicture placedPicture(const Placed& at, bool indexed, int seed)
{
    pc::RecordedPicture picture;
    picture.palette = greys();
    picture.palette[7] = 0; // a second black, the border's
    picture.indexed = indexed;
    picture.placement = {at.frameWidthPx, at.frameHeightPx,
                         at.scale,        at.leftPx,
                         at.topPx,        static_cast<std::uint8_t>(indexed ? 7 : 0)};
    for (int i = 0; i < at.frameWidthPx * at.frameHeightPx; ++i) {
        const auto index = static_cast<std::uint8_t>(40 + (i * 13 + seed * 29) % 97);
        picture.indices.push_back(index);
        picture.rgb.push_back(picture.palette[index]);
    }
    if (indexed)
        picture.rgb.clear();
    else
        picture.indices.clear();
    return picture;
}

std::vector<std::uint32_t> shownOf(const Placed& at, const pc::RecordedPicture& picture)
{
    std::vector<std::uint32_t> shown(widthPx * heightPx, 0);
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x) {
            const int fromLeft = x - at.leftPx, fromTop = y - at.topPx;
            if (fromLeft < 0 || fromTop < 0 || fromLeft >= at.frameWidthPx * at.scale ||
                fromTop >= at.frameHeightPx * at.scale)
                continue;
            const int source = fromTop / at.scale * at.frameWidthPx + fromLeft / at.scale;
            shown[y * widthPx + x] =
                picture.indexed ? picture.palette[picture.indices[source]] : picture.rgb[source];
        }
    return shown;
}

// Frames enlarged with a border, filling the recording, cut off at its edges, in indices and
// in RGB, one after another: each decoded frame is what its picture shows where it lies.
TEST(GifRecorder, PlacedPicturesShowWhereTheyLie)
{
    const Placed layouts[] = {
        {4, 2, 2, 2, 2},     // doubled, a border all round
        {6, 4, 2, 0, 0},     // doubled, filling the recording
        {20, 12, 1, -4, -2}, // larger than the recording, cut off on every side
        {5, 3, 2, 1, 1},     // doubled, a border of one pixel
    };
    std::vector<std::pair<Placed, pc::RecordedPicture>> offered;
    int seed = 0;
    for (const bool indexed : {true, false})
        for (const Placed& at : layouts) {
            offered.emplace_back(at, placedPicture(at, indexed, ++seed));
            // The same layout with a pixel changed right of the middle: a rectangle of its own.
            pc::RecordedPicture changed = offered.back().second;
            const std::size_t pixel =
                (at.frameHeightPx / 2) * at.frameWidthPx + at.frameWidthPx / 2 + 1;
            if (indexed)
                changed.indices[pixel] = 200;
            else
                changed.rgb[pixel] = changed.palette[200];
            offered.emplace_back(at, changed);
        }
    std::string bytes;
    pc::GifRecorder recorder(widthPx, heightPx, [&bytes](const std::string& more) {
        bytes += more;
        return true;
    });
    for (std::size_t i = 0; i < offered.size(); ++i)
        recorder.offer(i * 100 * ms, offered[i].second, true);
    recorder.finish(offered.size() * 100 * ms);
    const gif_test::DecodedGif gif = gif_test::decodeGif(bytes + ';');
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), offered.size());
    for (std::size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(gif.frames[i].rgb, shownOf(offered[i].first, offered[i].second)) << "frame " << i;
        if (i % 2 == 1) { // the changed pixel alone, as large as it is shown
            EXPECT_EQ(gif.frames[i].widthPx * gif.frames[i].heightPx,
                      offered[i].first.scale * offered[i].first.scale)
                << "frame " << i;
        }
    }
}

// A write that fails ends the recording: nothing more is asked of the writer.
TEST(GifRecorder, StopsWritingAfterAFailedWrite)
{
    const std::vector<pc::RecordedPicture> all = pictures();
    int writes = 0;
    pc::GifRecorder recorder(widthPx, heightPx, [&writes](const std::string&) {
        ++writes;
        return writes < 2; // the header goes, the first frame does not
    });
    recorder.offer(0, all[0], true);
    recorder.offer(100 * ms, all[1], true);
    recorder.offer(200 * ms, all[0], true);
    recorder.offer(300 * ms, all[1], true);
    recorder.finish(400 * ms);
    EXPECT_TRUE(recorder.failed());
    EXPECT_EQ(writes, 2);
}

} // namespace
