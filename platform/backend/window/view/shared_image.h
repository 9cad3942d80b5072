#pragma once
// The window's picture in memory shared with the X server (MIT-SHM), presented without a round
// trip: SDL's own present of its window surface waits for the server's answer (XSync) every
// frame, which wakes the window a second time each frame.
//
// The frame is drawn into an SDL_Surface over the shared image, as into SDL's window surface,
// and what changed is sent with XShmPutImage and a flush. The server reads the image when it
// takes that request, so the next frame may not write into it before then; a one-pixel pixmap
// in the same segment tells when it has: after each put the server fills it with the put's
// number, and the next frame reads that number from the memory it shares, with no call to the
// server. Only when the server has not come to the last put yet is there a round trip.
//
// Only on X11 with MIT-SHM and its shared pixmaps, a local display and a visual of red,
// green and blue fields (TrueColor or DirectColor, as SDL takes for its own surface), and
// not when TX30_X11_SHM is "0"; elsewhere, and whenever a shared image cannot be made, the
// window presents through SDL.
struct SDL_Window;
struct SDL_Surface;

namespace pc {

struct SharedImage;

// Null where the window presents through SDL.
SharedImage* openSharedImage(SDL_Window* window);
// Frees the image and what the server holds of it; before SDL destroys the window.
void closeSharedImage(SharedImage* image);
// The surface to draw the next frame into, of the window's size and the visual's pixel format,
// once the server is done with the last put. A new size makes a new image, which holds nothing
// of the old picture. Null when no image can be made: the window presents through SDL from then.
SDL_Surface* sharedImageSurface(SharedImage& image, int widthPx, int heightPx);
// Sends that part of the surface to the window.
void putSharedImage(SharedImage& image, int xPx, int yPx, int widthPx, int heightPx);

} // namespace pc
