#include "platform/terminal/screen.h"

#include "platform/terminal/cells.h"

namespace pc {
namespace {

VTermScreenCallbacks screenCallbacks(int (*onTermProp)(VTermProp, VTermValue*, void*))
{
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = onTermProp;
    return callbacks;
}

} // namespace

TerminalScreen::TerminalScreen(int rows, int cols) : vterm_(vterm_new(rows, cols))
{
    static const VTermScreenCallbacks callbacks = screenCallbacks(&TerminalScreen::onTermProp);
    vterm_set_utf8(vterm_, 1);
    VTermScreen* vscreen = vterm_obtain_screen(vterm_);
    vterm_screen_set_callbacks(vscreen, &callbacks, this);
    // Full-screen programs draw on the alternate screen and give the shell's lines back.
    vterm_screen_enable_altscreen(vscreen, 1);
    vterm_screen_reset(vscreen, 1);
}

TerminalScreen::~TerminalScreen()
{
    vterm_free(vterm_);
}

int TerminalScreen::onTermProp(VTermProp prop, VTermValue* value, void* user)
{
    if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<TerminalScreen*>(user)->cursorVisible_ = value->boolean != 0;
    return 1;
}

void TerminalScreen::write(std::string_view bytes)
{
    const std::string safe = filter_.pass(bytes);
    if (!safe.empty())
        vterm_input_write(vterm_, safe.data(), safe.size());
}

std::string TerminalScreen::takeAnswers()
{
    std::string answers;
    char buffer[4096];
    std::size_t length = 0;
    while ((length = vterm_output_read(vterm_, buffer, sizeof buffer)) > 0)
        answers.append(buffer, length);
    return answers;
}

void TerminalScreen::show()
{
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
    copyTerminalScreen(vterm_obtain_screen(vterm_), cursor, cursorVisible_);
}

} // namespace pc
