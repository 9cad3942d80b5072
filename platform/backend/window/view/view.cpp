#include "platform/backend/window/view/view.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/backend/window/view/identity.h"
#include "platform/backend/window/view/renderer.h"
#include "platform/backend/window/view/shared_image.h"
#include "platform/backend/window/view/surface.h"
#include "platform/base/failure.h"

namespace pc {

// The asked scale, or less when the window would not fit the display; said once.
static WindowSize windowSize(const Options& options, const ProgramInfo& info)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        const int scale = std::max(options.scale, 1);
        return {monitorWidthPx * scale, monitorHeightPx * scale, false};
    }
    const WindowSize size = pickWindowSize(options.scale, usable.w, usable.h);
    if (size.reduced)
        std::cerr << nameInMessages(info) << ": --scale " << options.scale
                  << " does not fit the display (" << usable.w << "x" << usable.h
                  << " usable); the window opens at " << size.widthPx << "x" << size.heightPx
                  << "\n";
    return size;
}

// TX30_RENDERER, else SDL's own hint, else the software renderer.
static RendererKind pickRenderer()
{
    const char* requested = std::getenv("TX30_RENDERER");
    if (requested != nullptr && *requested != '\0')
        return chooseRenderer(requested);
    const char* sdlDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return chooseRenderer(sdlDriver != nullptr ? sdlDriver : "");
}

static SDL_Renderer* createRenderer(SDL_Window* window, RendererKind kind)
{
    if (kind == RendererKind::accelerated) {
        const char* requested = std::getenv("TX30_RENDERER");
        if (requested != nullptr && *requested != '\0' && std::string(requested) != "accelerated")
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, requested);
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0))
            return renderer;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Without an X or Wayland server to talk to, SDL would try each of its drivers in turn (and
// the Wayland library would complain on stderr) before it settles on one that shows nothing;
// a driver the user names in SDL_VIDEODRIVER is left to SDL.
static void requireDisplayServer()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY"))
        return;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (set("WAYLAND_DISPLAY") && (wayland[0] == '/' || set("XDG_RUNTIME_DIR")))
        return;
    throw Failure("No display", set("WAYLAND_DISPLAY")
                                    ? "XDG_RUNTIME_DIR is not set"
                                    : "neither DISPLAY nor WAYLAND_DISPLAY is set");
}

// SDL falls back to drivers that show nothing to anyone; those are no display.
static void requireVisibleDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if (name == "offscreen" || name == "dummy" || name.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Failure("No display", "SDL video driver " + (name.empty() ? "none" : name));
    }
}

// A surface shared with the X server where it can be had, else the window's own surface from
// SDL; else SDL's software renderer.
static void useSurface(View& view)
{
    view.sharedImage = openSharedImage(view.window);
    if (view.sharedImage != nullptr || SDL_GetWindowSurface(view.window) != nullptr)
        view.onSurface = true;
    else
        view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_SOFTWARE);
}

