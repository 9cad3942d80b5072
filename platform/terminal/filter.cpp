// The terminal library trusts what it is given: a CSI sequence with more parameters than it
// keeps writes past its table, and a repeat (CSI b) before any character spins for ever. This
// filter stands in front of it and passes only what it handles safely: valid UTF-8 without
// C1 controls, the C0 controls of a terminal, the plain escape sequences it knows, and CSI
// sequences of at most 16 parameters of at most 4 digits each. The repeat is done here, with
// the last character passed. Control strings (OSC, DCS, APC, PM, SOS) are dropped whole,
// however long (a picture in sixels runs to many kilobytes), and nothing of them is kept:
// they end at ST, at BEL, at CAN or SUB, or with the output.
#include "platform/terminal/filter.h"

#include "platform/base/utf8.h"

namespace pc {
namespace {

constexpr unsigned char esc = 0x1b;
constexpr unsigned char cancel = 0x18;
constexpr unsigned char substitute = 0x1a;
constexpr std::string_view replacementCharacterBytes = "\xEF\xBF\xBD";

constexpr std::size_t mostCsiSeparators = 15; // 16 parameters
constexpr int mostParameterDigits = 4;
constexpr std::size_t longestSequence = 64;
constexpr long mostRepeats = 80 * 50;

bool isPassedControl(unsigned char byte)
{
    // BEL, BS, HT, LF, VT, FF, CR, SO, SI
    return byte >= 0x07 && byte <= 0x0f;
}

bool isIntermediate(unsigned char byte)
{
    return byte >= 0x20 && byte <= 0x2f;
}

bool isKnownEscape(std::string_view sequence, unsigned char final)
{
    if (sequence.size() == 1)
        return std::string_view("78=>cDEHM").find(static_cast<char>(final)) !=
               std::string_view::npos;
    if (sequence.size() != 2)
        return false;
    const char intermediate = sequence[1];
    if (intermediate == '#')
        return final == '8';
    // Character sets: line drawing, British, ASCII; the library knows no others.
    const bool designation =
        intermediate == '(' || intermediate == ')' || intermediate == '*' || intermediate == '+';
    return designation && (final == '0' || final == 'A' || final == 'B');
}

} // namespace

std::string TerminalFilter::pass(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (state_) {
        case State::ground: takeGround(byte, out); break;
        case State::utf8: takeUtf8(byte, out); break;
        case State::escape: takeEscape(byte, out); break;
        case State::csi: takeCsi(byte, out); break;
        case State::controlString: takeControlString(byte, out); break;
        }
    }
    return out;
}

void TerminalFilter::endOutput()
{
    state_ = State::ground;
    sequence_.clear();
    utf8_.clear();
    stringEscape_ = false;
}

void TerminalFilter::startSequence(unsigned char byte)
{
    state_ = State::escape;
    sequence_.assign(1, static_cast<char>(byte));
}

void TerminalFilter::emitCharacter(std::string_view encoded, std::string& out)
{
    out += encoded;
    lastCharacter_ = encoded;
}

void TerminalFilter::takeGround(unsigned char byte, std::string& out)
{
    if (byte == esc) {
        startSequence(byte);
    } else if (byte >= 0x20 && byte < 0x7f) {
        const char c = static_cast<char>(byte);
        emitCharacter(std::string_view(&c, 1), out);
    } else if (byte < 0x20) {
        if (isPassedControl(byte))
            out += static_cast<char>(byte);
    } else if (byte >= 0x80) {
        utf8_.assign(1, static_cast<char>(byte));
        takeUtf8Character(out);
    }
}

void TerminalFilter::takeUtf8(unsigned char byte, std::string& out)
{
    utf8_ += static_cast<char>(byte);
    takeUtf8Character(out);
}

