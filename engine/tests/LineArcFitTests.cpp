// Closed loops of points fitted with lines and arcs: sampled outlines of known lines and arcs
// (exact and with noise below the tolerance) come back as those elements, within the tolerance
// of every point; the half-plane section of a revolved stock's surface.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkLineArcFit.h"
#include "engine/hbkRevolvedProfileSolid.h"
#include "engine/hbkRotationalSection.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceExport.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// Points along a profile's elements, step apart at most, the last element's end left out.
hbkLoop2 Sampled(const hbkProfile& profile, double step) {
    hbkLoop2 loop;
    for (const hbkProfileElement& e : profile) {
        const double length = e.kind == hbkProfileElement::Kind::arc ? std::fabs(e.Sweep()) * e.Radius()
                                                                     : Length(e.end - e.start);
        // Rounding up keeps the spacing at or below step: the slot's half circle is 2 pi long, so
        // a step of 0.1 gives 63 points. At least one piece keeps the start of an element of no
        // length.
        const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int i = 0; i < n; ++i) {
            // The end at i = n is left out because the next element starts there; including it
            // would put each corner in the loop twice.
            loop.push_back(e.PointAt(double(i) / n));
        }
    }
    return loop;
}

// The nearest of 2001 samples per element, so the result is never below the true distance. It can
// exceed it by up to half a sample spacing: 0.0025 on a line of length 10.
double DistanceToProfile(const hbkVec2& p, const hbkProfile& profile) {
    double best = 1e300;
    for (const hbkProfileElement& e : profile) {
        for (int i = 0; i <= 2000; ++i) {
            best = std::min(best, Length(p - e.PointAt(i / 2000.0)));
        }
    }
    return best;
}

// A slot's outline: a rectangle 10 x 4 whose right end is a half circle of radius 2.
hbkProfile Slot() {
    // The outline runs counter-clockwise, and the arc bulges outward through (12, 2).
    return {hbkProfileElement::Line({0, 0}, {10, 0}), hbkProfileElement::Arc({10, 0}, {10, 4}, {10, 2}, true),
            hbkProfileElement::Line({10, 4}, {0, 4}), hbkProfileElement::Line({0, 4}, {0, 0})};
}

TEST(LineArcFit, SampledLinesAndArcsComeBackAsThemselves) {
    const hbkProfile slot = Slot();
    // A fixed seed gives the same random sequence in each run.
    std::mt19937 random(88);
    for (const double noise : {0.0, 0.004}) {
        const std::string name = "noise " + std::to_string(noise);
        hbkLoop2 loop = Sampled(slot, 0.1);
        std::uniform_real_distribution<double> jitter(-noise, noise);
        for (hbkVec2& p : loop) {
            // Each coordinate moves by at most 0.004, so a point shifts by less than 0.006, well
            // inside the tolerance of 0.02.
            p = p + hbkVec2{jitter(random), jitter(random)};
        }
        const double tolerance = 0.02;
        const hbkProfile fitted = FitLinesAndArcs(loop, tolerance);
        ASSERT_EQ(fitted.size(), 4u) << name;
        int arcs = 0;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            const hbkProfileElement& e = fitted[i];
            // The modulo also checks that the last element ends where the first begins, so the
            // loop is closed.
            EXPECT_LT(Length(e.end - fitted[(i + 1) % fitted.size()].start), 1e-9) << name << ": joined";
            if (e.kind == hbkProfileElement::Kind::arc) {
                ++arcs;
                EXPECT_NEAR(e.centre.x, 10, tolerance) << name;
                EXPECT_NEAR(e.centre.y, 2, tolerance) << name;
                EXPECT_NEAR(e.Radius(), 2, tolerance) << name;
                EXPECT_TRUE(e.counterClockwise) << name;
            }
            // every element within the tolerance of the outline
            for (int k = 0; k <= 50; ++k) {
                // The noise is added to the limit because the fit follows the shifted points,
                // which are themselves off the true outline.
                EXPECT_LE(DistanceToProfile(e.PointAt(k / 50.0), slot), tolerance + noise) << name << " element " << i;
            }
        }
        EXPECT_EQ(arcs, 1) << name;
    }
}

