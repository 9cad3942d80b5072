#pragma once
// What the window keeps of SDL between presents: the window, and the texture or the surface
// the picture is drawn into.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/options.h"
#include "platform/backend/window/view/picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace pc {

struct SharedImage;

struct View {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidthPx = 0;
    int textureHeightPx = 0;
    bool onSurface = false;             // drawn into the window's surface, no renderer
    SharedImage* sharedImage = nullptr; // that surface shared with the X server, owned
    SDL_Surface* surface = nullptr;     // the one last drawn into, and its size
    int surfaceWidthPx = 0, surfaceHeightPx = 0;
    std::vector<std::uint32_t> converted; // for a surface not of the frame's pixel format
    bool fullscreen = false;
    Scaling scaling = Scaling::byWindowSize;
    PictureRect picture; // where the surface's picture was drawn last
    bool hostPointerShown = true;
    std::string title;
};

} // namespace pc
