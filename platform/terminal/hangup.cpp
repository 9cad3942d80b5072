#include "platform/terminal/hangup.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace pc {
namespace {

constexpr auto graceTime = std::chrono::milliseconds(1000);
constexpr auto pollStep = std::chrono::milliseconds(10);

struct ProcessStat {
    char state = '?';
    pid_t session = -1;
};

// From /proc/PID/stat: "pid (comm) state ppid pgrp session ..."; comm may hold blanks and
// parentheses, so the fields are counted from the last ')'.
ProcessStat statOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    ProcessStat stat;
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return stat;
    char state = '?';
    long parent = 0, group = 0, session = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld %ld", &state, &parent, &group,
                    &session) == 4) {
        stat.state = state;
        stat.session = static_cast<pid_t>(session);
    }
    return stat;
}

// The live (not yet dead) processes of a session.
std::vector<pid_t> sessionMembers(pid_t session)
{
    std::vector<pid_t> members;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return members;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const ProcessStat stat = statOf(static_cast<pid_t>(pid));
        if (stat.session == session && stat.state != 'Z' && stat.state != 'X')
            members.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return members;
}

void signalSession(pid_t session, int signal)
{
    kill(-session, signal); // the leader's own group, even where /proc cannot be read
    for (const pid_t member : sessionMembers(session))
        kill(member, signal);
}

void reap(pid_t leader, bool& reaped, int flags)
{
    if (!reaped && waitpid(leader, nullptr, flags) == leader)
        reaped = true;
}

} // namespace

void hangUpSession(pid_t leader)
{
    bool reaped = false;
    signalSession(leader, SIGHUP);
    signalSession(leader, SIGCONT); // a stopped job takes its hang-up only once it runs
    const auto deadline = std::chrono::steady_clock::now() + graceTime;
    while (std::chrono::steady_clock::now() < deadline) {
        reap(leader, reaped, WNOHANG);
        if (reaped && sessionMembers(leader).empty())
            return;
        std::this_thread::sleep_for(pollStep);
    }
    signalSession(leader, SIGKILL);
    reap(leader, reaped, 0);
}

} // namespace pc
