// The path range of the tool-path display: which move index is shown for each range and
// simulation position.
#include <gtest/gtest.h>

#include "overlays/hbToolPathRange.h"

using CalvexUtil::hbToolPathOptions;
using CalvexUtil::IsMoveInPathRange;

namespace {

struct RangeCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int32_t range;
    int32_t current;
    int64_t index;
    int recordTool;
    bool shown;
};

using CalvexUtil::hbNCMoveRecord;

// Moves 0..9 use tool 0, moves 10..19 tool 1.
std::deque<hbNCMoveRecord> TwoToolPath() {
    std::deque<hbNCMoveRecord> moves(20);
    for (std::size_t i = 0; i < moves.size(); ++i)
        moves[i].toolIndex = i < 10 ? 0 : 1;
    return moves;
}

// Range 3 reaches 10 moves to either side, so position 50 shows 40 to 60. Range 4 compares the
// record's own tool with the tool of the move at the current position: position 3 uses tool 0, so
// index 15 is shown when its record says tool 0. A position of -1 or 20 names no move in the list
// of 20, and nothing is shown. An unknown range shows the move.
const RangeCase kCases[] = {
    {"AllMovesAlways", 0, -1, 5, 0, true},
    {"ToPositionAtPosition", 1, 7, 7, 0, true},
    {"ToPositionAfterPosition", 1, 7, 8, 0, false},
    {"FromPositionBefore", 2, 7, 6, 0, false},
    {"FromPositionAtPosition", 2, 7, 7, 0, true},
    {"AroundLowerEnd", 3, 50, 40, 0, true},
    {"AroundBelowLowerEnd", 3, 50, 39, 0, false},
    {"AroundUpperEnd", 3, 50, 60, 0, true},
    {"AroundAboveUpperEnd", 3, 50, 61, 0, false},
    {"OperationBeforeFirstMove", 4, -1, 5, 0, false},
    {"OperationSameTool", 4, 3, 15, 0, true},
    {"OperationOtherTool", 4, 3, 5, 1, false},
    {"OperationPositionPastEnd", 4, 20, 5, 1, false},
    {"UnknownRangeAlways", 7, -1, 5, 1, true},
};

class PathRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PathRange, ShowsTheMoveAsTheTableSays) {
    const RangeCase& c = GetParam();
    const auto moves = TwoToolPath();
    hbToolPathOptions options;
    options.pathRange = c.range;
    options.currentMove = c.current;
    hbNCMoveRecord record;
    record.toolIndex = c.recordTool;
    EXPECT_EQ(IsMoveInPathRange(options, moves, c.index, record), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, PathRange, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
