#pragma once
// The screen of a pseudo-terminal: what a host command writes goes through the filter into
// the terminal library, which keeps the cells; they are copied into the PC's text screen.
#include <vterm.h>

#include <string>
#include <string_view>

#include "platform/terminal/filter.h"

namespace pc {

class TerminalScreen {
  public:
    TerminalScreen(int rows, int cols);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void write(std::string_view bytes); // any bytes at all
    std::string takeAnswers();          // what the terminal sends back: replies and keys
    void show();                        // into the PC's text cells, with the cursor
    VTerm* library() { return vterm_; } // for the keyboard

  private:
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);

    VTerm* vterm_ = nullptr;
    TerminalFilter filter_;
    bool cursorVisible_ = true;
};

} // namespace pc
