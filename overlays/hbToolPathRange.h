#pragma once
// The options of the tool-path display (View menu, "&Path" submenu), held by the document,
// and the path range.
//
// pathRange: 0 "All Moves", 1 "To position", 2 "From position", 3 "Around position",
// 4 "Operation". With c the current move (-1 before the first) and n the number of moves,
// IsMoveInPathRange(options, n, i, record) is
//   0: true;  1: i <= c;  2: i >= c;  3: c - 10 <= i <= c + 10;
//   4: 0 <= c < n and record's tool index equals the tool index of move c, else false;
//   any other range: true.
// The moves and orientation forms pass the record of move i - 1, the points form that of move
// i. The arithmetic is done in 64 bits, so no index overflows.
#include <cstdint>
#include <deque>

#include "nc/hbNCMoveRecord.h"

namespace CalvexUtil {

struct hbToolPathOptions {
    bool showMoves = false;         // "Show Moves"
    bool showOrientations = false;  // "Show Orienations"
    bool showPoints = false;        // "Show Points"
    int32_t pathRange = 0;
    int32_t currentMove = -1;
};

bool IsMoveInPathRange(const hbToolPathOptions& options, const std::deque<hbNCMoveRecord>& moves, int64_t index,
                       const hbNCMoveRecord& record);

} // namespace CalvexUtil
