// Host commands in the text screen. The command runs in a pseudo-terminal of 80x50; its
// output goes through a filter into libvterm, which keeps the terminal's screen; that screen
// is copied into the PC's text cells after every read, so colours, cursor moves and
// full-screen programs show as they would in a terminal window.
// While the command runs, virtual time follows the wall clock: the window keeps showing
// frames and a headless script's waits are real waits.
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/hangup.h"
#include "platform/terminal/screen.h"
#include "platform/text/output.h"

namespace pc {
namespace {

constexpr int terminalRows = terminalRowsShown;
constexpr int terminalCols = terminalColsShown;

struct ChildTerminal {
    pid_t pid = -1;
    int masterFd = -1;
    std::unique_ptr<TerminalScreen> screen;

    ChildTerminal() = default;
    ChildTerminal(const ChildTerminal&) = delete;
    ChildTerminal& operator=(const ChildTerminal&) = delete;
    // Left while the command still runs (the window was closed, the program stopped): the
    // terminal is hung up as a terminal window's closing would.
    ~ChildTerminal()
    {
        if (masterFd >= 0)
            close(masterFd);
        if (pid > 0)
            hangUpSession(pid);
    }
};

// A signal ignored or blocked here (the program started in the background of a script, with
// SIGINT and SIGQUIT ignored) would stay so across exec: Ctrl+C could not stop the command.
// The command starts as from a terminal of its own, every signal at its default and none
// blocked.
void giveDefaultSignals()
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        sigaction(signalNumber, &byDefault, nullptr); // refused for SIGKILL, SIGSTOP: no matter
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void execInChild(const std::string& commandLine)
{
    giveDefaultSignals();
    setenv("TERM", "xterm", 1);
    setenv("COLUMNS", "80", 1);
    setenv("LINES", "50", 1);
    if (commandLine.empty()) {
        const char* userShell = std::getenv("SHELL");
        const char* shell = (userShell && userShell[0] == '/' && access(userShell, X_OK) == 0)
                                ? userShell
                                : "/bin/sh";
        execl(shell, shell, "-i", static_cast<char*>(nullptr));
    } else {
        execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
}

void startChild(ChildTerminal& terminal, const std::string& commandLine)
{
    winsize size{};
    size.ws_row = terminalRows;
    size.ws_col = terminalCols;
    const pid_t pid = forkpty(&terminal.masterFd, nullptr, nullptr, &size);
    if (pid < 0)
        throw Failure("Out of memory", "cannot start the command processor");
    if (pid == 0)
        execInChild(commandLine);
    terminal.pid = pid;
    fcntl(terminal.masterFd, F_SETFL, fcntl(terminal.masterFd, F_GETFL) | O_NONBLOCK);
    fcntl(terminal.masterFd, F_SETFD, FD_CLOEXEC);
    terminal.screen = std::make_unique<TerminalScreen>(terminalRows, terminalCols);
}

void writeAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written <= 0) {
            if (written < 0 && errno == EAGAIN) {
                pollfd waitFor{fd, POLLOUT, 0};
                poll(&waitFor, 1, 10);
                continue;
            }
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Answers the terminal owes the program (cursor reports and the like), and typed keys.
void flushTerminalOutput(ChildTerminal& terminal)
{
    const std::string answers = terminal.screen->takeAnswers();
    writeAll(terminal.masterFd, answers.data(), answers.size());
}

// Returns false once the pseudo-terminal has closed (every writer has gone).
bool readChildOutput(ChildTerminal& terminal, int timeoutMs)
{
    pollfd readable{terminal.masterFd, POLLIN, 0};
    if (poll(&readable, 1, timeoutMs) <= 0)
        return true;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(terminal.masterFd, buffer, sizeof buffer);
        if (got > 0) {
            terminal.screen->write(std::string_view(buffer, static_cast<std::size_t>(got)));
            continue;
        }
        if (got < 0 && errno == EAGAIN)
            return true;
        return false; // EIO or end: the slave side is closed
    }
}

void forwardKey(ChildTerminal& terminal, const std::string& key)
{
    const VTermModifier none = VTERM_MOD_NONE;
    VTerm* vterm = terminal.screen->library();
    if (key.size() == 2 && key[0] == '\0') {
        const int scanCode = static_cast<unsigned char>(key[1]);
        const VTermKey vkey = terminalKeyForScanCode(scanCode);
        if (vkey != VTERM_KEY_NONE)
            vterm_keyboard_key(vterm, vkey, none);
        else if (const char chordKey = altChordKey(scanCode); chordKey != 0)
            vterm_keyboard_unichar(vterm, chordKey, VTERM_MOD_ALT); // ESC and the key
    } else if (key.size() == 1) {
        const auto code = static_cast<unsigned char>(key[0]);
        if (code == 13)
            vterm_keyboard_key(vterm, VTERM_KEY_ENTER, none);
        else if (code == 8)
            vterm_keyboard_key(vterm, VTERM_KEY_BACKSPACE, none);
        else if (code == 9)
            vterm_keyboard_key(vterm, VTERM_KEY_TAB, none);
        else if (code == 27)
            vterm_keyboard_key(vterm, VTERM_KEY_ESCAPE, none);
        else if (code < 32)
            writeAll(terminal.masterFd, key.data(), 1); // Ctrl combinations as typed
        else
            vterm_keyboard_unichar(vterm, terminalCharForKey(code), none);
    }
    flushTerminalOutput(terminal);
}

int exitStatusOf(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return 1;
}

// Virtual time spent so far follows the wall clock while the command runs.
class WallClockFollower {
  public:
    void spendElapsed()
    {
        const auto now = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_);
        last_ = now;
        spendNs(static_cast<std::uint64_t>(std::max<std::int64_t>(elapsed.count(), 100'000)));
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

int runUntilExit(ChildTerminal& terminal)
{
    WallClockFollower follower;
    TextReading reading; // a paste goes to the command, not to the key that follows its end
    int waitStatus = 0;
    bool open = true;
    for (;;) {
        open = readChildOutput(terminal, 2) && open;
        flushTerminalOutput(terminal);
        terminal.screen->show();
        const std::string key = readKey();
        if (!key.empty() && open)
            forwardKey(terminal, key);
        follower.spendElapsed();
        const pid_t done = waitpid(terminal.pid, &waitStatus, WNOHANG);
        if (done == terminal.pid) {
            terminal.pid = -1;
            break;
        }
    }
    // Output still in the pseudo-terminal after the command ended.
    while (open && readChildOutput(terminal, 20)) {
        pollfd more{terminal.masterFd, POLLIN, 0};
        if (poll(&more, 1, 0) <= 0)
            break;
    }
    terminal.screen->endOutput();
    terminal.screen->show();
    return exitStatusOf(waitStatus);
}

void waitForKeyAfter(int status)
{
    mutableScreen().inputCursorShown = false;
    // On the row below the command's last; below the bottom row, the screen scrolls up first
    // so that the command's last line stays.
    const int lastRow = screen().textRows;
    if (screen().cursorRow >= lastRow) {
        locate(lastRow, 1);
        print("");
    } else {
        locate(screen().cursorRow + 1, 1);
    }
    setTextColour(15);
    print("[exit status " + std::to_string(status) + "] Press any key to continue...",
          PrintEnd::none);
    waitForKey();
}

} // namespace

bool terminalAvailable()
{
    return true;
}

int runInTerminal(const std::string& commandLine)
{
    if (screen().mode != 0 || screen().textRows != terminalRows) {
        setMode(0);
        setTextSize(terminalCols, terminalRows);
    }
    clearScreen();
    int status = 0;
    {
        ChildTerminal terminal;
        startChild(terminal, commandLine);
        status = runUntilExit(terminal);
    }
    waitForKeyAfter(status);
    mutableScreen().inputCursorShown = false;
    return status;
}

} // namespace pc
