// The headless script: key names, typed text in code page 437, the event list and errors.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/script.h"
#include "platform/devices/keyboard.h"

namespace {

using Kind = pc::ScriptEvent::Kind;

// Builds a two-byte key: a zero byte, then the scan code. The braces make a string of exactly two
// chars; a plain literal starting with \0 would convert to an empty string. The cast is needed
// because an int variable may not narrow to char inside braces, and it lets codes above 127, such
// as 133 for F11, keep their bit pattern.
std::string extended(int scanCode)
{
    return std::string{'\0', static_cast<char>(scanCode)};
}

// Feeds the text to the parser as a stream. An empty optional means the script was refused, with
// the reason left in error, so callers test the result before they read any event.
std::optional<std::vector<pc::ScriptEvent>> parsed(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return pc::parseScript(in, error);
}

// Names match in any mix of case, while a single printable character is its own key, so "a" and
// "A" stay different. The UTF-8 name for é must come back as the one code page 437 byte 0x82.
TEST(ScriptKeys, EveryNamedKeyInAnyCase)
{
    // The expected key is a std::string because extended keys start with a zero byte, at which a C
    // string comparison would stop.
    const struct {
        const char* name;
        std::string key;
    } cases[] = {
        {"Esc", "\x1b"},
        {"ENTER", "\r"},
        {"backspace", "\b"},
        {"Tab", "\t"},
        {"space", " "},
        {"Up", extended(72)},
        {"DOWN", extended(80)},
        {"left", extended(75)},
        {"Right", extended(77)},
        {"Home", extended(71)},
        {"End", extended(79)},
        {"PgUp", extended(73)},
        {"pgdn", extended(81)},
        {"Ins", extended(82)},
        {"DEL", extended(83)},
        // The longer names of other keyboards.
        {"Escape", "\x1b"},
        {"RETURN", "\r"},
        {"PageUp", extended(73)},
        {"pagedown", extended(81)},
        {"Insert", extended(82)},
        {"Delete", extended(83)},
        {"F1", extended(59)},
        {"f2", extended(60)},
        {"F3", extended(61)},
        {"F4", extended(62)},
        {"F5", extended(63)},
        {"F6", extended(64)},
        {"F7", extended(65)},
        {"F8", extended(66)},
        {"F9", extended(67)},
        {"F10", extended(68)},
        {"F11", extended(133)},
        {"f12", extended(134)},
        // A printable character stands for itself, case kept.
        {"a", "a"},
        {"A", "A"},
        {"#", "#"},
        {"7", "7"},
        {"\xc3\xa9", "\x82"} /* é */,
    };
    for (const auto& c : cases) {
        // The assertion has to come before the dereference, since reading an empty optional is
        // undefined.
        const auto key = pc::keyFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.key) << c.name;
    }
    // Near misses: a shortened or lengthened name, an inner space, numbers on either side of F1 to
    // F12, two characters that are no name, and the euro sign, which has no place in code page
    // 437.
    for (const char* unknown :
         {"", "Esca", "Page", "PageUpp", "Pg Up", "F13", "F0", "ab", "\xe2\x82\xac" /* € */})
        EXPECT_FALSE(pc::keyFromName(unknown).has_value()) << unknown;
}

// Comments and blank lines give no events but still count as lines, and one type command becomes a
// key event for each character.
TEST(ScriptParse, EventsInOrderWithTheirLines)
{
    std::string error;
    // A # after wait or key F12 starts a comment, but the # ending the typed text and the one that
    // is key's sole argument are keys. The literal is split after \x91 because the a of "and"
    // would otherwise be read as another hex digit of the escape.
    const auto events = parsed("# a comment\n"
                               "wait 250   # let it draw\n"
                               "\n"
                               "  key F12 # save a screenshot\r\n"
                               "type \xc3\x91"
                               "and\xc3\xba \xc3\xa9#\n" // Ñandú é#
                               "mouse 10 -3 both\n"
                               "MOUSE 5 6\n"
                               "key #\n"
                               "shot out.png\n"
                               "dump screen.pgm\n",
                               error);
    ASSERT_TRUE(events.has_value()) << error;
    // The typed text in code page 437: 8 bytes for 8 characters, though the UTF-8 source takes 11.
    const std::string typed = "\xa5"
                              "and\xa3 \x82#";
    // Two events before the typed keys and five after them, so 7 + 8 = 15. It is an assertion
    // because the indexing below relies on that size.
    ASSERT_EQ(events->size(), 7 + typed.size());
    const auto& e = *events;
    EXPECT_EQ(e[0].kind, Kind::wait);
    EXPECT_EQ(e[0].waitNs, 250'000'000u);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].kind, Kind::key);
    EXPECT_EQ(e[1].key, extended(134));
    EXPECT_EQ(e[1].line, 4);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(e[2 + i].kind, Kind::key);
        EXPECT_EQ(e[2 + i].key, std::string(1, typed[i])) << i;
        EXPECT_EQ(e[2 + i].line, 5);
    }
    // With 8 typed keys this is e[10]; the later events are counted from the same base.
    const auto& mouse = e[2 + typed.size()];
    EXPECT_EQ(mouse.kind, Kind::mouse);
    EXPECT_EQ(mouse.x, 10);
    EXPECT_EQ(mouse.y, -3);
    // Left is 1 and right is 2, so both together are 3. The next mouse line names no buttons and
    // gets 0.
    EXPECT_EQ(mouse.buttons, 3);
    EXPECT_EQ(e[3 + typed.size()].buttons, 0);
    EXPECT_EQ(e[4 + typed.size()].key, "#");
    EXPECT_EQ(e[5 + typed.size()].kind, Kind::shot);
    EXPECT_EQ(e[5 + typed.size()].path, "out.png");
    EXPECT_EQ(e[6 + typed.size()].kind, Kind::dump);
    EXPECT_EQ(e[6 + typed.size()].path, "screen.pgm");
}

