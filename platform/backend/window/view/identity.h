#pragma once
// What the desktop knows the window by: its class, which the desktop entries name, and the
// program's icon.
#include <vector>

struct SDL_Window;

namespace pc {

// SDL names the window's class (X11) and app id (Wayland) after the executable's file, as
// TX30.EXE; the desktop entries and window managers know the program as tx30. SDL takes the
// name from its environment variables as its video starts and the window is made; they are
// set while this lives only, so that host commands do not inherit them, and a name the user
// set is left alone.
class WindowClassName {
  public:
    explicit WindowClassName(const char* programFile);
    ~WindowClassName();
    WindowClassName(const WindowClassName&) = delete;
    WindowClassName& operator=(const WindowClassName&) = delete;

  private:
    static constexpr const char* classVariables[] = {"SDL_VIDEO_X11_WMCLASS",
                                                     "SDL_VIDEO_WAYLAND_WMCLASS"};
    std::vector<const char*> set_;
};

// The program's icon (program_icon.h), where it has one.
void setWindowIcon(SDL_Window* window);

} // namespace pc
