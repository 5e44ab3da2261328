/*
 * Decides whether a move belongs to the part of the path chosen in the display options.
 */
#include "overlays/hbToolPathRange.h"

namespace CalvexUtil {

bool IsMoveInPathRange(const hbToolPathOptions& options, const std::deque<hbNCMoveRecord>& moves, int64_t index,
                       const hbNCMoveRecord& record) {
    const int64_t current = options.currentMove;
    switch (options.pathRange) {
    case 0: return true;
    case 1: return index <= current;
    case 2: return index >= current;
    // Both ends count, so current move 5 admits indices -5 to 15.
    case 3: return current - 10 <= index && index <= current + 10;
    case 4:
        // The bounds are tested before the list is indexed, since the current move may be -1.
        return current >= 0 && current < static_cast<int64_t>(moves.size()) &&
               record.toolIndex == moves[static_cast<std::size_t>(current)].toolIndex;
    default: return true;
    }
}

} // namespace CalvexUtil
