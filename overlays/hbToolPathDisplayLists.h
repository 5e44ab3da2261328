#pragma once
// The display lists of the tool-path display, held by the document: entry 0 the moves, 1 the
// orientation ribbon, 2 the points; entry 3 is kept for a fourth path drawing and is deleted
// with the others. A list name of 0 means no list. A valid entry is replayed as it is; an
// invalid one is compiled again at the next draw.
#include <cstdint>

#include "overlays/hbToolPathSink.h"

namespace CalvexUtil {

struct hbToolPathDisplayLists {
    static constexpr int kMoves = 0;
    static constexpr int kOrientations = 1;
    static constexpr int kPoints = 2;
    static constexpr int kCount = 4;

    bool valid[kCount] = {false, false, false, false};
    uint32_t id[kCount] = {0, 0, 0, 0};
};

// Deletes every list that exists and clears every valid flag, so that the next frame compiles
// the path again. The context the lists live in must be current (with the GL sink).
void DeleteToolPathDisplayLists(hbToolPathDisplayLists& lists, hbToolPathSink& sink);

} // namespace CalvexUtil