// The character begun in `utf8_`: kept while it may still be well formed; once malformed,
// U+FFFD for what it took, and the byte that broke it starts afresh.
void TerminalFilter::takeUtf8Character(std::string& out)
{
    const Utf8Character c = decodeUtf8(utf8_);
    if (c.status == Utf8Status::cutShort) {
        state_ = State::utf8;
        return;
    }
    state_ = State::ground;
    const std::string rest = utf8_.substr(c.lengthBytes);
    if (c.status == Utf8Status::malformed)
        emitCharacter(replacementCharacterBytes, out);
    else if (c.code >= 0xa0) // U+0080 to U+009F are the C1 controls: dropped
        emitCharacter(utf8_, out);
    for (const char left : rest)
        takeGround(static_cast<unsigned char>(left), out);
}

void TerminalFilter::takeEscape(unsigned char byte, std::string& out)
{
    if (sequence_.size() == 1 && byte == '[') {
        state_ = State::csi;
        sequence_ += '[';
        csiSeparators_ = 0;
        csiDigits_ = 0;
        csiBad_ = false;
        csiIntermediates_ = 0;
        return;
    }
    if (sequence_.size() == 1 &&
        (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_')) {
        state_ = State::controlString;
        stringEscape_ = false;
        bellEndsString_ = byte == ']'; // BEL ends an OSC, as terminals take it; not the others
        return;
    }
    if (isIntermediate(byte) && sequence_.size() < 3) {
        sequence_ += static_cast<char>(byte);
        return;
    }
    state_ = State::ground;
    if (byte >= 0x30 && byte <= 0x7e) {
        if (isKnownEscape(sequence_, byte)) {
            out += sequence_;
            out += static_cast<char>(byte);
        }
        return;
    }
    if (byte != cancel && byte != substitute)
        takeGround(byte, out); // the sequence is dropped; the byte stands for itself
}

void TerminalFilter::takeCsi(unsigned char byte, std::string& out)
{
    if (byte >= 0x40 && byte <= 0x7e) {
        state_ = State::ground;
        finishCsi(byte, out);
        return;
    }
    if (byte >= 0x30 && byte <= 0x3f) {
        const bool leader = byte >= 0x3c;
        if (csiIntermediates_ > 0 || (leader && sequence_.size() > 2))
            csiBad_ = true;
        if (byte == ';' || byte == ':') {
            ++csiSeparators_;
            csiDigits_ = 0;
        } else if (byte <= '9' && ++csiDigits_ > mostParameterDigits) {
            sequence_.replace(sequence_.size() - mostParameterDigits, mostParameterDigits,
                              std::string(mostParameterDigits, '9'));
            return;
        }
    } else if (isIntermediate(byte)) {
        ++csiIntermediates_;
    } else {
        // A control or a byte outside the sequence's range ends it; the sequence is dropped.
        state_ = State::ground;
        if (byte != cancel && byte != substitute)
            takeGround(byte, out);
        return;
    }
    if (sequence_.size() >= longestSequence || csiIntermediates_ > 2)
        csiBad_ = true;
    else
        sequence_ += static_cast<char>(byte);
}

void TerminalFilter::finishCsi(unsigned char final, std::string& out)
{
    if (csiBad_ || csiSeparators_ > mostCsiSeparators)
        return;
    if (final != 'b') {
        out += sequence_;
        out += static_cast<char>(final);
        return;
    }
    const std::string_view parameters = std::string_view(sequence_).substr(2);
    if (parameters.find_first_not_of("0123456789") != std::string_view::npos ||
        csiIntermediates_ > 0)
        return;
    long count = parameters.empty() ? 1 : std::stol(std::string(parameters));
    count = std::min(std::max(count, 1L), mostRepeats);
    for (long i = 0; i < count; ++i)
        out += lastCharacter_;
}

void TerminalFilter::takeControlString(unsigned char byte, std::string& out)
{
    const bool stringTerminator = stringEscape_ && byte == '\\';
    if (stringEscape_ && !stringTerminator) {
        // An ESC that does not make ST ends the string and starts a sequence of its own.
        startSequence(esc);
        takeEscape(byte, out);
        return;
    }
    stringEscape_ = byte == esc;
    if (stringTerminator || (byte == 0x07 && bellEndsString_) || byte == cancel ||
        byte == substitute)
        state_ = State::ground;
}

} // namespace pc
