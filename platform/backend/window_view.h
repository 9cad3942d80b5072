#pragma once
// The SDL window and what it shows: one streaming texture of the frame, drawn with nearest
// sampling into the 4:3 picture rectangle.
#include <cstdint>
#include <string>

#include "platform/backend/window_picture.h"
#include "platform/program.h"
#include "platform/render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

struct View {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidthPx = 0;
    int textureHeightPx = 0;
    bool fullscreen = false;
    bool hostPointerShown = true;
    std::string title;
};

// Throws Failure when no window can be opened (no display).
void openView(View& view, const Options& options, const ProgramInfo& info);
void closeView(View& view);
// Uploads the rows of the frame that changed and shows the whole picture.
void presentFrame(View& view, const Frame& frame, RowBand changed);
void toggleFullscreen(View& view);
void showHostPointer(View& view, bool shown);
void setViewTitle(View& view, const std::string& title);
// The picture's rectangle in window coordinates (those of mouse events).
PictureRect windowPicture(const View& view);

} // namespace pc
