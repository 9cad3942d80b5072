#include "platform/backend/window/view/shared_image.h"

#include <SDL.h>

#ifdef TX30_SHARED_IMAGE_ON_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#endif

namespace pc {

#ifdef TX30_SHARED_IMAGE_ON_X11

struct SharedImage {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int shmOpcode = 0;
    GC gc = nullptr;
    // The image of the window's size, with one row more below the picture for the fence: a
    // pixmap over that row's first pixel, which the server fills with each put's number.
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    Pixmap fence = 0;
    SDL_Surface* surface = nullptr;  // over the image's rows of the picture
    unsigned long lastPutNumber = 0; // 0: no put since the image was made
};

namespace {

bool turnedOff()
{
    const char* wanted = std::getenv("TX30_X11_SHM");
    return wanted != nullptr && std::strcmp(wanted, "0") == 0;
}

// A display reached over the network cannot share this host's memory; its server might even
// attach a segment of its own host that has the same number.
bool isLocal(Display* display)
{
    const char* name = DisplayString(display);
    return name[0] == ':' || std::strncmp(name, "unix:", 5) == 0;
}

bool hasSharedPixmaps(Display* display)
{
    int major = 0, minor = 0;
    Bool pixmaps = False;
    return XShmQueryExtension(display) == True &&
           XShmQueryVersion(display, &major, &minor, &pixmaps) == True && pixmaps == True &&
           XShmPixmapFormat(display) == ZPixmap;
}

// Pixels made of red, green and blue fields, as SDL takes them for its own window surface.
bool hasPixelMasks(const Visual& visual)
{
    return visual.c_class == TrueColor || visual.c_class == DirectColor;
}

// Errors of MIT-SHM requests while an image is attached: a server that cannot reach the
// segment answers with one, which would otherwise end the process in Xlib's default handler.
struct AttachErrors {
    int shmOpcode = 0;
    bool failed = false;
    XErrorHandler previous = nullptr;
};
AttachErrors attachErrors;

int noteShmErrorOrPassOn(Display* display, XErrorEvent* error)
{
    if (error->request_code == attachErrors.shmOpcode) {
        attachErrors.failed = true;
        return 0;
    }
    return attachErrors.previous != nullptr ? attachErrors.previous(display, error) : 0;
}

char* fenceAddress(const XImage& image)
{
    return image.data + static_cast<std::ptrdiff_t>(image.bytes_per_line) * (image.height - 1);
}

// The server attaches the segment and makes the fence; one round trip, at each new image. When
// either fails, the segment is detached again (an error too where it was never attached).
bool attachSegment(SharedImage& shared)
{
    attachErrors = {shared.shmOpcode, false, XSetErrorHandler(noteShmErrorOrPassOn)};
    XShmAttach(shared.display, &shared.segment);
    shared.fence = XShmCreatePixmap(shared.display, shared.window, fenceAddress(*shared.image),
                                    &shared.segment, 1, 1, static_cast<unsigned>(shared.depth));
    XSync(shared.display, False);
    const bool attached = !attachErrors.failed;
    if (!attached) {
        XShmDetach(shared.display, &shared.segment);
        XSync(shared.display, False);
    }
    XSetErrorHandler(attachErrors.previous);
    return attached;
}

Uint32 pixelFormatOf(const SharedImage& shared)
{
    const int hostOrder = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    if (shared.image->byte_order != hostOrder)
        return SDL_PIXELFORMAT_UNKNOWN;
    return SDL_MasksToPixelFormatEnum(shared.image->bits_per_pixel,
                                      static_cast<Uint32>(shared.visual->red_mask),
                                      static_cast<Uint32>(shared.visual->green_mask),
                                      static_cast<Uint32>(shared.visual->blue_mask), 0);
}

// The image's struct only: its pixels are the segment's.
void destroyImageStruct(SharedImage& shared)
{
    shared.image->data = nullptr;
    XDestroyImage(shared.image);
    shared.image = nullptr;
}

// A segment the server never attached, of an image that is given up.
void dropUnattached(SharedImage& shared)
{
    shmdt(shared.segment.shmaddr);
    destroyImageStruct(shared);
}

// The segment is marked for removal once both sides have it, so that it goes away with the
// last of them, however this process ends.
bool makeSegment(SharedImage& shared)
{
    const auto bytes = static_cast<std::size_t>(shared.image->bytes_per_line) *
                       static_cast<std::size_t>(shared.image->height);
    shared.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared.segment.shmid < 0)
        return false;
    void* address = shmat(shared.segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(shared.segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    shared.segment.shmaddr = static_cast<char*>(address);
    shared.segment.readOnly = False;
    shared.image->data = shared.segment.shmaddr;
    const bool attached = attachSegment(shared);
    shmctl(shared.segment.shmid, IPC_RMID, nullptr);
    if (!attached)
        dropUnattached(shared);
    return attached;
}

bool makeImage(SharedImage& shared, int widthPx, int heightPx)
{
    shared.image = XShmCreateImage(
        shared.display, shared.visual, static_cast<unsigned>(shared.depth), ZPixmap, nullptr,
        &shared.segment, static_cast<unsigned>(widthPx), static_cast<unsigned>(heightPx + 1));
    if (shared.image == nullptr)
        return false;
    const Uint32 format = pixelFormatOf(shared);
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        destroyImageStruct(shared);
        return false;
    }
    if (!makeSegment(shared)) {
        if (shared.image != nullptr)
            destroyImageStruct(shared);
        return false;
    }
    shared.surface = SDL_CreateRGBSurfaceWithFormatFrom(shared.image->data, widthPx, heightPx,
                                                        shared.image->bits_per_pixel,
                                                        shared.image->bytes_per_line, format);
    shared.lastPutNumber = 0;
    return shared.surface != nullptr;
}

// The server takes the detach after every request before it, the last put among them; until
// then it keeps the segment it attached.
void freeImage(SharedImage& shared)
{
    if (shared.image == nullptr)
        return;
    SDL_FreeSurface(shared.surface);
    shared.surface = nullptr;
    XFreePixmap(shared.display, shared.fence);
    XShmDetach(shared.display, &shared.segment);
    shmdt(shared.segment.shmaddr);
    destroyImageStruct(shared);
}

unsigned long fenceMask(const SharedImage& shared)
{
    return shared.depth >= 32 ? 0xFFFFFFFFUL : (1UL << shared.depth) - 1;
}

// The puts' numbers, 1 up to what the fence's pixel holds, then 1 again; 0 is the pixel of a
// new segment. A number read back that is a whole turn old would mean tens of thousands of
// puts waiting in the connection, which blocks long before.
unsigned long nextPutNumber(const SharedImage& shared)
{
    return shared.lastPutNumber >= fenceMask(shared) ? 1 : shared.lastPutNumber + 1;
}

bool serverTookLastPut(const SharedImage& shared)
{
    if (shared.lastPutNumber == 0)
        return true;
    const unsigned long filled = XGetPixel(shared.image, 0, shared.image->height - 1);
    // The server wrote the number after it had read the put's pixels: no write into them may
    // come before this read.
    std::atomic_thread_fence(std::memory_order_acquire);
    return (filled & fenceMask(shared)) == shared.lastPutNumber;
}

} // namespace

SharedImage* openSharedImage(SDL_Window* window)
{
    if (turnedOff())
        return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    int opcode = 0, firstEvent = 0, firstError = 0;
    XWindowAttributes attributes;
    if (!isLocal(display) || !hasSharedPixmaps(display) ||
        XQueryExtension(display, "MIT-SHM", &opcode, &firstEvent, &firstError) != True ||
        XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 ||
        !hasPixelMasks(*attributes.visual))
        return nullptr;
    auto* shared =
        new SharedImage{display, info.info.x11.window, attributes.visual, attributes.depth, opcode};
    shared->gc = XCreateGC(display, shared->window, 0, nullptr);
    int widthPx = 0, heightPx = 0;
    SDL_GetWindowSize(window, &widthPx, &heightPx);
    if (shared->gc == nullptr || !makeImage(*shared, widthPx, heightPx)) {
        closeSharedImage(shared);
        return nullptr;
    }
    return shared;
}

void closeSharedImage(SharedImage* shared)
{
    if (shared == nullptr)
        return;
    freeImage(*shared);
    if (shared->gc != nullptr)
        XFreeGC(shared->display, shared->gc);
    delete shared;
}

SDL_Surface* sharedImageSurface(SharedImage& shared, int widthPx, int heightPx)
{
    if (shared.surface == nullptr || shared.surface->w != widthPx ||
        shared.surface->h != heightPx) {
        freeImage(shared);
        return makeImage(shared, widthPx, heightPx) ? shared.surface : nullptr;
    }
    // A frame after the put, the server has long taken it, but for one that is stuck.
    if (!serverTookLastPut(shared))
        XSync(shared.display, False);
    return shared.surface;
}

void putSharedImage(SharedImage& shared, int xPx, int yPx, int widthPx, int heightPx)
{
    XShmPutImage(shared.display, shared.window, shared.gc, shared.image, xPx, yPx, xPx, yPx,
                 static_cast<unsigned>(widthPx), static_cast<unsigned>(heightPx), False);
    shared.lastPutNumber = nextPutNumber(shared);
    XSetForeground(shared.display, shared.gc, shared.lastPutNumber);
    XFillRectangle(shared.display, shared.fence, shared.gc, 0, 0, 1, 1);
    XFlush(shared.display);
}

#else

SharedImage* openSharedImage(SDL_Window*)
{
    return nullptr;
}

void closeSharedImage(SharedImage*) {}

SDL_Surface* sharedImageSurface(SharedImage&, int, int)
{
    return nullptr;
}

void putSharedImage(SharedImage&, int, int, int, int) {}

#endif

} // namespace pc
