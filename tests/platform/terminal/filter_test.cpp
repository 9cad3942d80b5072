// The filter in front of the terminal library: what it passes, drops and rewrites.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/filter.h"

namespace {

TEST(TerminalFilter, PassesWhatTheLibraryHandlesAndDropsTheRest)
{
    const std::string sixteen = "\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16m";
    // A repeat without a number counts as one, so ab and a repeat of 3 give a and four b. The
    // literals split after a hex escape stay split because the escape would otherwise swallow the
    // hex digits that follow, such as the b after 9B.
    struct Case {
        std::string in;
        std::string out;
        const char* why;
    } cases[] = {
        {"plain text\r\n", "plain text\r\n", "text and line ends"},
        {"\033[31mred\033[0m\033[10;20H", "\033[31mred\033[0m\033[10;20H", "colours, moves"},
        {"\033[?1049h\033[?25l", "\033[?1049h\033[?25l", "private modes"},
        {sixteen, sixteen, "16 parameters are within the library's table"},
        {"\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17m", "", "17 parameters"},
        {"\033[;;;;;;;;;;;;;;;;m", "", "16 bare separators make 17 parameters"},
        {"\033[123456A", "\033[9999A", "a long number is clamped"},
        {"\033[b", "", "a repeat with nothing before it"},
        {"ab\033[3b", "abbbb", "a repeat of the last character"},
        {"\xC3\xB1\033[b", "\xC3\xB1\xC3\xB1", "a repeat of a UTF-8 character"},
        {"\033]0;window title\007x", "x", "OSC ended by BEL"},
        {"\033]0;title\033\\x", "x", "OSC ended by ST"},
        {"\033Pq#0;2;0;0;0\033\\y", "y", "DCS"},
        {"a\xC2\x9B"
         "31mb",
         "a31mb", "C1 CSI in UTF-8 is dropped"},
        {"a\x9B"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         "a stray byte becomes U+FFFD"},
        {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "an overlong form"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "a surrogate"},
        {"\xE2\x94z", "\xEF\xBF\xBDz", "a character cut short"},
        {"a\x01\x7F"
         "b",
         "ab", "controls of no terminal use"},
        {"\0337\0338\033(0q\033(B", "\0337\0338\033(0q\033(B", "cursor save, charsets"},
        {"\033Zx\033#3y", "xy", "escapes the library does not know"},
        {"\033)[2b", "2b", "a character set the library does not know"},
        {"\033[31\030m", "m", "CAN ends a sequence"},
    };
    for (const auto& c : cases) {
        // The filter remembers the last character and any unfinished sequence between calls, so a
        // new one is made for each case.
        pc::TerminalFilter filter;
        EXPECT_EQ(filter.pass(c.in), c.out) << c.why;
    }
}

TEST(TerminalFilter, KeepsASequenceSplitBetweenReads)
{
    pc::TerminalFilter filter;
    std::string out;
    // One byte a call is the hardest split: nothing may come out until a sequence or character is
    // whole, so the line-drawing character appears with its third byte and the title yields
    // nothing.
    for (const char c : std::string("\033[1;31mA\xE2\x94\x80\033]2;t\033\\"))
        out += filter.pass(std::string(1, c));
    EXPECT_EQ(out, "\033[1;31mA\xE2\x94\x80");
}

// A control string is swallowed to its end however long it is (a picture in sixels runs to
// many kilobytes); one left open when the output ends is dropped with it.
TEST(TerminalFilter, SwallowsAControlStringToItsEndHoweverLong)
{
    const std::string body(20000, '#');
    // In octal, 030 is CAN and 032 is SUB; both end the string and are dropped with it. In the SOS
    // case the escape that ends the string also begins the colour sequence, which must come
    // through whole.
    struct Case {
        std::string in;
        std::string out;
        const char* why;
    } cases[] = {
        {"\033Pq" + body + "\r\n" + body + "\033\\after", "after", "a long DCS to ST"},
        {"\033]0;" + body + "\007after", "after", "a long OSC to BEL"},
        {"\033_" + body + "\030after", "after", "an APC cut off by CAN"},
        {"\033^" + body + "\032after", "after", "a PM cut off by SUB"},
        {"\033X" + body + "\033[31mred", "\033[31mred", "a SOS ended by a sequence"},
        {"\033Pq#0\007still\033\\after", "after", "BEL does not end a DCS"},
    };
    for (const auto& c : cases) {
        pc::TerminalFilter filter;
        EXPECT_EQ(filter.pass(c.in), c.out) << c.why;
    }
}

TEST(TerminalFilter, AControlStringLeftOpenEndsWithTheOutput)
{
    pc::TerminalFilter filter;
    // An open string takes in line ends and ordinary text too, so nothing comes out however much
    // is passed.
    EXPECT_EQ(filter.pass("\033]" + std::string(100000, 'x') + "\r\nvisible"), "");
    // Without this call the filter would still be inside the string and would swallow the next
    // text as well.
    filter.endOutput();
    EXPECT_EQ(filter.pass("\r\n[shown]"), "\r\n[shown]");
}

} // namespace