TEST(ScriptParse, MouseButtonNames)
{
    const struct {
        const char* word;
        int buttons;
    } cases[] = {{"none", 0}, {"left", 1}, {"RIGHT", 2}, {"Both", 3}};
    for (const auto& c : cases) {
        std::string error;
        const auto events = parsed(std::string("mouse 1 2 ") + c.word, error);
        ASSERT_TRUE(events.has_value()) << error;
        EXPECT_EQ(events->at(0).buttons, c.buttons) << c.word;
    }
}

TEST(ScriptParse, ErrorsNameTheLine)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 3", "line 1: unknown command 'jump'"},
        {"wait 1\nkey Escap", "line 2: unknown key 'Escap'"},
        {"key", "line 1: key needs one key name"},
        {"key a b", "line 1: key needs one key name"},
        {"\n\nwait", "line 3: wait needs a number of milliseconds"},
        {"wait -5", "line 1: wait needs a number of milliseconds"},
        {"wait 1.5", "line 1: wait needs a number of milliseconds"},
        {"wait 10x", "line 1: wait needs a number of milliseconds"},
        {"mouse 1", "line 1: mouse needs X Y [none|left|right|both]"},
        {"mouse a 2", "line 1: mouse position must be two whole numbers"},
        {"mouse 1 2 middle", "line 1: unknown mouse buttons 'middle'"},
        {"type", "line 1: type needs text"},
        {"type price \xe2\x82\xac", "line 1: cannot type '\xe2\x82\xac'"},
        {"type bad \xc3", "line 1: cannot type 'malformed UTF-8'"},
        {"type slash \xc0\xaf", "line 1: cannot type 'malformed UTF-8'"}, // overlong '/'
        {"type a\x01z", "line 1: cannot type 'U+0001'"},                  // named, not written raw
        {"shot", "line 1: shot needs one file name"},
        {"dump a b", "line 1: dump needs one file name"},
        {"shot x.jpg", "line 1: shot writes PNG only: 'x.jpg' must end in .png"},
        {"shot picture", "line 1: shot writes PNG only: 'picture' must end in .png"},
        {"shot x.png.jpg", "line 1: shot writes PNG only: 'x.png.jpg' must end in .png"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parsed(c.script, error).has_value()) << c.script;
        // rfind with position 0 can match only at the very start, so this is a prefix check: the
        // message may go on after the expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
    }
}

// The ending is compared without regard to case, but the path is handed on exactly as written,
// which matters where file names are case-sensitive.
TEST(ScriptParse, ShotNamesEndInPngInAnyCase)
{
    for (const char* name : {"a.png", "A.PNG", "dir/b.Png"}) {
        std::string error;
        const auto events = parsed(std::string("shot ") + name, error);
        ASSERT_TRUE(events.has_value()) << name << " -> " << error;
        EXPECT_EQ(events->at(0).path, name);
    }
}

