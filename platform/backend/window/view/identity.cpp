/*
 * Gives the window its class name and icon. A WindowClassName must be alive while SDL starts its
 * video and makes the window, since its destructor takes the variables away again; setWindowIcon
 * needs the finished window.
 */
#include "platform/backend/window/view/identity.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/backend/program_icon.h"
#include "platform/base/ascii_case.h"

namespace pc {

WindowClassName::WindowClassName(const char* programFile)
{
    const std::string name(programFile);
    const std::string stem = lowerCase(name.substr(0, name.find('.')));
    for (const char* variable : classVariables)
        if (std::getenv(variable) == nullptr && setenv(variable, stem.c_str(), 0) == 0)
            set_.push_back(variable);
}

WindowClassName::~WindowClassName()
{
    // Only variables this object set are listed, so the user's own values survive.
    for (const char* variable : set_)
        unsetenv(variable);
}

void setWindowIcon(SDL_Window* window)
{
    const ProgramIcon& icon = programIcon();
    if (icon.sizePx <= 0)
        return;
    // SDL copies the pixels into the window's property; the table itself is never written.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.argb), icon.sizePx, icon.sizePx, 32, icon.sizePx * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(window, surface);
    // The surface only borrowed the icon's pixels, so freeing it leaves the table intact.
    SDL_FreeSurface(surface);
}

} // namespace pc
