#pragma once
// CalvexUtil::RefineBox (32 bytes): one region of a refine layout (hbMotraxCalvex::Refine,
// StartRefine, StartAutoRefine, UpdateAutoRefineLayout). box is the region in world
// millimetres; level 1 means no refinement, 2 to 32 (powers of two) subdivide the display mesh
// that often, -32 covers the whole scene, 0 is the feature layout (box of +-3e38); pass is the
// order in which the regions are refined, ascending.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "geometry/hb3dBoundingBox.h"

namespace CalvexUtil {

struct RefineBox {
    cadcam::hb3dBoundingBox<float> box;
    int32_t level = 1;
    int32_t pass = 0;
};

using RefineLayout = std::vector<RefineBox>;

static_assert(std::is_standard_layout_v<RefineBox>);
static_assert(sizeof(RefineBox) == 32);
static_assert(offsetof(RefineBox, box) == 0);
static_assert(offsetof(RefineBox, level) == 24);
static_assert(offsetof(RefineBox, pass) == 28);

} // namespace CalvexUtil
