#pragma once
// A test session over the headless backend: press keys, move the mouse, let N ms of virtual
// time pass, look at the screen, then check files. Each Session starts a fresh PC in a fresh
// temporary directory and leaves it again.
//
//   harness::Session s;
//   s.wait(100).key("C").wait(700).capture(shot).type("EXIT").key("Enter");
//   int status = s.run(tx30Main);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/script.h"
#include "platform/screen/screen.h"

namespace harness {

class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Session& key(const std::string& name); // a script key name: "a", "Esc", "F1", ...
    Session& type(const std::string& text);
    Session& mouse(int x, int y, int buttons = 0);
    Session& wait(int ms);
    Session& capture(pc::Screen& into);       // a copy of the screen at that moment
    Session& at(std::function<void()> call);  // runs test code at that moment
    Session& script(const std::string& text); // script lines, as in a --script file

    // Runs the program headless with a fixed clock ("2026-12-22 10:00:00" unless set);
    // returns its exit status, 124 when stopped at the limit.
    int run(void (*entry)(), double limitS = 10);
    Session& clock(const std::string& when);
    std::uint64_t endedAtNs() const { return endedAtNs_; }

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const;

  private:
    std::vector<pc::ScriptEvent> events_;
    std::string dir_;
    std::string oldDir_;
    std::string clock_ = "2026-12-22 10:00:00";
    std::uint64_t endedAtNs_ = 0;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// Text mode: the rows as lines of UTF-8, trailing blanks kept.
std::string screenText(const pc::Screen& screen);
// Graphics: the palette index at (x, y), -1 off the screen.
int paletteIndexAt(const pc::Screen& screen, int x, int y);
// Compares against a reviewed reference dump in tests/; on a mismatch writes the actual dump
// beside it (graphics: also NAME.actual.png and NAME.expected.png in the screen's palette) and
// returns a message with the count of differing pixels, the box around them and the first one
// (text: the first differing row). Empty when equal; then it removes what an earlier mismatch
// left. With the environment variable TX30_UPDATE_REFERENCES=1 it rewrites the reference.
std::string compareWithReference(const pc::Screen& screen, const std::string& referencePath);

} // namespace harness
