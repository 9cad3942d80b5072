#pragma once
// What a host command writes, made safe for the terminal library: only well-formed UTF-8 and
// the control and escape sequences the library handles, within its limits, reach it.
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

class TerminalFilter {
  public:
    // The bytes that may go on to the library. Sequences split between two calls are kept
    // until they are complete.
    std::string pass(std::string_view bytes);
    // The output has ended: whatever sequence or control string was begun is dropped.
    void endOutput();

  private:
    enum class State { ground, utf8, escape, csi, controlString };

    void takeGround(unsigned char byte, std::string& out);
    void takeUtf8(unsigned char byte, std::string& out);
    void takeUtf8Character(std::string& out);
    void takeEscape(unsigned char byte, std::string& out);
    void takeCsi(unsigned char byte, std::string& out);
    void takeControlString(unsigned char byte, std::string& out);
    void finishCsi(unsigned char final, std::string& out);
    void startSequence(unsigned char byte);
    void emitCharacter(std::string_view encoded, std::string& out);

    State state_ = State::ground;
    std::string sequence_;      // the escape or CSI sequence so far, ESC included
    std::string utf8_;          // the bytes of a character begun
    std::string lastCharacter_; // the last graphic character passed, for CSI b (repeat)
    std::size_t csiSeparators_ = 0;
    int csiDigits_ = 0; // digits of the current parameter
    int csiIntermediates_ = 0;
    bool csiBad_ = false; // malformed or too long: dropped at its final byte
    bool bellEndsString_ = false;
    bool stringEscape_ = false; // an ESC inside a control string: ST if a backslash follows
};

} // namespace pc
