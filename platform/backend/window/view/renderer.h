#pragma once
// Which SDL renderer fits the machine. Where the accelerated renderer is a software rasterizer
// (no GPU: Mesa's llvmpipe, softpipe or swrast), its threaded OpenGL stack costs far more CPU
// and memory than it saves; SDL's software renderer on the window's own surface does the same
// work in one thread. Where a GPU draws, the accelerated renderer is kept.
//
// TX30_RENDERER overrides the choice: "software", "accelerated", or the name of one of SDL's
// render drivers ("opengl", "opengles2", ...). So does SDL's own SDL_RENDER_DRIVER.
#include <optional>
#include <string>

namespace pc {

enum class RendererKind {
    accelerated, // SDL's first choice (or the driver its hint names)
    software,    // SDL's software renderer on the window's surface
};

// What SDL's accelerated renderer turned out to be on this machine.
struct ProbedRenderer {
    std::string sdlName;    // SDL's renderer name: "opengl", "opengles2", "software", ...
    std::string driverName; // for an OpenGL renderer, GL_RENDERER: "llvmpipe (LLVM 15...)"
};

// A renderer that rasterizes on the CPU, by its names.
bool isSoftwareRasterizer(const ProbedRenderer& probed);

// The choice for TX30_RENDERER's value (empty when unset) and, when that leaves it to the
// machine, what the probe found; no answer from the probe keeps the accelerated renderer.
RendererKind chooseRenderer(const std::string& requested,
                            const std::optional<ProbedRenderer>& probed);

// Opens SDL's accelerated renderer in a child process, so that this one never loads the
// OpenGL stack it may not use, and reports what it is; nullopt when the child cannot tell.
// Call before SDL's video starts in this process.
std::optional<ProbedRenderer> probeAcceleratedRenderer();

} // namespace pc
