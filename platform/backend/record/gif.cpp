// GIF89a blocks. The LZW coder follows the variable-length codes of the format: 9-bit codes
// after a clear code, one bit more whenever the next free code reaches the width, and a clear
// code once all 4096 codes are taken; the bits are packed from the least significant up and
// cut into sub-blocks of at most 255 bytes.
#include "platform/backend/record/gif.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace pc {
namespace {

constexpr int minCodeSize = 8;
constexpr int clearCode = 1 << minCodeSize;
constexpr int endCode = clearCode + 1;
constexpr int firstFreeCode = clearCode + 2;
constexpr int maxCode = 4095;

void appendWord(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void appendColours(std::string& out, const GifColours& colours)
{
    for (const std::uint32_t rgb : colours) {
        out += static_cast<char>(rgb >> 16 & 0xFF);
        out += static_cast<char>(rgb >> 8 & 0xFF);
        out += static_cast<char>(rgb & 0xFF);
    }
}

// Codes packed into bytes, the bytes into sub-blocks.
class CodeWriter {
  public:
    explicit CodeWriter(std::string& out) : out_(out) {}
    void put(int code, int widthBits)
    {
        bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += widthBits;
        while (bitCount_ >= 8) {
            putByte(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }
    void finish()
    {
        if (bitCount_ > 0)
            putByte(static_cast<char>(bits_ & 0xFF));
        bits_ = 0;
        bitCount_ = 0;
        flushBlock();
        out_ += '\0';
    }

  private:
    std::string& out_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::string block_;
    void putByte(char byte)
    {
        block_ += byte;
        if (block_.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (block_.empty())
            return;
        out_ += static_cast<char>(block_.size());
        out_ += block_;
        block_.clear();
    }
};

// The string table as a direct map of (next index, prefix code) to code: one load a pixel,
// and a run of one index, whose prefixes are codes made one after another, reads along one
// row. A clear code empties only the entries made since the last one. The table is taken
// zeroed from the system, so that only the pages written are resident: a picture of few
// colours touches few.
class StringTable {
  public:
    StringTable() : codes_(static_cast<std::uint16_t*>(std::calloc(4096 * 256, 2)))
    {
        if (codes_ == nullptr)
            throw std::bad_alloc();
        made_.reserve(4096);
    }
    void clear()
    {
        for (const std::uint32_t at : made_)
            codes_[at] = 0;
        made_.clear();
    }
    int find(int prefix, int index) const
    {
        const std::uint16_t code = codes_[slotOf(prefix, index)];
        return code != 0 ? code : -1;
    }
    void add(int prefix, int index, int code)
    {
        const std::uint32_t at = slotOf(prefix, index);
        codes_[at] = static_cast<std::uint16_t>(code);
        made_.push_back(at);
    }

  private:
    struct Free {
        void operator()(std::uint16_t* codes) const { std::free(codes); }
    };
    std::unique_ptr<std::uint16_t[], Free> codes_; // 0: none (code 0 is a single index, never made)
    std::vector<std::uint32_t> made_;
    static std::uint32_t slotOf(int prefix, int index)
    {
        return static_cast<std::uint32_t>(index) << 12 | static_cast<std::uint32_t>(prefix);
    }
};

} // namespace

void appendGifImageData(std::string& out, const std::uint8_t* indices, std::size_t count)
{
    out += static_cast<char>(minCodeSize);
    CodeWriter codes(out);
    int widthBits = minCodeSize + 1;
    int nextCode = firstFreeCode;
    // The width grows once the code just written leaves the next free code at its limit, as
    // the decoder, one code behind, will see it.
    const auto put = [&](int code) {
        codes.put(code, widthBits);
        if (nextCode >= (1 << widthBits) && widthBits < 12)
            ++widthBits;
    };
    static thread_local StringTable table;
    table.clear();
    put(clearCode);
    if (count > 0) {
        int prefix = indices[0];
        for (std::size_t i = 1; i < count; ++i) {
            const int index = indices[i];
            if (const int code = table.find(prefix, index); code >= 0) {
                prefix = code;
                continue;
            }
            put(prefix);
            if (nextCode >= maxCode) {
                put(clearCode);
                widthBits = minCodeSize + 1;
                nextCode = firstFreeCode;
                table.clear();
            } else {
                table.add(prefix, index, nextCode++);
            }
            prefix = index;
        }
        put(prefix);
    }
    put(endCode);
    codes.finish();
}

std::string gifHeader(int widthPx, int heightPx, const GifColours& global)
{
    std::string out = "GIF89a";
    appendWord(out, widthPx);
    appendWord(out, heightPx);
    out += static_cast<char>(0xF7); // a global table of 256 colours, 8 bits a primary
    out += '\0';                    // background: colour 0
    out += '\0';                    // square pixels
    appendColours(out, global);
    out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
    appendWord(out, 0); // loop for ever
    out += '\0';
    return out;
}

std::string gifFrame(const GifRect& rect, const std::vector<std::uint8_t>& indices,
                     const GifColours* local, int delayCs)
{
    std::string data;
    appendGifImageData(data, indices.data(), indices.size());
    return gifFrameOfData(rect, data, local, delayCs);
}

std::string gifFrameOfData(const GifRect& rect, const std::string& imageData,
                           const GifColours* local, int delayCs)
{
    std::string out = "\x21\xF9\x04";
    out += static_cast<char>(1 << 2); // disposal 1: left in place; no transparent colour
    appendWord(out, delayCs);
    out += '\0';
    out += '\0';
    out += '\x2C';
    appendWord(out, rect.xPx);
    appendWord(out, rect.yPx);
    appendWord(out, rect.widthPx);
    appendWord(out, rect.heightPx);
    out += static_cast<char>(local != nullptr ? 0x87 : 0x00);
    if (local != nullptr)
        appendColours(out, *local);
    out += imageData;
    return out;
}

} // namespace pc
