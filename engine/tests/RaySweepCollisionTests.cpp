// RaySweepsMeetMaterial on turning sweeps, narrowed by the stock's bounds about the rotary axis,
// against the same solids asked over every ray of their boxes: the same answer for regions
// inside, beside, above and just touching a bar turned to a shoulder, on every rotary axis,
// before and after the bounds were lowered by turning; touching is not meeting; and a region
// clear of the bar has no reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeBoxSweep.h"
#include "engine/hbkCollisionCheck.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningSweep.h"

namespace calvex::test {
namespace {

bool Meets(const hbkTriDexelStock& stock, const hbkRaySweep& sweep) {
    const hbkRaySweep* sweeps[] = {&sweep};
    return RaySweepsMeetMaterial(stock, sweeps, 1);
}

std::vector<hbkVec2> Rectangle(double a0, double r0, double a1, double r1) {
    return {{a0, r0}, {a1, r0}, {a1, r1}, {a0, r1}};
}

TEST(RaySweepCollision, NarrowedChecksOfTurningSweepsAnswerAsTheirWholeBoxes) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis));
        hbkVec3 lo{-25, -25, -25}, hi{25, 25, 25}, dir;
        lo[axis] = 0;
        hi[axis] = 80;
        dir[axis] = 1;
        hbkTriDexelStock stock(lo, hi, 0.5);
        stock.Fill(hbkCylinderSolid({0, 0, 0}, dir, 25, 80));
        int meeting = 0, asked = 0;
        for (int turned = 0; turned < 2; ++turned) {
            if (turned == 1) {
                // a shoulder: radius 18 from a = 40 up, the bounds lowered there
                const hbkTurningSweep pass(axis, Rectangle(90, 18, 92, 30), {-50, 0});
                const hbkRaySweep* sweeps[] = {&pass};
                stock.RemoveSweeps(sweeps, 1);
            }
            for (double a : {-5.0, 10.0, 38.0, 40.0, 60.0, 79.0, 80.0, 85.0}) {
                for (double r : {10.0, 17.5, 18.0, 19.0, 24.0, 25.0, 26.0}) {
                    for (const hbkVec2& move : {hbkVec2{0, 0}, hbkVec2{-3, 0}, hbkVec2{0, 4}, hbkVec2{2, -2}}) {
                        const hbkTurningSweep region(axis, Rectangle(a, r, a + 3, r + 6), move);
                        const bool narrowed = Meets(stock, region);
                        const bool whole = Meets(stock, WholeBox<hbkTurningSweep>(region));
                        EXPECT_EQ(narrowed, whole) << "a " << a << " r " << r << " move " << move.x << ", " << move.y
                                                   << " turned " << turned;
                        meeting += whole ? 1 : 0;
                        ++asked;
                    }
                }
            }
        }
        // both answers occur
        EXPECT_GT(meeting, asked / 5);
        EXPECT_LT(meeting, asked - asked / 5);
    }
}

// The bounds about the axis follow the material ray by ray, not the tiles' boxes: a region
// turning a hundredth of a millimetre clear of a bar (a holder above it) has no reach, so its
// check costs a look at the bounds; one a hundredth into the bar has. At both pitches a tile is
// wide (8 and 0.8 mm), so its box corners lie well beyond the bar.
TEST(RaySweepCollision, ARegionClearOfTheBarHasNoReach) {
    for (const double pitch : {0.5, 0.05}) {
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE("pitch " + std::to_string(pitch) + " axis " + std::to_string(axis));
            hbkVec3 lo{-25, -25, -25}, hi{25, 25, 25}, dir;
            lo[axis] = 0;
            hi[axis] = pitch < 0.1 ? 10 : 80;
            dir[axis] = 1;
            hbkTriDexelStock stock(lo, hi, pitch);
            stock.Fill(hbkCylinderSolid({0, 0, 0}, dir, 25, hi[axis]));
            const hbkTurningSweep clear(axis, Rectangle(2, 25.01, 8, 30), {-1, 0});
            const hbkTurningSweep into(axis, Rectangle(2, 24.99, 8, 30), {-1, 0});
            EXPECT_TRUE(stock.TurningReach(clear).empty);
            EXPECT_FALSE(Meets(stock, clear));
            EXPECT_FALSE(stock.TurningReach(into).empty);
            EXPECT_TRUE(Meets(stock, into));
        }
    }
}

TEST(RaySweepCollision, TouchingTheMaterialIsNotMeetingIt) {
    hbkTriDexelStock stock({-25, -25, 0}, {25, 25, 80}, 0.5);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, 25, 80));
    // on the end face, on the cylinder, and a tenth of a millimetre into it
    EXPECT_FALSE(Meets(stock, hbkTurningSweep(2, Rectangle(80, 0, 85, 10), {0, 0})));
    EXPECT_FALSE(Meets(stock, hbkTurningSweep(2, Rectangle(20, 25, 30, 30), {0, 0})));
    EXPECT_TRUE(Meets(stock, hbkTurningSweep(2, Rectangle(79.9, 0, 85, 10), {0, 0})));
    EXPECT_TRUE(Meets(stock, hbkTurningSweep(2, Rectangle(20, 24.9, 30, 30), {0, 0})));
}

} // namespace
} // namespace calvex::test
