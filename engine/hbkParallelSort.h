#pragma once
// calvex::SortInParallel: std::sort of a vector spread over the engine's worker threads (hbkWorkerPool.h).
//
// The range is cut into a power of two of pieces that are sorted at once, then merged pairwise
// in rounds (each round's merges at once). With a strict total order (no two elements equal
// under less) the result is the one std::sort gives, for any thread count. Must not be called
// from inside a ParallelFor body.
#include <algorithm>
#include <cstddef>

#include "engine/hbkWorkerPool.h"

namespace calvex {

template <class Vector, class Less>
void SortInParallel(Vector& v, Less less, int threads) {
    // pieces of at least this many elements: below it the hand-over costs more than it saves
    constexpr std::size_t kSmallest = 16384;
    const std::size_t n = v.size();
    std::size_t pieces = 1;
    while (pieces < 2 * static_cast<std::size_t>(std::max(threads, 1)) && n / (2 * pieces) >= kSmallest)
        pieces *= 2;
    if (pieces == 1) {
        std::sort(v.begin(), v.end(), less);
        return;
    }
    const auto bound = [&](std::size_t piece) { return v.begin() + static_cast<std::ptrdiff_t>(n * piece / pieces); };
    ParallelFor(static_cast<int>(pieces), threads, [&](int i, int) {
        std::sort(bound(static_cast<std::size_t>(i)), bound(static_cast<std::size_t>(i) + 1), less);
    });
    for (std::size_t width = 1; width < pieces; width *= 2)
        ParallelFor(static_cast<int>(pieces / (2 * width)), threads, [&](int i, int) {
            const std::size_t first = 2 * width * static_cast<std::size_t>(i);
            std::inplace_merge(bound(first), bound(first + width), bound(first + 2 * width), less);
        });
}

} // namespace calvex
