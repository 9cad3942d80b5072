#pragma once
// The SDL window and what it shows: the frame with nearest sampling in the 4:3 picture
// rectangle. With an accelerated renderer, one streaming texture of the frame, the whole
// picture drawn at every present; without one, the window's own surface, in which only what
// changed is drawn and sent to the display.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/changed_area.h"
#include "platform/backend/options.h"
#include "platform/backend/render.h"
#include "platform/backend/window/picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace pc {

struct View {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidthPx = 0;
    int textureHeightPx = 0;
    bool onSurface = false;         // drawn into the window's surface, no renderer
    SDL_Surface* surface = nullptr; // the one last drawn into, and its size
    int surfaceWidthPx = 0, surfaceHeightPx = 0;
    std::vector<std::uint32_t> converted; // for a surface not of the frame's pixel format
    bool fullscreen = false;
    bool hostPointerShown = true;
    std::string title;
};

// Throws Failure when no window can be opened (no display).
void openView(View& view, const Options& options, const ProgramInfo& info);
void closeView(View& view);
// Shows the frame, of which only `changed` differs from the frame shown before (the whole
// picture when the window's surface is new or the whole frame changed).
void presentFrame(View& view, const Frame& frame, const ChangedArea& changed);
void toggleFullscreen(View& view);
void showHostPointer(View& view, bool shown);
void setViewTitle(View& view, const std::string& title);
// The picture's rectangle in window coordinates (those of mouse events).
PictureRect windowPicture(const View& view);

} // namespace pc
