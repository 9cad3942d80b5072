#include "platform/backend/window/view/renderer.h"

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/ascii_case.h"

namespace pc {

namespace {

constexpr unsigned glRendererEnum = 0x1F01; // GL_RENDERER
constexpr int probeTimeoutMs = 5000;

// In the child: SDL's first renderer on a hidden window, and the OpenGL driver behind it.
std::string describeAcceleratedRenderer()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return "";
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0)
        return "";
    std::string description = std::string(info.name) + "\n";
    if (std::string(info.name).rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(glRendererEnum) : nullptr;
        if (name != nullptr)
            description += reinterpret_cast<const char*>(name);
    }
    return description + "\n";
}

std::optional<std::string> readAll(int fd)
{
    std::string text;
    char buffer[256];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, probeTimeoutMs) <= 0)
            return std::nullopt;
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

bool isSoftwareRasterizer(const ProbedRenderer& probed)
{
    if (probed.sdlName == "software")
        return true;
    const std::string driver = lowerCase(probed.driverName);
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (driver.find(rasterizer) != std::string::npos)
            return true;
    }
    return false;
}

RendererKind chooseRenderer(const std::string& requested,
                            const std::optional<ProbedRenderer>& probed)
{
    if (requested == "software")
        return RendererKind::software;
    if (!requested.empty())
        return RendererKind::accelerated;
    return probed && isSoftwareRasterizer(*probed) ? RendererKind::software
                                                   : RendererKind::accelerated;
}

std::optional<ProbedRenderer> probeAcceleratedRenderer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string description = describeAcceleratedRenderer();
        [[maybe_unused]] const ssize_t written =
            write(fds[1], description.data(), description.size());
        _exit(0); // nothing of the parent's (atexit, buffers) runs twice
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return std::nullopt;
    }
    const std::optional<std::string> text = readAll(fds[0]);
    close(fds[0]);
    if (!text)
        kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::size_t end = text ? text->find('\n') : std::string::npos;
    if (end == std::string::npos || end == 0)
        return std::nullopt;
    const std::size_t driverEnd = text->find('\n', end + 1);
    return ProbedRenderer{text->substr(0, end), text->substr(end + 1, driverEnd == std::string::npos
                                                                          ? std::string::npos
                                                                          : driverEnd - end - 1)};
}

} // namespace pc
