// The headless script: key names, typed text in code page 437, the event list and errors.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/script.h"
#include "platform/devices/keyboard.h"

namespace {

using Kind = pc::ScriptEvent::Kind;

std::string extended(int scanCode)
{
    return std::string{'\0', static_cast<char>(scanCode)};
}

std::optional<std::vector<pc::ScriptEvent>> parsed(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return pc::parseScript(in, error);
}

TEST(ScriptKeys, EveryNamedKeyInAnyCase)
{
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
        const auto key = pc::keyFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.key) << c.name;
    }
    for (const char* unknown :
         {"", "Esca", "Page", "PageUpp", "Pg Up", "F13", "F0", "ab", "\xe2\x82\xac" /* € */})
        EXPECT_FALSE(pc::keyFromName(unknown).has_value()) << unknown;
}

TEST(ScriptParse, EventsInOrderWithTheirLines)
{
    std::string error;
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
    const std::string typed = "\xa5"
                              "and\xa3 \x82#";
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
    const auto& mouse = e[2 + typed.size()];
    EXPECT_EQ(mouse.kind, Kind::mouse);
    EXPECT_EQ(mouse.x, 10);
    EXPECT_EQ(mouse.y, -3);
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
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
    }
}

TEST(ScriptParse, ShotNamesEndInPngInAnyCase)
{
    for (const char* name : {"a.png", "A.PNG", "dir/b.Png"}) {
        std::string error;
        const auto events = parsed(std::string("shot ") + name, error);
        ASSERT_TRUE(events.has_value()) << name << " -> " << error;
        EXPECT_EQ(events->at(0).path, name);
    }
}

} // namespace
