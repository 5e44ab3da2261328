#pragma once
// The display lists of the tool-path display, held by the document: entry 0 the moves, 1 the
// orientation ribbon, 2 the points, 3 the section outlines. A list name of 0 or of all ones
// (kNoList) means no list. A valid entry is replayed as it is; an invalid one is compiled
// again at the next draw.
#include <cstdint>

#include "overlays/hbToolPathSink.h"

namespace CalvexUtil {

struct hbToolPathDisplayLists {
    static constexpr int kMoves = 0;
    static constexpr int kOrientations = 1;
    static constexpr int kPoints = 2;
    static constexpr int kCount = 4;
    static constexpr uint32_t kNoList = 0xFFFFFFFFu;

    // Whether name names a list (neither 0 nor kNoList).
    static bool IsList(uint32_t name) { return name != 0 && name != kNoList; }

    bool valid[kCount] = {false, false, false, false};
    uint32_t id[kCount] = {0, 0, 0, 0};
};

// Deletes the lists in the order 0, 2, 1, 3 and leaves every entry invalid with the name
// kNoList, so that the next frame compiles the path again. An entry whose name is 0 or kNoList
// makes no call, whatever its flag; an entry with a name makes one DeleteList (the GL sink asks
// glIsList first), also when its flag is clear: the display keeps the list of a partial path
// range with a clear flag, and that list would otherwise be lost. The context the lists live in
// must be current (with the GL sink).
void DeleteToolPathDisplayLists(hbToolPathDisplayLists& lists, hbToolPathSink& sink);
// Without the context that holds them: every entry invalid with the name kNoList, no call.
void ForgetToolPathDisplayLists(hbToolPathDisplayLists& lists);

} // namespace CalvexUtil
