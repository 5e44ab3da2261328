/*
 * Checks how a bit mask of tool mesh parts becomes a selection of four bools, and that a default
 * selection is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "approximation/hbToolPartSelection.h"

namespace {

using cadcam::hbToolPartSelection;

TEST(ToolPartSelection, EachMemberFollowsItsOwnBit) {
    struct Case {
        cadcam::hbToolMeshPartFlags flags;
        hbToolPartSelection expected;
    };
    // Bits 1, 2, 4 and 8 each set one member; 16 maps to none, so 16 | 4 = 20 gives the arbor
    // alone.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {.cuttingPart = true}},
        {2, {.nonCuttingPart = true}},
        {4, {.arbor = true}},
        {8, {.holder = true}},
        {1 | 8, {.cuttingPart = true, .holder = true}},
        {2 | 4, {.nonCuttingPart = true, .arbor = true}},
        {15, {.cuttingPart = true, .nonCuttingPart = true, .arbor = true, .holder = true}},
        {16 | 4, {.arbor = true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cadcam::ToPartSelection(c.flags), c.expected) << c.flags;
}

// The const object has no initializer, so it compiles only while the members have default values.
TEST(ToolPartSelection, StartsWithNothingSelected) {
    const hbToolPartSelection parts;
    EXPECT_FALSE(parts.cuttingPart || parts.nonCuttingPart || parts.arbor || parts.holder);
}

} // namespace
