/*
 * Draws the visible groups of a stock renderer, with one overload for buffer renderers and one for
 * display lists.
 */
#include "render/tests/support/hbStockDrawing.h"

namespace CalvexTest {

void DrawStockGroups(const CalvexUtil::hbBasicGLBufferRenderer& renderer) {
    renderer.EnableTriangleArrays();
    for (const auto& [id, group] : renderer.GetTriangleGroups())
        if (group.visible)
            group.DrawTriangles(40, 16, 0, 28);
    renderer.DisableTriangleArrays();
    renderer.EnableLineArrays();
    for (const auto& [id, group] : renderer.GetLineGroups())
        if (group.visible)
            group.DrawLines(28, 16, 0);
    renderer.DisableLineArrays();
}

void DrawStockGroups(const CalvexUtil::hbGLListsManager& renderer) {
    for (const auto* groups : {&renderer.GetTriangleGroups(), &renderer.GetLineGroups()})
        for (const auto& [id, group] : *groups)
            if (group.visible && group.list.GetName() != 0)
                group.list.Call();
}

} // namespace CalvexTest
