#pragma once
// Presenting into the window's own surface, as SDL gives it where no accelerated renderer is
// worth having, or on X11 the image shared with the display server (shared_image.h): only the
// part of the picture that shows what changed is drawn again and sent to the display, and the
// whole picture with its black bars when the surface is new (the window was opened, resized,
// or went full screen) or the whole frame changed.
#include "platform/backend/frames/changed_area.h"
#include "platform/backend/frames/render.h"
#include "platform/backend/window/view/view_state.h"

namespace pc {

void presentOnSurface(View& view, const Frame& frame, const ChangedArea& changed);

} // namespace pc
