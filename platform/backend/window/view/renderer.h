#pragma once
// Which SDL renderer the window takes. SDL's software renderer on the window's own surface
// draws what changed in one thread, and opens at once; SDL cannot tell a GPU from an OpenGL
// stack that rasterizes on the CPU (Mesa's llvmpipe) without opening one, which costs more
// than the window's whole start, so the accelerated renderer is taken only when asked for.
//
// TX30_RENDERER asks: "accelerated" (SDL's first choice), the name of one of SDL's render
// drivers ("opengl", "opengles2", ...), or "software". So does SDL's own SDL_RENDER_DRIVER.
#include <string>

namespace pc {

enum class RendererKind {
    accelerated, // SDL's first choice (or the driver its hint names)
    software,    // SDL's software renderer on the window's surface
};

// The choice for what TX30_RENDERER (or SDL_RENDER_DRIVER) asks; empty when neither is set.
RendererKind chooseRenderer(const std::string& requested);

} // namespace pc
