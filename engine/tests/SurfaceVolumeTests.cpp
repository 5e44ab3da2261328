// The volume estimated from the extracted surface (hbkSurfaceVolume) against closed forms, on
// and off the lattice, and its per-group cache against a fresh surface.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "AnalyticCases.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceVolume.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// A stock with its surface and volume estimate, kept together.
struct Estimated {
    hbkTriDexelStock stock;
    hbkStockSurface surface;
    hbkSurfaceVolume volume;

    Estimated(const hbkVec3& min, const hbkVec3& max, double pitch, const hbkStockSolid& solid)
        : stock(Filled(min, max, pitch, solid)), surface(stock), volume(stock, surface) {}

    double Volume() {
        surface.Update();
        return volume.Volume();
    }
    // The removed volume of the moves: the estimate before minus after.
    double Remove(const hbkProfile& tool, const std::vector<hbkLinearMove>& moves) {
        const double before = Volume();
        stock.RemoveLinearMoves(CuttingTool(tool), moves.data(), moves.size());
        return before - Volume();
    }

private:
    static hbkTriDexelStock Filled(const hbkVec3& min, const hbkVec3& max, double pitch, const hbkStockSolid& solid) {
        hbkTriDexelStock s(min, max, pitch);
        s.Fill(solid);
        return s;
    }
};

std::vector<hbkLinearMove> Shifted(std::vector<hbkLinearMove> moves, const hbkVec3& shift) {
    for (hbkLinearMove& m : moves) {
        m.start = m.start + shift;
        m.end = m.end + shift;
    }
    return moves;
}

// The analytic cases at the volume pitch, with the moves on the lattice of the case and moved
// off it across the tool axis (the closed forms do not change): the removed volume within 1e-4
// of the exact one. The grids' mean of the same cuts is off by up to 7e-4.
class SurfaceVolumeOfAnalyticCase : public ::testing::TestWithParam<int> {};

