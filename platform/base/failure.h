#pragma once
// Failures of the PC's services and the two ways a program's run ends early.
#include <stdexcept>
#include <string>

namespace pc {

// A service could not do what it was asked. The message is the PC's own wording
// ("File not found", "Path not found", "Input past end of file", "Subscript out of range",
// "Out of memory", "Out of DATA", ...); `detail` names the object, e.g. the file name.
struct Failure : std::runtime_error {
    Failure(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail(std::move(detail))
    {
    }
    std::string detail;
};

// Thrown by endProgram(); carries the exit status up to main, which shuts the backend down.
// After endProgramAfterFailure() it also carries the failure, which main reports to the host.
struct ProgramEnd {
    int status = 0;
    std::string failureMessage;
    std::string failureDetail;
};

// Thrown by a backend that stops the program from outside: the headless limit (status 124),
// a closed window (status 0), a display that went away (status 3, with a message for the
// host). Never caught by program code.
struct ProgramStopped {
    explicit ProgramStopped(int status = 124, std::string message = {})
        : status(status), message(std::move(message))
    {
    }
    int status;
    std::string message; // said on stderr after the program's name, when not empty
};

} // namespace pc
