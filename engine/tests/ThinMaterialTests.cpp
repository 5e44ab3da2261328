// Material a milling cut leaves thinner than a tenth of the pitch along a ray is dropped with
// the cut (hbkFins.h): the fin between two slots that (almost) touch, in either order, and a
// skin against the stock's floor; thicker material stays, at its exact depths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// A box 20 x 20 x 10 (top at z = 0) at a pitch of 0.2 mm: the fin length is 0.02 mm.
constexpr double kPitch = 0.2;
const hbkVec3 kMin{0, 0, -10};
const hbkVec3 kMax{20, 20, 0};

hbkTriDexelStock Box() {
    hbkTriDexelStock stock(kMin, kMax, kPitch);
    stock.Fill(hbkBoxSolid(kMin, kMax));
    return stock;
}

// A slot 2 mm deep along y of a flat end mill of radius 3 whose axis runs at x.
hbkLinearMove Slot(double x, double depth = -2) { return {{x, -5, depth}, {x, 25, depth}, {0, 0, 1}}; }

// The material of the x-ray through (y, z) within x in [lo, hi], as world intervals.
Intervals XMaterial(const hbkTriDexelStock& stock, double y, double z, double lo, double hi) {
    const hbkDexelGrid& g = stock.Grid(0);
    std::vector<hbkDexelSegment> segs;
    g.RaySegments(static_cast<int>((y - kMin.y) / kPitch), static_cast<int>((z - kMin.z) / kPitch), segs);
    Intervals out;
    for (const hbkDexelSegment& s : segs) {
        const double a = kMin.x + s.lo, b = kMin.x + s.hi;
        if (b > lo && a < hi)
            out.push_back({a, b});
    }
    return out;
}

} // namespace

TEST(ThinMaterial, TheFinBetweenTwoSlotsThatAlmostTouchIsDropped) {
    const hbkRevolvedTool tool = CuttingTool(FlatEndMill(3, 20));
    struct Case {
        double gap;   // between the slots' walls at x = 8 and 8 + gap
        bool kept;    // thicker than the fin length (0.02 mm)
    };
    for (const Case c : {Case{0.005, false}, Case{0.015, false}, Case{0.03, true}, Case{0.1, true}}) {
        for (const bool leftFirst : {true, false}) {
            const std::string what = "gap " + std::to_string(c.gap) + (leftFirst ? ", left first" : ", right first");
            hbkTriDexelStock stock = Box();
            std::vector<hbkLinearMove> moves = {Slot(5), Slot(11 + c.gap)};
            if (!leftFirst)
                std::swap(moves[0], moves[1]);
            stock.RemoveLinearMoves(tool, moves.data(), moves.size());
            // every x-ray through the slots' depth, away from their ends
            for (double y = 2.1; y < 18; y += 1.0)
                for (double z = -1.9; z < 0; z += 0.4) {
                    const Intervals fin = XMaterial(stock, y, z, 7.5, 8.5 + c.gap);
                    if (!c.kept) {
                        EXPECT_TRUE(fin.empty()) << what << " at y " << y << ", z " << z;
                        continue;
                    }
                    ASSERT_EQ(fin.size(), 1u) << what << " at y " << y << ", z " << z;
                    EXPECT_NEAR(fin[0].first, 8, 1e-5) << what;
                    EXPECT_NEAR(fin[0].second, 8 + c.gap, 1e-5) << what;
                }
        }
    }
}

TEST(ThinMaterial, ASkinThinnerThanTheFinLengthAboveTheFloorGoesAndAThickerOneStays) {
    const hbkRevolvedTool tool = CuttingTool(FlatEndMill(3, 20));
    for (const double skin : {0.01, 0.05}) {
        hbkTriDexelStock stock = Box();
        const hbkLinearMove slot = Slot(10, -10 + skin);
        stock.RemoveLinearMoves(tool, &slot, 1);
        const hbkDexelGrid& g = stock.Grid(2);
        std::vector<hbkDexelSegment> segs;
        g.RaySegments(static_cast<int>(10 / kPitch), static_cast<int>(10 / kPitch), segs);
        if (skin < 0.02) {
            EXPECT_TRUE(segs.empty()) << "skin " << skin;
        } else {
            ASSERT_EQ(segs.size(), 1u) << "skin " << skin;
            EXPECT_NEAR(segs[0].hi, skin, 1e-5);
        }
    }
}
