// The journal's text: what happens at one moment merged, the waits between moments to the
// nanosecond, every key the window or the page can give spelled so that the script reads it
// back as the same key.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/backend/host_text.h"
#include "platform/backend/journal/journal_text.h"
#include "platform/backend/script.h"
#include "platform/devices/keyboard.h"

namespace {

using Kind = pc::JournalEntry::Kind;
using Entry = pc::JournalEntry;

// Feeds journal entries to pc::JournalText and checks the script text it writes, then reads such
// text back with the script parser. The small builders key, paste, mouse and note make the
// entries, and textOf runs a list of them through one JournalText up to an end time. The first
// test compares whole texts; the second takes each key from keysTheHostsGive through its name and
// through a journal line and expects the same bytes again.
constexpr std::uint64_t ms = 1'000'000;

Entry key(std::uint64_t atNs, std::string k)
{
    return {Kind::key, atNs, std::move(k), 0, 0, 0, {}};
}
Entry paste(std::uint64_t atNs, std::string k)
{
    return {Kind::paste, atNs, std::move(k), 0, 0, 0, {}};
}
Entry mouse(std::uint64_t atNs, int x, int y, int buttons)
{
    return {Kind::mouse, atNs, {}, x, y, buttons, {}};
}
// For the kinds that carry a text instead of input: a shot's file name, a file that was read, or a
// reason why the replay is not exact from there.
Entry note(Kind kind, std::uint64_t atNs, std::string text)
{
    return {kind, atNs, {}, 0, 0, 0, std::move(text)};
}

std::string textOf(const std::vector<Entry>& entries, std::uint64_t endNs)
{
    // One JournalText takes the whole list, because merging needs what came before. Entries are
    // given in order of time, and finish comes last: it adds what is still held back and the wait
    // up to endNs.
    pc::JournalText text;
    std::string all;
    for (const Entry& entry : entries)
        all += text.add(entry);
    return all + text.finish(endNs);
}

TEST(JournalText, MergesOneMomentAndWaitsBetweenMoments)
{
    const std::string f1 = pc::extendedKey(pc::scan::f1);
    // Times are absolute and the waits are the differences between them: 16,683,334 ns is written
    // as 16.683334ms, and the next key, 1 ns later, as 0.000001ms. Where endNs equals the last
    // entry's time, no wait follows at the end. Mouse buttons are bits, so 2 is written as right
    // and 3 as both.
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::uint64_t endNs;
        const char* text;
    } cases[] = {
        {"printable keys of one moment are one type",
         {key(5 * ms, "a"), key(5 * ms, "B"), key(5 * ms, "#")},
         5 * ms,
         "wait 5\ntype aB#\n"},
        {"a wait splits a run; the end is waited for",
         {key(ms, "a"), key(2 * ms, "b")},
         3 * ms,
         "wait 1\ntype a\nwait 1\ntype b\nwait 1\n"},
        {"fine waits to the nanosecond",
         {key(16'683'334, "a"), key(16'683'335, "b")},
         16'683'335,
         "wait 16.683334ms\ntype a\nwait 0.000001ms\ntype b\n"},
        {"a named key ends the run, code page 437 is typed as UTF-8",
         {key(0, "x"), key(0, "\r"), key(0, "\x82"), key(0, f1)},
         0,
         "type x\nkey Enter\ntype \xc3\xa9\nkey F1\n"},
        {"trailing blanks are keys, leading ones stay in the line",
         {key(0, " "), key(0, "a"), key(0, " "), key(0, " ")},
         0,
         "type  a\nkey Space\nkey Space\n"},
        {"chords",
         {key(0, "\x18"), key(0, *pc::altKeyFor('x')), key(0, *pc::altKeyFor('7'))},
         0,
         "key Ctrl+X\nkey Alt+X\nkey Alt+7\n"},
        {"only the last mouse state of a moment, written before the wait",
         {mouse(ms, 1, 2, 0), mouse(ms, 3, 4, 1), mouse(ms, 5, 6, 3), key(2 * ms, "q")},
         2 * ms,
         "wait 1\nmouse 5 6 both\nwait 1\ntype q\n"},
        {"pastes apart from typed keys",
         {key(0, "a"), paste(0, "b"), paste(0, "c"), paste(0, "\r")},
         0,
         "type a\npaste bc\npastekey Enter\n"},
        {"shots after the input of their moment",
         {key(ms, "a"), mouse(ms, 7, 8, 2), note(Kind::shot, ms, "x.png")},
         ms,
         "wait 1\ntype a\nmouse 7 8 right\nshot x.png\n"},
        {"comments at their moment",
         {note(Kind::fileRead, ms, "TX30.CFG absent"),
          note(Kind::hostDecides, 2 * ms, "the host command 'ls'")},
         2 * ms,
         "wait 1\n#! file TX30.CFG absent\nwait 1\n# not replayed exactly from here: the host "
         "command 'ls'\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.entries, c.endNs), c.text) << c.what;
}

// Every key the window and the page pass to the PC, by its bytes.
std::vector<std::string> keysTheHostsGive()
{
    std::vector<std::string> keys;
    for (int code = 1; code <= 26; ++code) // Ctrl+A to Ctrl+Z, Backspace, Tab, Enter among them
        keys.emplace_back(1, static_cast<char>(code));
    keys.emplace_back("\x1b");
    // Goes from the byte to its text and back to keys, the way typed text arrives, so a code whose
    // text is refused is left out and one that maps to another key adds that key.
    for (int code = 32; code <= 255; ++code) {
        const pc::TextKeys typed =
            pc::keysForText(pc::textOfKey(std::string(1, static_cast<char>(code))));
        if (typed.refused.empty())
            keys.insert(keys.end(), typed.keys.begin(), typed.keys.end());
    }
    for (const int scanCode : {pc::scan::up, pc::scan::down, pc::scan::left, pc::scan::right,
                               pc::scan::home, pc::scan::end, pc::scan::pageUp, pc::scan::pageDown,
                               pc::scan::insert, pc::scan::del, pc::scan::f11, pc::scan::f12})
        keys.push_back(pc::extendedKey(scanCode));
    // Relies on the scan codes of F1 to F10 being consecutive; F11 and F12 stand outside that run
    // and are named in the list above.
    for (int f = pc::scan::f1; f <= pc::scan::f10; ++f)
        keys.push_back(pc::extendedKey(f));
    // altKeyFor gives an optional, dereferenced here without a check, so it must know all of these
    // letters and digits.
    for (const char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789"))
        keys.push_back(*pc::altKeyFor(c));
    keys.push_back(pc::extendedKey(200)); // none of the hosts', spelled all the same
    keys.emplace_back(1, '\x1c');
    return keys;
}

TEST(JournalText, EveryKeyReadsBackAsItself)
{
    const std::vector<std::string> keys = keysTheHostsGive();
    // Guards against a loop that passes because the list is nearly empty. The fixed parts give 87
    // keys and the codes 32 to 255 up to 224 more if each yields one, 311 in all, which leaves
    // room for ten refusals.
    ASSERT_GT(keys.size(), 300u);
    for (const std::string& k : keys) {
        const std::string name = pc::scriptNameOfKey(k);
        const auto back = pc::keyFromName(name);
        // Stops the test here, since the next line dereferences the result.
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(*back, k) << name;
        // And as a journal line, through the whole parser.
        std::istringstream in(textOf({key(0, k)}, 0));
        std::string error;
        const auto events = pc::parseScript(in, error);
        ASSERT_TRUE(events.has_value()) << name << ": " << error;
        // The entry and the end are both at 0, so no wait is written and the line must parse to a
        // single event. A key spelled as two would show here.
        ASSERT_EQ(events->size(), 1u) << name;
        EXPECT_EQ(events->front().key, k) << name;
    }
}

} // namespace
