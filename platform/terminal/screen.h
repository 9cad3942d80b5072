#pragma once
// The screen of a pseudo-terminal: what a host command writes goes through the filter into
// the terminal library, whose state layer (the parser, the cursor, the modes) tells this
// screen what to draw; the cells are kept here and copied into the PC's text screen.
#include <vterm.h>

#include <string>
#include <string_view>

#include "platform/terminal/filter.h"
#include "platform/terminal/grid.h"

namespace pc {

class TerminalScreen {
  public:
    TerminalScreen(int rows, int cols);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void write(std::string_view bytes); // any bytes at all
    void endOutput();                   // the command has ended: a sequence begun is dropped
    std::string takeAnswers();          // what the terminal sends back: replies and keys
    void show();                        // into the PC's text cells, with the cursor
    VTerm* library() { return vterm_; } // for the keyboard

    // The cell as shown: with the screen's reverse mode applied.
    TerminalCell cellAt(int row, int col) const;
    int rows() const { return primary_.rows(); }
    int cols() const { return primary_.cols(); }
    const VTermState* state() const { return state_; } // for the palette

  private:
    static VTermStateCallbacks stateCallbacks();
    static int onPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* user);
    static int onScrollRect(VTermRect rect, int downward, int rightward, void* user);
    static int onErase(VTermRect rect, int selective, void* user);
    static int onSetPenAttr(VTermAttr attr, VTermValue* value, void* user);
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);
    TerminalGrid& shownGrid() { return altScreen_ ? alternate_ : primary_; }

    VTerm* vterm_ = nullptr;
    VTermState* state_ = nullptr;
    TerminalFilter filter_;
    TerminalGrid primary_;
    TerminalGrid alternate_; // full-screen programs draw here and give the shell's lines back
    TerminalPen pen_;
    bool altScreen_ = false;
    bool reverseScreen_ = false;
    bool cursorVisible_ = true;
};

} // namespace pc