TEST_P(SurfaceVolumeOfAnalyticCase, RemovedVolumeIsWithinATenThousandthOfTheExactOne) {
    const AnalyticCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    for (const hbkVec3 shift : {hbkVec3{0, 0, 0}, hbkVec3{0.0123, 0.0371, 0}}) {
        Estimated e(kStockMin, kStockMax, kVolumePitch, hbkBoxSolid(kStockMin, kStockMax));
        EXPECT_NEAR(e.Volume(), 40.0 * 30 * 20, 1e-9 * 40 * 30 * 20);
        const double removed = e.Remove(c.profile, Shifted(c.moves, shift));
        EXPECT_NEAR(removed, c.removedVolume, 1e-4 * c.removedVolume) << "shift " << shift.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceVolumeOfAnalyticCase, ::testing::Range(0, static_cast<int>(Cases().size())));

// A box whose faces lie between ray rows: its surface has flat faces and sharp edges only, and
// encloses it exactly; the grids' mean is off by a good part of a pitch times its area.
TEST(SurfaceVolume, ABoxOffTheLatticeIsExact) {
    const hbkVec3 lo{1.13, 2.31, -17.2}, hi{18.4, 16.77, -3.9};
    const double exact = (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
    for (const double p : {0.4, 0.23, 0.1}) {
        Estimated e({0, 0, -20}, {20, 20, 0}, p, hbkBoxSolid(lo, hi));
        EXPECT_NEAR(e.Volume(), exact, 1e-6 * exact) << "pitch " << p;
    }
}

// Box minus slot and ball pocket off the lattice at several pitches: a flat end mill's slot
// (walls, floor and round ends) and a ball-end mill plunged to below its centre (a cap of the
// ball plus the cylinder above it).
TEST(SurfaceVolume, SlotAndBallPocketOffTheLattice) {
    const hbkVec3 lo{0, 0, -12}, hi{30, 20, 0};
    const double R = 3;
    struct Cut {
        const char* name;
        hbkProfile tool;
        std::vector<hbkLinearMove> moves;
        double exact;
    };
    const double depth = 4.37; // below the top; the ball's centre 1.37 under it
    const double slotLength = 17.29;
    const std::vector<Cut> cuts{
        {"slot", FlatEndMill(R, 20), {{{6.131, 9.877, -depth}, {6.131 + slotLength, 9.877, -depth}}},
         (2 * R * slotLength + std::numbers::pi * R * R) * depth},
        {"ball pocket", BallEndMill(R, 20), {{{14.713, 10.291, 2}, {14.713, 10.291, -depth}}},
         // the ball below its centre (a half ball) and the cylinder from its centre to the top
         2.0 / 3 * std::numbers::pi * R * R * R + std::numbers::pi * R * R * (depth - R)},
    };
    for (const double p : {0.13, 0.1, 0.07}) {
        for (const Cut& cut : cuts) {
            Estimated e(lo, hi, p, hbkBoxSolid(lo, hi));
            const double removed = e.Remove(cut.tool, cut.moves);
            EXPECT_NEAR(removed, cut.exact, 1e-4 * cut.exact) << cut.name << " at pitch " << p;
        }
    }
}

// After every batch of random moves the cached estimate equals that of a fresh surface of the
// same stock, bit for bit (only the changed groups were recomputed).
TEST(SurfaceVolume, TheCacheEqualsAFreshSurface) {
    const hbkVec3 lo{0, 0, -10}, hi{20, 15, 0};
    Estimated e(lo, hi, 0.3, hbkBoxSolid(lo, hi));
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> x(0, 20), y(0, 15), z(-6, 1);
    const std::vector<hbkProfile> tools{FlatEndMill(2, 20), BallEndMill(1.5, 20)};
    double last = e.Volume();
    for (int batch = 0; batch < 6; ++batch) {
        std::vector<hbkLinearMove> moves;
        for (int m = 0; m < 4; ++m) {
            moves.push_back({{x(rng), y(rng), z(rng)}, {x(rng), y(rng), z(rng)}});
        }
        e.stock.RemoveLinearMoves(CuttingTool(tools[batch % 2]), moves.data(), moves.size());
        const double cached = e.Volume();
        hbkStockSurface fresh(e.stock);
        fresh.Update();
        hbkSurfaceVolume freshVolume(e.stock, fresh);
        EXPECT_EQ(cached, freshVolume.Volume()) << "batch " << batch;
        EXPECT_LE(cached, last + 1e-9 * last) << "removal only takes material away";
        last = cached;
    }
    // asking again without a change gives the same
    EXPECT_EQ(e.Volume(), last);
}

// Shares are computed when a volume is asked for, for the blocks whose extraction changed since
// their share was: moves and updates alone compute none.
TEST(SurfaceVolume, SharesAreComputedOnlyWhenAVolumeIsAskedFor) {
    const hbkVec3 lo{0, 0, -10}, hi{20, 15, 0};
    Estimated e(lo, hi, 0.2, hbkBoxSolid(lo, hi));
    e.surface.Update();
    EXPECT_GT(e.surface.StaleVolumes(), 0u) << "the first update computes no share";
    const double uncut = e.Volume();
    EXPECT_EQ(e.surface.StaleVolumes(), 0u);
    EXPECT_NEAR(uncut, 20.0 * 15 * 10, 1e-9 * 3000);

    // two moves, each followed by an update (as frames do), and no volume asked
    const hbkLinearMove first{{3, 3, 1}, {3, 3, -4}}, second{{12, 9, 1}, {12, 9, -2}};
    e.stock.RemoveLinearMoves(CuttingTool(FlatEndMill(1.5, 20)), &first, 1);
    e.surface.Update();
    const std::size_t afterFirst = e.surface.StaleVolumes();
    EXPECT_GT(afterFirst, 0u);
    EXPECT_LE(afterFirst, e.surface.LastUpdate().merged);
    e.stock.RemoveLinearMoves(CuttingTool(FlatEndMill(1.5, 20)), &second, 1);
    e.surface.Update();
    EXPECT_GT(e.surface.StaleVolumes(), afterFirst) << "the second move's blocks join the first's";

    // a change the surface has not followed yet: no share can be made from the stock's rays
    const hbkLinearMove third{{16, 4, 1}, {16, 4, -3}};
    e.stock.RemoveLinearMoves(CuttingTool(FlatEndMill(1.5, 20)), &third, 1);
    EXPECT_THROW(e.volume.Volume(), hbkEngineRefusal);

    const double cut = e.Volume();
    EXPECT_EQ(e.surface.StaleVolumes(), 0u);
    const double pi = std::numbers::pi;
    const double removed = pi * 1.5 * 1.5 * (4 + 2 + 3);
    EXPECT_NEAR(uncut - cut, removed, 1e-3 * removed);
    hbkStockSurface fresh(e.stock);
    fresh.Update();
    EXPECT_EQ(cut, hbkSurfaceVolume(e.stock, fresh).Volume());
}

// A volume observed in runs that the observer stops keeps the shares made so far; asked again
// it makes the rest and gives the volume of one unobserved call, bit for bit.
TEST(SurfaceVolume, AStoppedVolumeResumesWithTheSameResult) {
    const hbkVec3 lo{0, 0, -10}, hi{20, 15, 0};
    Estimated e(lo, hi, 0.1, hbkBoxSolid(lo, hi));
    const hbkLinearMove cut{{2, 2, -3}, {18, 12, -3}};
    e.stock.RemoveLinearMoves(CuttingTool(BallEndMill(2, 20)), &cut, 1);
    e.surface.Update();
    const std::size_t stale = e.surface.StaleVolumes();
    int calls = 0;
    double volume = -1;
    EXPECT_FALSE(e.volume.Volume([&](std::size_t, std::size_t) { return ++calls < 2; }, volume));
    EXPECT_EQ(volume, -1) << "not set when stopped";
    EXPECT_LT(e.surface.StaleVolumes(), stale);
    EXPECT_GT(e.surface.StaleVolumes(), 0u);
    std::size_t lastDone = 0, told = 0;
    EXPECT_TRUE(e.volume.Volume(
        [&](std::size_t done, std::size_t total) {
            lastDone = done;
            told = total;
            return true;
        },
        volume));
    EXPECT_EQ(lastDone, told);
    hbkStockSurface fresh(e.stock);
    fresh.Update();
    EXPECT_EQ(volume, hbkSurfaceVolume(e.stock, fresh).Volume());
}

} // namespace
