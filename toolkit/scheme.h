#pragma once
// The colours the toolkit draws its frames, buttons, panels and icons with. The program that

namespace toolkit {

// uses the toolkit sets them (TX30 from its configuration and colour scheme); all start at 0.
struct ToolkitScheme {
    int light = 0;           // lit bevel edges
    int dark = 0;            // faces and shadowed bevel edges
    int titleBarColour = 0;  // the bar of a framed or bevelled window
    int buttonArtColour = 0; // the exit icon's cross
};
extern ToolkitScheme toolkitScheme;

} // namespace toolkit
