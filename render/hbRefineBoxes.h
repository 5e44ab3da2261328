#pragma once
// The refine regions of a depth image: where the engine should refine the stock's display mesh
// so that its facets are no larger than a few pixels, and in which order (passes).
//
// The image is cut into 32 x 32 cells and each cell into up to 32 depth slabs; in every slab the
// smallest pixel (in world units) gives a level, the power of two by which the engine's
// precision step must be divided so that one step spans no more than five pixels, capped at the
// maximum level. LayoutRefineBoxes then orders the regions in passes of doubling levels.
//
// Cells are spread over OpenMP threads (omp_get_max_threads), and the entries of one cell are
// appended together, so the order of the cells in a result depends on scheduling; the order of
// the passes does not.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/api/hbkRefineBox.h"
#include "render/hbDepthImage.h"

namespace CalvexUtil::hbRefineHelpers {

// The box of every drawn pixel (depth below 1) of the image, each pixel contributing its lower
// left and upper right corners at its depth minus and plus the depth tolerance (see
// CollectDepthCells), unprojected with the inverse of projection x modelview. When the box's
// extent on any axis is 1e-6 or less (nothing drawn, a flat view), the empty box (+-3e38).
cadcam::hb3dBoundingBox<float> GetDepthImageBoundingBox(const DepthImage& image);

// Appends the entries of every cell of the image that holds drawn pixels, with pass number
// pass: first (slab box, level, pass) for each slab of level above 1, then (cell box, 1, pass),
// the cell box being the union of its slab boxes (hbkBoxConstants<float>::Empty when every slab
// was too thin). scale is 5 / precision; levels are capped at maxLevel; a maxLevel below 2
// appends nothing. Throws misc::hbException for a scale that is not a positive finite number
// and for an inconsistent image, before anything is appended.
void CollectDepthCells(std::vector<RefineBox>& result, const DepthImage& image, float scale, int32_t maxLevel,
                       int32_t pass);

// One item of a layout: flags and the maximum level. Flags: 1 the cells of CollectDepthCells,
// 8 with 1: levels doubling from 2, 2 the overall box, 4 the Infinite box.
struct RefineLayoutItem {
    int32_t flags = 0;
    int32_t maxLevel = 0;
};

// Appends the layout of the items, in their order; each item starts at the pass after the last
// entry of the result (0 for an empty result) and takes one pass per level o, from 2 (flag 8)
// or its maximum level m (at most 1024) up to m, doubling: cells with level min(level, o)
// (flag 1), the cell entries of level at least o at level o when some entry reaches o (flags 1
// and 8), the overall box at level -o (flag 2), the Infinite box at level -o (flag 4). The
// overall box is the union of the cell entries when flag 1 is in any item, else the image's
// GetDepthImageBoundingBox.
void LayoutRefineBoxes(std::vector<RefineBox>& result, const DepthImage& image, float scale,
                       const std::vector<RefineLayoutItem>& items);

// The layout of the view for the engine's precision: scale 5 / resolution, items (9, 32),
// (2, 32), (4, 32). Passes 0 to 4 hold the slabs of level at least 2, 4, 8, 16 and 32 at those
// levels, then come the union of all cells at level -32 and the Infinite box at level -32.
// Throws misc::hbException for a resolution that is not a positive finite number.
std::vector<RefineBox> ComputeRefineBoxes(const DepthImage& image, float resolution);

// The engine command console's fixed layouts: one box of +-3e38 at level 0, pass 0; and
// (box, level, pass 0) when level is above 1, else nothing.
std::vector<RefineBox> ComputeFeatureLayout();
std::vector<RefineBox> ComputeRegionLayout(const cadcam::hb3dBoundingBox<float>& box, int32_t level);

} // namespace CalvexUtil::hbRefineHelpers