void openView(View& view, const Options& options, const ProgramInfo& info)
{
    // SIGINT and SIGTERM are the program's own: they stop it in order with 130 and 143,
    // not as a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    requireDisplayServer();
    const RendererKind renderer = pickRenderer();
    // Without an accelerated renderer the window's own surface is the display's shared memory,
    // not a texture of an OpenGL stack behind it (SDL's environment variable still has the
    // last word).
    if (renderer == RendererKind::software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const WindowClassName className(info.fileName);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Failure("No display", SDL_GetError());
    requireVisibleDriver();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const WindowSize size = windowSize(options, info);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    view.title = info.title;
    view.window = SDL_CreateWindow(info.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.widthPx, size.heightPx, flags);
    if (view.window == nullptr)
        throw Failure("No display", SDL_GetError());
    SDL_SetWindowMinimumSize(view.window, monitorWidthPx / 4, monitorHeightPx / 4);
    setWindowIcon(view.window);
    if (renderer == RendererKind::software)
        useSurface(view);
    else
        view.renderer = createRenderer(view.window, renderer);
    if (view.renderer == nullptr && !view.onSurface) {
        closeView(view);
        throw Failure("No display", SDL_GetError());
    }
    view.fullscreen = options.fullscreen;
    view.scaling = options.scaling;
}

void closeView(View& view)
{
    closeSharedImage(view.sharedImage);
    if (view.texture != nullptr)
        SDL_DestroyTexture(view.texture);
    if (view.renderer != nullptr)
        SDL_DestroyRenderer(view.renderer);
    if (view.window != nullptr)
        SDL_DestroyWindow(view.window);
    view = View{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// True when the texture is new (all of it must be uploaded).
static bool fitTexture(View& view, int widthPx, int heightPx)
{
    if (view.texture != nullptr && view.textureWidthPx == widthPx &&
        view.textureHeightPx == heightPx)
        return false;
    if (view.texture != nullptr)
        SDL_DestroyTexture(view.texture);
    view.texture = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, widthPx, heightPx);
    if (view.texture == nullptr)
        throw Failure("No display", SDL_GetError());
    SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeNearest);
    view.textureWidthPx = widthPx;
    view.textureHeightPx = heightPx;
    return true;
}

static void presentThroughRenderer(View& view, const Frame& frame, RowBand changed)
{
    if (fitTexture(view, frame.widthPx, frame.heightPx))
        changed = {0, frame.heightPx - 1};
    changed.firstPx = std::max(changed.firstPx, 0);
    changed.lastPx = std::min(changed.lastPx, frame.heightPx - 1);
    if (!changed.empty()) {
        const SDL_Rect rows{0, changed.firstPx, frame.widthPx,
                            changed.lastPx - changed.firstPx + 1};
        SDL_UpdateTexture(view.texture, &rows,
                          &frame.rgb[static_cast<std::size_t>(changed.firstPx * frame.widthPx)],
                          frame.widthPx * 4);
    }
    int outputWidthPx = 0, outputHeightPx = 0;
    SDL_GetRendererOutputSize(view.renderer, &outputWidthPx, &outputHeightPx);
    const PictureRect picture =
        placePicture(view.scaling, outputWidthPx, outputHeightPx, frame.widthPx, frame.heightPx);
    const SDL_Rect target{picture.xPx, picture.yPx, picture.widthPx, picture.heightPx};
    // The black bars beside a picture that does not fill the window; none when it does.
    if (picture.widthPx < outputWidthPx || picture.heightPx < outputHeightPx) {
        SDL_SetRenderDrawColor(view.renderer, 0, 0, 0, 255);
        SDL_RenderClear(view.renderer);
    }
    SDL_RenderCopy(view.renderer, view.texture, nullptr, &target);
    SDL_RenderPresent(view.renderer);
}

void presentFrame(View& view, const Frame& frame, const ChangedArea& changed)
{
    if (frame.widthPx <= 0 || frame.heightPx <= 0 ||
        frame.rgb.size() != static_cast<std::size_t>(frame.widthPx * frame.heightPx))
        return;
    if (view.onSurface)
        presentOnSurface(view, frame, changed);
    else
        presentThroughRenderer(view, frame, changed.rows);
}

void toggleFullscreen(View& view)
{
    view.fullscreen = !view.fullscreen;
    SDL_SetWindowFullscreen(view.window, view.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void showHostPointer(View& view, bool shown)
{
    if (shown == view.hostPointerShown)
        return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    view.hostPointerShown = shown;
}

void setViewTitle(View& view, const std::string& title)
{
    SDL_SetWindowTitle(view.window, title.c_str());
}

PictureRect windowPicture(const View& view, int frameWidthPx, int frameHeightPx)
{
    int widthPx = 0, heightPx = 0;
    SDL_GetWindowSize(view.window, &widthPx, &heightPx);
    return placePicture(view.scaling, widthPx, heightPx, frameWidthPx, frameHeightPx);
}

void switchScaling(View& view, int frameWidthPx, int frameHeightPx)
{
    int widthPx = 0, heightPx = 0;
    SDL_GetWindowSize(view.window, &widthPx, &heightPx);
    const Scaling now = scalingFor(view.scaling, widthPx, heightPx, frameWidthPx, frameHeightPx);
    view.scaling = now == Scaling::sharp ? Scaling::fill : Scaling::sharp;
}

} // namespace pc
