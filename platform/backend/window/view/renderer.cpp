/*
 * Takes an empty request or exactly "software" as software, and every other string as accelerated.
 */
#include "platform/backend/window/view/renderer.h"

namespace pc {

RendererKind chooseRenderer(const std::string& requested)
{
    return requested.empty() || requested == "software" ? RendererKind::software
                                                        : RendererKind::accelerated;
}

} // namespace pc
