#pragma once
// A run's input as script text. Entries come in the order of their virtual moments; the text
// moves from one moment to the next with a wait of the nanoseconds between them, and merges
// what happens at one moment: printable keys into one `type` (or `paste`) line, mouse changes
// into the last of them, which is all the program can see of them.
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

struct JournalEntry {
    enum class Kind { key, paste, mouse, shot, hostDecides, fileRead };
    Kind kind = Kind::key;
    std::uint64_t atNs = 0;
    std::string key;      // key, paste: as readKey returns it
    int xPx = 0, yPx = 0; // mouse: the driver's state after the change
    int buttons = 0;      // mouse
    std::string text;     // hostDecides: what; fileRead: "NAME SIZE DIGEST" or "NAME absent"
};

class JournalText {
  public:
    // The lines that are complete once `entry` is taken (those of earlier moments, and the
    // entry's own line unless more may merge with it).
    std::string add(const JournalEntry& entry);
    // The rest, with a wait up to `endNs` when that is later: where the run ended.
    std::string finish(std::uint64_t endNs);

  private:
    struct Mouse {
        int xPx, yPx, buttons;
    };
    std::uint64_t textNs_ = 0; // the moment the text has reached
    std::string run_;          // printable keys at textNs_, not yet written
    bool runIsPaste_ = false;
    std::optional<Mouse> mouse_; // the last mouse change at textNs_, not yet written

    std::string moveTo(std::uint64_t atNs);
    std::string takeRun();
    std::string takeMouse();
    std::string addKey(const std::string& key, bool pasted);
};

} // namespace pc
