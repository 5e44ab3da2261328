#pragma once
// Moves removed in one call against the same moves cut in turn: a sweep that removes nothing,
// put between every two moves, keeps any cut from being deferred past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex::test {

// A sweep over a box that removes nothing.
class Pause final : public hbkRaySweep {
public:
    explicit Pause(const hbkBox3& box) : m_box(box) {}
    hbkBox3 Box() const override { return m_box; }
    void RaySpans(int, const hbkVec3&, double, double, std::vector<hbkRaySpan>&) const override {}

private:
    hbkBox3 m_box;
};

// The tiles' change records since the stamp before, in the order of grid and tile.
inline std::vector<hbkTileChange> ChangesSince(const hbkTriDexelStock& stock, uint64_t before) {
    std::vector<hbkTileChange> changes;
    stock.ForChangedTiles(before, [&](const hbkTileChange& c) { changes.push_back(c); });
    std::sort(changes.begin(), changes.end(),
              [](const hbkTileChange& x, const hbkTileChange& y) { return x.axis != y.axis ? x.axis < y.axis : x.tile < y.tile; });
    return changes;
}

// The tiles' change records of one call, in the order of grid and tile.
inline std::vector<hbkTileChange> RemoveAndRecord(hbkTriDexelStock& stock, const std::vector<const hbkRaySweep*>& call) {
    const uint64_t before = stock.Stamp();
    stock.RemoveSweeps(call.data(), call.size());
    return ChangesSince(stock, before);
}

// The same tiles changed, each over the same rays and depths.
inline void ExpectSameChanges(const std::vector<hbkTileChange>& ca, const std::vector<hbkTileChange>& cb,
                              const std::string& what) {
    ASSERT_EQ(ca.size(), cb.size()) << what;
    for (std::size_t k = 0; k < ca.size(); ++k) {
        const std::string at = what + ": grid " + std::to_string(ca[k].axis) + ", tile " + std::to_string(ca[k].tile);
        EXPECT_EQ(ca[k].axis, cb[k].axis) << at;
        EXPECT_EQ(ca[k].tile, cb[k].tile) << at;
        EXPECT_EQ(ca[k].i0, cb[k].i0) << at;
        EXPECT_EQ(ca[k].i1, cb[k].i1) << at;
        EXPECT_EQ(ca[k].j0, cb[k].j0) << at;
        EXPECT_EQ(ca[k].j1, cb[k].j1) << at;
        EXPECT_EQ(ca[k].d0, cb[k].d0) << at;
        EXPECT_EQ(ca[k].d1, cb[k].d1) << at;
    }
}

// Removes the moves from together in one call and from inTurn with a pause over pauseBox between
// every two, and expects the same stock (depths and normals) and the same change records.
template <class Move>
void ExpectTheCutsInTurn(hbkTriDexelStock& together, hbkTriDexelStock& inTurn, const std::vector<Move>& moves,
                         const hbkBox3& pauseBox, const char* what) {
    const Pause pause(pauseBox);
    std::vector<const hbkRaySweep*> a, b;
    for (const Move& move : moves) {
        a.push_back(&move);
        b.push_back(&move);
        b.push_back(&pause);
    }
    const std::vector<hbkTileChange> ca = RemoveAndRecord(together, a), cb = RemoveAndRecord(inTurn, b);
    ExpectSameStock(together, inTurn, 0.0, true, what);
    ExpectSameChanges(ca, cb, what);
}

} // namespace calvex::test