// With the ms suffix a wait may have up to six decimals, one nanosecond being the finest step:
// 12.345678ms is 12,345,678 ns. Ctrl with a letter gives its place in the alphabet, so X, the
// 24th, is 0x18. Shift+F1 gives the same key as F1 alone, and Ext+ and Code+ take the number of an
// extended key or a single byte directly.
TEST(ScriptParse, JournalFormsOfWaitsChordsAndPastes)
{
    // Each row fills both key and waitNs, so the test also checks that a wait leaves the key empty
    // and a key leaves the wait at 0.
    const struct {
        const char* line;
        Kind kind;
        std::string key;
        std::uint64_t waitNs;
    } cases[] = {
        {"wait 12.345678ms", Kind::wait, "", 12'345'678},
        {"wait 0.000001MS", Kind::wait, "", 1},
        {"wait 7ms", Kind::wait, "", 7'000'000},
        {"wait 2.5ms", Kind::wait, "", 2'500'000},
        {"key Ctrl+X", Kind::key, "\x18", 0},
        {"key ctrl+shift+a", Kind::key, "\x01", 0},
        {"key Alt+q", Kind::key, extended(16), 0},
        {"key ALT+0", Kind::key, extended(129), 0},
        {"key Shift+F1", Kind::key, extended(59), 0},
        {"key Ctrl+Alt+Del", Kind::key, extended(83), 0},
        {"key Alt+Enter", Kind::key, "\r", 0},
        {"key +", Kind::key, "+", 0},
        {"key Ext+200", Kind::key, extended(200), 0},
        {"key Code+28", Kind::key, "\x1c", 0},
        {"pastekey Tab", Kind::paste, "\t", 0},
        {"paste #", Kind::paste, "#", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto events = parsed(c.line, error);
        ASSERT_TRUE(events.has_value()) << c.line << " -> " << error;
        // One event per line, which also makes front() valid below.
        ASSERT_EQ(events->size(), 1u) << c.line;
        EXPECT_EQ(events->front().kind, c.kind) << c.line;
        EXPECT_EQ(events->front().key, c.key) << c.line;
        EXPECT_EQ(events->front().waitNs, c.waitNs) << c.line;
    }
    // The limits of those forms: a fraction without ms, a seventh decimal, a point with no digits
    // after it, a chord with no key or an unknown modifier, and 256, which does not fit in a byte.
    const struct {
        const char* script;
        const char* error;
    } refused[] = {
        {"wait 1.5", "line 1: wait needs a number of milliseconds"},
        {"wait 1.2345678ms", "line 1: wait needs a number of milliseconds"},
        {"wait 1.ms", "line 1: wait needs a number of milliseconds"},
        {"wait -1ms", "line 1: wait needs a number of milliseconds"},
        {"wait ms", "line 1: wait needs a number of milliseconds"},
        {"key Ctrl+1", "line 1: unknown key 'Ctrl+1'"},
        {"key Alt+", "line 1: unknown key 'Alt+'"},
        {"key Hyper+a", "line 1: unknown key 'Hyper+a'"},
        {"key Shift+a", "line 1: unknown key 'Shift+a'"},
        {"key Ext+256", "line 1: unknown key 'Ext+256'"},
        {"paste", "line 1: paste needs text"},
        {"pastekey", "line 1: pastekey needs one key name"},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(parsed(c.script, error).has_value()) << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
    }
}

// The same text is read twice: the event parser skips every #! line, leaving only the wait, and
// the header parser collects what they say.
TEST(ScriptParse, HeaderLinesAreCommentsThePlayerReads)
{
    // Header lines may be indented, end in CRLF or follow a command. The file line with only a
    // name and the unknown word are passed over without an error, and "# !" with a space is an
    // ordinary comment.
    const std::string script = "#! journal TX30.EXE\n"
                               "  #! clock 2026-12-22 10:00:00\r\n"
                               "#! mic /tmp/a b.raw\n"
                               "wait 5\n"
                               "#! file TX30.CFG 25 mix64:00ff\n"
                               "#! file PIC.DAT absent\n"
                               "#! file BAD\n"
                               "#! future words\n"
                               "# ! file NOT.ME absent\n";
    std::string error;
    const auto events = parsed(script, error);
    ASSERT_TRUE(events.has_value()) << error;
    EXPECT_EQ(events->size(), 1u);
    std::istringstream in(script);
    const pc::ScriptHeader header = pc::parseScriptHeader(in);
    EXPECT_EQ(header.program, "TX30.EXE");
    EXPECT_EQ(header.clock, "2026-12-22 10:00:00");
    // The path runs to the end of the line, so its space is kept.
    EXPECT_EQ(header.micPath, "/tmp/a b.raw");
    // Only the complete file lines count, in script order: one with size and digest, one marked
    // absent.
    ASSERT_EQ(header.files.size(), 2u);
    EXPECT_EQ(header.files[0].name, "TX30.CFG");
    EXPECT_EQ(header.files[0].sizeBytes, 25u);
    EXPECT_EQ(header.files[0].digest, "mix64:00ff");
    EXPECT_FALSE(header.files[0].absent);
    EXPECT_EQ(header.files[1].name, "PIC.DAT");
    EXPECT_TRUE(header.files[1].absent);
}

} // namespace
