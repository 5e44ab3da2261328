// The spans of the rays along the rotary axis (AlongSpansLazy, its own clip of one convex
// region by the line r = c) against the general clip of the same line (ClipLine): the same
// bits of depths and normals, at the heights of the region's vertices (where two edges give
// the entry or the exit) and along its edges square to the line; nothing beyond its reach. The
// one span a deferred cut takes (AlongSpanLazy) is AlongSpansLazy's when it gives one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/hbkTurningSweep.h"

namespace calvex::test {
namespace {

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

TEST(TurningAlongClip, OneConvexRegionClipsAsTheGeneralLine) {
    struct Case {
        std::vector<hbkVec2> outline;
        hbkVec2 move;
    };
    const std::vector<Case> cases{
        {{{0, 0}, {-3, 10}, {2, 14}, {5, 4}}, {-1, 0}},        // the parallelogram insert, along
        {{{0, 0}, {-3, 10}, {2, 14}, {5, 4}}, {0.3, -2}},      // plunging
        {{{0, 0}, {6, 0}, {6, 3}, {0, 3}}, {-2, 0}},           // edges square to the line (r constant)
        {{{0, 0}, {6, 0}, {6, 3}, {0, 3}}, {0, 0}},            // not moved: the outline itself
        {{{0, 0}, {2, -1}, {4, 0}, {4, 3}, {2, 4}, {0, 3}}, {-0.037, 0.004}}, // a hexagon
        {{{0, 0}, {6, 0.5}, {1, 9}}, {-5, 5}},                 // a triangle, diagonally
    };
    const hbkVec2 at{50, 14};
    std::mt19937 random(11);
    int compared = 0;
    for (const Case& cs : cases) {
        std::vector<hbkVec2> placed;
        double rMin = std::numeric_limits<double>::infinity(), rMax = -rMin;
        for (const hbkVec2& p : cs.outline) {
            placed.push_back(p + at);
            for (const hbkVec2& q : {placed.back(), placed.back() + cs.move}) {
                rMin = std::min(rMin, q.y);
                rMax = std::max(rMax, q.y);
            }
        }
        const hbkTurningSweep sweep(2, placed, cs.move);
        ASSERT_TRUE(sweep.IsConvex());
        // the vertices' heights, just beside them, the ends of the reach and beyond, and
        // random heights within
        std::vector<double> heights{rMin, rMax, rMin - 0.5, rMax + 0.5};
        for (const hbkVec2& p : placed) {
            for (const double r : {p.y, (p + cs.move).y}) {
                heights.insert(heights.end(), {r, std::nextafter(r, -1e9), std::nextafter(r, 1e9)});
            }
        }
        std::uniform_real_distribution<double> radius(rMin, rMax);
        for (int k = 0; k < 200; ++k) {
            heights.push_back(radius(random));
        }
        for (const double c : heights) {
            for (const double a0 : {0.0, 47.25}) {
                std::vector<hbkTurningSweep::Interval> general, cut, spans;
                sweep.ClipLine({0, c}, {1, 0}, general);
                sweep.AlongSpansLazy({c, 0, a0}, c, -1e3, 1e3, cut, spans);
                // the one span a deferred cut takes, over depths holding all, part or none of it
                for (const auto& [lo, hi] :
                     {std::pair{-1e3, 1e3}, std::pair{3.0, 3.5}, std::pair{900.0, 901.0}}) {
                    std::vector<hbkTurningSweep::Interval> all;
                    sweep.AlongSpansLazy({c, 0, a0}, c, lo, hi, cut, all);
                    hbkTurningSweep::Interval one{};
                    const bool single = sweep.AlongSpanLazy({c, 0, a0}, c, lo, hi, cut, one);
                    ASSERT_EQ(single, all.size() == 1) << "c " << c << " depths " << lo;
                    if (single) {
                        EXPECT_EQ(Bits(one.lo), Bits(all[0].lo)) << "c " << c;
                        EXPECT_EQ(Bits(one.hi), Bits(all[0].hi)) << "c " << c;
                        EXPECT_EQ(Bits(one.nlo.x), Bits(all[0].nlo.x)) << "c " << c;
                        EXPECT_EQ(Bits(one.nlo.y), Bits(all[0].nlo.y)) << "c " << c;
                        EXPECT_EQ(Bits(one.nhi.x), Bits(all[0].nhi.x)) << "c " << c;
                        EXPECT_EQ(Bits(one.nhi.y), Bits(all[0].nhi.y)) << "c " << c;
                    }
                }
                if (c < rMin || c > rMax) {
                    // beyond the region's reach: nothing, even where the general clip's
                    // rounding grazes it
                    EXPECT_TRUE(spans.empty()) << "c " << c;
                    continue;
                }
                ASSERT_EQ(spans.size(), general.size()) << "c " << c;
                for (std::size_t s = 0; s < spans.size(); ++s) {
                    const hbkTurningSweep::Interval& g = general[s];
                    const hbkTurningSweep::Interval& l = spans[s];
                    EXPECT_EQ(Bits(l.lo), Bits(std::max(g.lo - a0, -1e3))) << "c " << c;
                    EXPECT_EQ(Bits(l.hi), Bits(std::min(g.hi - a0, 1e3))) << "c " << c;
                    for (const auto& [n, m] : {std::pair{l.nlo, g.nlo}, std::pair{l.nhi, g.nhi}}) {
                        EXPECT_EQ(Bits(n.x), Bits(m.x)) << "c " << c;
                        EXPECT_EQ(Bits(n.y), Bits(m.y)) << "c " << c;
                    }
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

// Regions the one-convex-piece path leaves out (an outline with a notch: several pieces and
// spans; a region across the axis: the line r = c and its mirror r = -c, merged): the one span
// AlongSpanLazy takes is AlongSpansLazy's when it gives exactly one, over depths that hold
// both spans, one of them or none.
TEST(TurningAlongClip, OneSpanOfOtherRegionsIsTheOnlySpanOfTheList) {
    struct Case {
        std::vector<hbkVec2> outline;
        hbkVec2 move;
    };
    const std::vector<Case> cases{
        {{{0, 10}, {10, 10}, {10, 16}, {7, 16}, {7, 12}, {3, 12}, {3, 16}, {0, 16}}, {0.5, 0}}, // a notch
        {{{0, 10}, {10, 10}, {10, 16}, {7, 16}, {7, 12}, {3, 12}, {3, 16}, {0, 16}}, {0, 0}},   // not moved
        {{{0, -3}, {4, -3}, {8, 5}, {2, 5}}, {1, 0}},                                            // across the axis
        {{{0, -3}, {4, -3}, {8, 5}, {2, 5}}, {0.5, 1.5}},
    };
    bool sawOne = false, sawSeveral = false;
    for (const Case& cs : cases) {
        const hbkTurningSweep sweep(2, cs.outline, cs.move);
        for (double c = -0.25; c <= 17; c += 0.125) {
            for (const double a0 : {0.0, 2.5}) {
                for (const auto& [lo, hi] : {std::pair{-1e3, 1e3}, std::pair{5.0, 1e3}, std::pair{-1e3, 1.0},
                                             std::pair{900.0, 901.0}}) {
                    std::vector<hbkTurningSweep::Interval> cut, all;
                    sweep.AlongSpansLazy({c, 0, a0}, c, lo, hi, cut, all);
                    hbkTurningSweep::Interval one{};
                    const bool single = sweep.AlongSpanLazy({c, 0, a0}, c, lo, hi, cut, one);
                    ASSERT_EQ(single, all.size() == 1) << "c " << c << " depths " << lo << " " << hi;
                    sawOne = sawOne || single;
                    sawSeveral = sawSeveral || all.size() > 1;
                    if (single) {
                        for (const auto& [x, y] : {std::pair{one.lo, all[0].lo}, std::pair{one.hi, all[0].hi},
                                                   std::pair{one.nlo.x, all[0].nlo.x}, std::pair{one.nlo.y, all[0].nlo.y},
                                                   std::pair{one.nhi.x, all[0].nhi.x}, std::pair{one.nhi.y, all[0].nhi.y}}) {
                            EXPECT_EQ(Bits(x), Bits(y)) << "c " << c << " depths " << lo << " " << hi;
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawSeveral);
}

} // namespace
} // namespace calvex::test
