#pragma once
// The SDL window and what it shows: the frame with nearest sampling in the picture's
// rectangle (picture.h: filled 4:3, or sharp at a whole scale). With an accelerated renderer, one
// streaming texture of the frame, the whole picture drawn at every present; without one, the
// window's own surface, in which only what changed is drawn and sent to the display.
#include <string>

#include "platform/backend/frames/changed_area.h"
#include "platform/backend/frames/render.h"
#include "platform/backend/options.h"
#include "platform/backend/window/view/picture.h"
#include "platform/backend/window/view/view_state.h"

namespace pc {

// Throws Failure when no window can be opened (no display).
void openView(View& view, const Options& options, const ProgramInfo& info);
void closeView(View& view);
// Shows the frame, of which only `changed` differs from the frame shown before (the whole
// picture when the window's surface is new or the whole frame changed).
void presentFrame(View& view, const Frame& frame, const ChangedArea& changed);
void toggleFullscreen(View& view);
void showHostPointer(View& view, bool shown);
void setViewTitle(View& view, const std::string& title);
// The picture's rectangle in window coordinates (those of mouse events) for a frame of that
// size.
PictureRect windowPicture(const View& view, int frameWidthPx, int frameHeightPx);
// Ctrl+F12: sharp where the picture is filled now, filled where it is sharp; the choice then
// holds at every window size.
void switchScaling(View& view, int frameWidthPx, int frameHeightPx);

} // namespace pc
