// Node states at the ends of a material segment: a node exactly at a segment's lower end is
// inside, one exactly at its upper end outside (lo <= depth < hi), so the surface of a box whose
// floor and top lie on node depths keeps its faces there (its vertices held a thousandth of a
// pitch inside their cells) instead of falling back to the middle of the next edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;

namespace {

TEST(SurfaceNodeBoundary, FacesOnNodeDepthsStayWhereTheyAre) {
    const double p = 0.125; // node depths (e - 1/2) p are exact in float and double
    const hbkVec3 min{0, 0, -4}, max{2, 2, 0};
    struct Case {
        int floorNode, topNode; // the box's floor and top at these nodes' depths
    };
    for (const Case c : {Case{5, 21}, Case{1, 2}, Case{7, 8}, Case{3, 31}}) {
        const double floor = min.z + (c.floorNode - 0.5) * p, top = min.z + (c.topNode - 0.5) * p;
        for (int blockCells : {4, 16}) {
            hbkTriDexelStock stock(min, max, p);
            stock.Fill(hbkBoxSolid({0.3, 0.4, floor}, {1.7, 1.6, top}));
            hbkStockSurface surface(stock, blockCells);
            surface.Update();
            float lowest = std::numeric_limits<float>::max(), highest = -lowest;
            for (int g = 0; g < surface.GroupCount(); ++g) {
                const std::vector<float>& at = surface.Group(g).positions;
                for (std::size_t n = 2; n < at.size(); n += 3) {
                    lowest = std::min(lowest, at[n]);
                    highest = std::max(highest, at[n]);
                }
            }
            const double inset = 1e-3 * p;
            EXPECT_NEAR(lowest, floor - inset, 1e-6) << c.floorNode << " to " << c.topNode << ", blocks of " << blockCells;
            EXPECT_NEAR(highest, top - inset, 1e-6) << c.floorNode << " to " << c.topNode << ", blocks of " << blockCells;
        }
    }
}

} // namespace
