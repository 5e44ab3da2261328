#pragma once
// Reads the view's floor-shadow texture back: the texture drawn unblended, white-modulated,
// over a 64 x 64 viewport of the current context, one texel per pixel.
#include <cstdint>

#include "render/tests/support/hbHeadlessGLContext.h"

namespace viewtest {

CalvexTest::hbColourImage::Pixel ReadShadowTexel(CalvexTest::hbHeadlessGLContext& context, uint32_t texture, int x,
                                                 int y);

} // namespace viewtest
