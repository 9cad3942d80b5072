/*
 * Builds script text from entries while holding back what may still merge: a run of printable keys
 * and the last mouse state. Adding an entry first moves the text to its moment, which writes out
 * what was held from an earlier one; then the entry is held or its line written. Each call returns
 * only the newly completed text, so the caller must join the results in order, with that of
 * finish() last.
 */
#include "platform/backend/journal/journal_text.h"

#include "platform/backend/script.h"

namespace pc {
namespace {

const char* buttonsName(int buttons)
{
    switch (buttons & 3) {
    case 1: return "left";
    case 2: return "right";
    case 3: return "both";
    default: return "none";
    }
}

// Trailing blanks of a line are easily lost in an editor, so a run's last spaces are keys.
std::string runLines(const std::string& keys, bool pasted)
{
    // When all keys are spaces, find_last_not_of gives npos and adding 1 wraps to 0, so no type
    // line is written. "ab" with two spaces after it gives end 2: "type ab", then two "key Space"
    // lines.
    const std::size_t end = keys.find_last_not_of(' ') + 1;
    std::string text;
    if (end > 0) {
        text += pasted ? "paste " : "type ";
        for (std::size_t i = 0; i < end; ++i)
            text += textOfKey(keys.substr(i, 1));
        text += "\n";
    }
    for (std::size_t i = end; i < keys.size(); ++i)
        text += pasted ? "pastekey Space\n" : "key Space\n";
    return text;
}

} // namespace

std::string JournalText::takeRun()
{
    std::string text = run_.empty() ? std::string() : runLines(run_, runIsPaste_);
    run_.clear();
    return text;
}

std::string JournalText::takeMouse()
{
    if (!mouse_)
        return {};
    std::string text = "mouse " + std::to_string(mouse_->xPx) + " " + std::to_string(mouse_->yPx) +
                       " " + buttonsName(mouse_->buttons) + "\n";
    mouse_.reset();
    return text;
}

std::string JournalText::moveTo(std::uint64_t atNs)
{
    if (atNs <= textNs_)
        return {};
    // What is held belongs to the old moment, so it must come before the wait.
    std::string text = takeRun() + takeMouse();
    text += "wait " + waitText(atNs - textNs_) + "\n";
    textNs_ = atNs;
    return text;
}

std::string JournalText::addKey(const std::string& key, bool pasted)
{
    std::string text;
    // Typed and pasted keys cannot share a line, so a change between them ends the run.
    if (pasted != runIsPaste_)
        text += takeRun();
    runIsPaste_ = pasted;
    if (typesAsText(key)) {
        run_ += key;
        return text;
    }
    text += takeRun();
    return text + (pasted ? "pastekey " : "key ") + scriptNameOfKey(key) + "\n";
}

std::string JournalText::add(const JournalEntry& entry)
{
    std::string text = moveTo(entry.atNs);
    switch (entry.kind) {
    case JournalEntry::Kind::key: return text + addKey(entry.key, false);
    case JournalEntry::Kind::paste: return text + addKey(entry.key, true);
    case JournalEntry::Kind::mouse:
        mouse_ = Mouse{entry.xPx, entry.yPx, entry.buttons};
        return text;
    case JournalEntry::Kind::shot:
        // A shot also writes the held mouse state, so that the replay has it before the picture;
        // the two comment kinds below leave it held.
        return text + takeRun() + takeMouse() + "shot " + entry.text + "\n";
    case JournalEntry::Kind::hostDecides:
        return text + takeRun() + "# not replayed exactly from here: " + entry.text + "\n";
    case JournalEntry::Kind::fileRead: return text + takeRun() + "#! file " + entry.text + "\n";
    }
    return text;
}

std::string JournalText::finish(std::uint64_t endNs)
{
    std::string text = moveTo(endNs);
    return text + takeRun() + takeMouse();
}

} // namespace pc
