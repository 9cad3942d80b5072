#pragma once
// Whole-shell sessions: the program directory the shell measures, and the way through the
// start-up report to the desktop.
#include <cstddef>
#include <string>

#include "platform/pc.h"
#include "shell/desktop/handover.h"
#include "shell/startup.h"
#include "tests/harness/session.h"

namespace shell_test {

// 20 bytes that load as the defaults but with the "red" scheme.
constexpr const char* redConfigBytes = "1\r\n0\r\n\"red\"\r\n0\r\n15\r\n";
constexpr const char* defaultConfigBytes = "1\r\n0\r\n\"default\"\r\n0\r\n15\r\n";

// Virtual times with room to spare: the start-up up to its key wait, a short step.
constexpr int startupMs = 2500;
constexpr int stepMs = 300;

struct Directory {
    bool source = true;
    bool program = true;
    const char* config = defaultConfigBytes; // nullptr: no TX30.CFG
};

inline void layOutShellDirectory(const harness::Session& session, const Directory& files = {})
{
    if (files.source)
        harness::writeFile(session.path("TX30.BAS"), std::string(41000, 'B'));
    if (files.program)
        harness::writeFile(session.path("TX30.EXE"), std::string(150000, 'E'));
    if (files.config != nullptr)
        harness::writeFile(session.path("TX30.CFG"), files.config);
    // Present and of the right size, so the font is not captured afresh.
    harness::writeFile(session.path("BASEFONT.DAT"), std::string(255 * 81, '\0'));
}

inline harness::Session& reachDesktop(harness::Session& session)
{
    return session.wait(startupMs).key("Enter").wait(stepMs);
}

inline int runShell(harness::Session& session, double limitS = 1)
{
    shell::resetShellState();
    return session.run(shell::tx30Main, limitS);
}

// A row of the text screen that reads exactly `line`, trailing blanks aside.
inline bool hasLine(const pc::Screen& screen, const std::string& line)
{
    const std::string text = harness::screenText(screen);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string row = text.substr(start, end - start);
        row.erase(row.find_last_not_of(' ') + 1);
        if (row == line)
            return true;
        start = end + 1;
    }
    return false;
}

inline bool showsText(const pc::Screen& screen, const std::string& part)
{
    return harness::screenText(screen).find(part) != std::string::npos;
}

} // namespace shell_test
