#pragma once
// Drawing the groups of a stock renderer the way the stock handler does, for the tests and
// the benchmark: every visible triangle group in id order, then every visible line group.
// Buffer renderers switch their client arrays around each pass and draw with the strides and
// offsets of hbkRenderVertex and hbkRenderLineVertex; list renderers call each group's list.
// The caller has selected the context and set up the view.
#include "render/hbBasicGLBufferRenderer.h"
#include "render/hbGLListsManager.h"

namespace CalvexTest {

void DrawStockGroups(const CalvexUtil::hbBasicGLBufferRenderer& renderer);
void DrawStockGroups(const CalvexUtil::hbGLListsManager& renderer);

} // namespace CalvexTest
