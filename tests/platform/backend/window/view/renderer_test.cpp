// The window's renderer: SDL's software one unless an accelerated one is asked for.
#include <gtest/gtest.h>

#include "platform/backend/window/view/renderer.h"

namespace {

TEST(RendererChoice, SoftwareUnlessAskedFor)
{
    const struct {
        const char* requested;
        pc::RendererKind kind;
    } cases[] = {
        {"", pc::RendererKind::software},
        {"software", pc::RendererKind::software},
        {"accelerated", pc::RendererKind::accelerated},
        {"opengl", pc::RendererKind::accelerated},
        {"opengles2", pc::RendererKind::accelerated},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::chooseRenderer(c.requested), c.kind) << "'" << c.requested << "'";
}

} // namespace
