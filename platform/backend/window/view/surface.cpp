/*
 * Draws a frame into the window's surface and sends to the display just what had to be drawn. Each
 * present fetches the surface, places the picture in it, chooses between the whole surface and the
 * changed part, draws under the surface's lock, and sends after unlocking. The View carries the
 * last surface, its size and the picture's place from one present to the next, and a difference in
 * any of them forces a whole redraw.
 */
#include "platform/backend/window/view/surface.h"

#include <SDL.h>

#include "platform/backend/window/view/shared_image.h"
#include "platform/backend/window/view/stretch.h"

namespace pc {

namespace {

// A surface of the frame's own 0x00RRGGBB pixels is drawn into directly.
bool takesFramePixels(const SDL_PixelFormat& format)
{
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
           format.Bmask == 0xFF && format.Amask == 0;
}

// A surface SDL made again after the window changed size holds nothing of the old picture.
bool takeNewSurface(View& view, SDL_Surface* surface)
{
    // The size is compared too, since a new surface may be allocated at the old one's address. The
    // old pointer may be dangling by now, so it is compared but never followed.
    const bool fresh = surface != view.surface || surface->w != view.surfaceWidthPx ||
                       surface->h != view.surfaceHeightPx;
    view.surface = surface;
    view.surfaceWidthPx = surface->w;
    view.surfaceHeightPx = surface->h;
    return fresh;
}

void fillBars(SDL_Surface* surface, const PictureRect& picture)
{
    const int rightPx = picture.xPx + picture.widthPx, bottomPx = picture.yPx + picture.heightPx;
    // Top and bottom bars span the full width, side bars only the picture's height, so none
    // overlap. An 800x600 picture at x 100 in a 1000x600 surface gives side bars at x 0 and 900,
    // each 100 wide, and two of height 0 that are skipped.
    const SDL_Rect bars[] = {
        {0, 0, surface->w, picture.yPx},
        {0, bottomPx, surface->w, surface->h - bottomPx},
        {0, picture.yPx, picture.xPx, picture.heightPx},
        {rightPx, picture.yPx, surface->w - rightPx, picture.heightPx},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
    }
}

void drawArea(View& view, SDL_Surface* surface, const Frame& frame, const PictureRect& picture,
              const PictureRect& area)
{
    if (takesFramePixels(*surface->format)) {
        stretchInto(frame, picture, area,
                    {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4});
        return;
    }
    // The buffer has the whole surface's size so that the area has the same coordinates in both.
    // Only the area is read back, so stale pixels elsewhere do no harm.
    view.converted.resize(static_cast<std::size_t>(surface->w) * surface->h);
    stretchInto(frame, picture, area, {view.converted.data(), surface->w});
    const std::uint32_t* from =
        &view.converted[static_cast<std::size_t>(area.yPx) * surface->w + area.xPx];
    auto* to = static_cast<std::uint8_t*>(surface->pixels) +
               static_cast<std::ptrdiff_t>(area.yPx) * surface->pitch +
               static_cast<std::ptrdiff_t>(area.xPx) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.widthPx, area.heightPx, SDL_PIXELFORMAT_RGB888, from, surface->w * 4,
                      surface->format->format, to, surface->pitch);
}

// The shared image's surface where the window has one, else SDL's window surface; null when
// the window has no pixels. An image that cannot be made hands the window over to SDL.
SDL_Surface* surfaceToDrawInto(View& view)
{
    if (view.sharedImage == nullptr)
        return SDL_GetWindowSurface(view.window);
    int widthPx = 0, heightPx = 0;
    SDL_GetWindowSize(view.window, &widthPx, &heightPx);
    if (widthPx <= 0 || heightPx <= 0)
        return nullptr;
    if (SDL_Surface* surface = sharedImageSurface(*view.sharedImage, widthPx, heightPx))
        return surface;
    // With the pointer null, sendToDisplay and all later frames take SDL's path as well.
    closeSharedImage(view.sharedImage);
    view.sharedImage = nullptr;
    return SDL_GetWindowSurface(view.window);
}

void sendToDisplay(View& view, SDL_Surface* surface, const SDL_Rect& sent)
{
    const bool whole = sent.x == 0 && sent.y == 0 && sent.w == surface->w && sent.h == surface->h;
    if (view.sharedImage != nullptr)
        putSharedImage(*view.sharedImage, sent.x, sent.y, sent.w, sent.h);
    else if (whole)
        SDL_UpdateWindowSurface(view.window);
    else
        SDL_UpdateWindowSurfaceRects(view.window, &sent, 1);
}

} // namespace

void presentOnSurface(View& view, const Frame& frame, const ChangedArea& changed)
{
    SDL_Surface* surface = surfaceToDrawInto(view);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0)
        return;
    const bool wholeFrame = changed.rows == RowBand{0, frame.heightPx - 1} &&
                            changed.columns == RowBand{0, frame.widthPx - 1};
    const PictureRect picture =
        placePicture(view.scaling, surface->w, surface->h, frame.widthPx, frame.heightPx);
    // A picture that moved (another mode, another scaling) leaves old pixels for the bars.
    const bool moved = picture != view.picture;
    view.picture = picture;
    // takeNewSurface must stay first: after a true operand || would skip it, and the surface would
    // not be recorded for the next frame.
    const bool whole = takeNewSurface(view, surface) || wholeFrame || moved;
    // With the picture at y 40 and twice the frame's size, a change in frame row 10 gives surface
    // rows 60 and 61.
    const PictureRect area = whole ? picture
                                   : stretchedArea(picture, frame.widthPx, frame.heightPx,
                                                   changed.rows, changed.columns);
    if (area.widthPx <= 0 || area.heightPx <= 0)
        return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    if (whole)
        fillBars(surface, picture);
    drawArea(view, surface, frame, picture, area);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // A whole redraw sends the bars too, which lie outside the area.
    sendToDisplay(view, surface,
                  whole ? SDL_Rect{0, 0, surface->w, surface->h}
                        : SDL_Rect{area.xPx, area.yPx, area.widthPx, area.heightPx});
}

} // namespace pc