TEST(LineArcFit, AWholeCircleAndATriangle) {
    hbkLoop2 circle;
    // The loop stops at 359 degrees; closing back to the first point is left to the fit.
    for (int i = 0; i < 360; ++i) {
        const double a = i * std::numbers::pi / 180;
        circle.push_back({5 + 3 * std::cos(a), 4 + 3 * std::sin(a)});
    }
    const hbkProfile round = FitLinesAndArcs(circle, 0.01);
    ASSERT_GE(round.size(), 2u) << "a full turn is more than one arc";
    ASSERT_LE(round.size(), 4u);
    for (const hbkProfileElement& e : round) {
        // A chord over nine of the one-degree steps strays only about 0.009 from the circle, so
        // short lines would also meet the tolerance. Hence the check of the kind.
        ASSERT_EQ(e.kind, hbkProfileElement::Kind::arc);
        EXPECT_NEAR(e.Radius(), 3, 1e-6);
    }
    const hbkProfile triangle = FitLinesAndArcs(Sampled({hbkProfileElement::Line({0, 0}, {6, 0}),
                                                          hbkProfileElement::Line({6, 0}, {0, 3}),
                                                          hbkProfileElement::Line({0, 3}, {0, 0})},
                                                         0.25),
                                                 0.01);
    ASSERT_EQ(triangle.size(), 3u);
    for (const hbkProfileElement& e : triangle) {
        EXPECT_EQ(e.kind, hbkProfileElement::Kind::line);
    }
    // Two points enclose nothing, and the fit answers with an empty profile.
    EXPECT_TRUE(FitLinesAndArcs({{0, 0}, {1, 0}}, 0.1).empty());
}

TEST(RotationalSection, OfARevolvedShaftIsItsProfileInTheHalfPlane) {
    // radius 5 from 1 to 9 along x, radius 3 from 9 to 17; the axis is the x axis
    const hbkProfile profile{hbkProfileElement::Line({0, 0}, {5, 0}), hbkProfileElement::Line({5, 0}, {5, 8}),
                             hbkProfileElement::Line({5, 8}, {3, 8}), hbkProfileElement::Line({3, 8}, {3, 16}),
                             hbkProfileElement::Line({3, 16}, {0, 16}), hbkProfileElement::Line({0, 16}, {0, 0})};
    // the same outline in (u, v): u along the axis, v the radius
    const hbkProfile outline{hbkProfileElement::Line({1, 0}, {17, 0}), hbkProfileElement::Line({17, 0}, {17, 3}),
                             hbkProfileElement::Line({17, 3}, {9, 3}), hbkProfileElement::Line({9, 3}, {9, 5}),
                             hbkProfileElement::Line({9, 5}, {1, 5}), hbkProfileElement::Line({1, 5}, {1, 0})};
    hbkTriDexelStock stock({0, -6, -6}, {18, 6, 6}, 0.1);
    // Profile x is the radius and y the way along the axis from (1, 0, 0), so the step at (5, 8)
    // lands at u = 9, v = 5 in the outline.
    stock.Fill(hbkRevolvedProfileSolid(profile, {1, 0, 0}, {1, 0, 0}));
    hbkStockSurface surface(stock);
    surface.Update();
    const std::vector<hbkLoop2> loops = RotationalSection(ExportSurfaceMesh(surface), 0, 1e-5);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_GT(LoopArea(loops[0]), 0) << "counter-clockwise";
    // Radius 3 over the whole length of 16, plus 2 more over the first 8, makes 64.
    EXPECT_NEAR(LoopArea(loops[0]), 16 * 3 + 8 * 2, 0.2);
    // This looks only from the loop to the outline, so a missing piece would go unnoticed here;
    // the area check above covers that.
    double farthest = 0;
    for (const hbkVec2& p : loops[0]) {
        farthest = std::max(farthest, DistanceToProfile(p, outline));
    }
    EXPECT_LE(farthest, 0.01);
    // With 3 as the axis number the call must throw instead of returning loops.
    EXPECT_THROW(RotationalSection(ExportSurfaceMesh(surface), 3, 0), misc::hbException);
}

} // namespace
