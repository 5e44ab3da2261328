// The material of the contour offsetter is what the contours enclose under the even-odd rule:
// contours may touch and overlap, and coincident edges bound nothing. Distances below what the
// offsetter can resolve give the input. One table, checked against the exact area and the
// number of loops, with the oracles of ContourOffsetOracles.h on every result.
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/ContourOffsetOracles.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/transform/hbContourTransformation.h"

namespace {

using cadcam::hb2dContourOffsetter;
using namespace offset_graph_test;
using offset_oracles::ExpectOffset;
using offset_oracles::SignedArea;

constexpr double pi = std::numbers::pi;

struct Case {
    std::string name;
    Contours input;
    double d;
    double area;       // of the material after the offset
    std::size_t loops;  // contours of the result
    double areaTolerance = 1e-9;
    bool oracles = true;  // the distance and side oracles (off where the input is returned)
    P origin{0, 0};       // areas are measured about it, where the input lies far out
    // The oracles' input where the given one has coincident stretches inside longer sides,
    // which the oracles cannot cancel: the same material without them.
    std::optional<Contours> equivalent = std::nullopt;
    // Nothing is an answer too (material thinner than the offsetter tells apart).
    bool orNothing = false;
};

// The material's area: the loops' signed areas, holes running the other way.
double MaterialArea(const Contours& contours) {
    double area = 0;
    for (const Contour& contour : contours) {
        area += SignedArea(contour);
    }
    return std::abs(area);
}

Contours Moved(const Contours& contours, P by) {
    Contours result;
    for (const Contour& contour : contours) {
        result.push_back(cadcam::TransformContour(contour, cadcam::MakeTranslation3x3(by)));
    }
    return result;
}

Contour Reversed(const Contour& contour) {
    Contour copy = cadcam::ToContour(contour);
    copy.Reverse();
    return copy;
}

// A square of side 10 whose top side has an edge running up to (5, 15) and back down.
Contour SquareWithAntenna() {
    return Polygon({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5, 10}, {0, 10}});
}

std::vector<Case> Cases() {
    const Contours square{Square(0, 0, 10)};
    const Contours sharingAnEdge{Square(0, 0, 5), Square(5, 0, 5)};
    const Contours twice{Square(0, 0, 10), Square(0, 0, 10)};
    const Contours thrice{Square(0, 0, 10), Square(0, 0, 10), Square(0, 0, 10)};
    // Even-odd: the overlap [4, 6] x [0, 6] is crossed twice and lies outside.
    const Contours overlapping{Square(0, 0, 6), Square(4, 0, 6)};
    const Contours apart{Polygon({{0, 0}, {4, 0}, {4, 6}, {0, 6}}), Polygon({{6, 0}, {10, 0}, {10, 6}, {6, 6}})};
    const Contours touchingCorners{Square(0, 0, 5), Square(5, 5, 5)};
    const Contours outAndBack{Polygon({{0, 0}, {10, 0}})};
    // A slot 20 long and 2 wide, eroded to just short of its collapse.
    const Contours slot{Polygon({{0, 0}, {20, 0}, {20, 2}, {0, 2}})};
    const double shortOfCollapse = 1e-6;
    return {
        {"square, outward", square, 1, 140 + pi, 1},
        {"square, inward", square, -1, 64, 1},
        {"squares sharing an edge, inward: one rectangle", sharingAnEdge, -1, 8 * 3, 1},
        {"squares sharing an edge, outward", sharingAnEdge, 1, 10 * 5 + 2 * 15 + pi, 1},
        {"squares sharing an edge, one reversed", {Square(0, 0, 5), Reversed(Square(5, 0, 5))}, -1, 8 * 3, 1},
        {"two identical squares bound nothing, outward", twice, 0.5, 0, 0},
        {"two identical squares bound nothing, inward", twice, -0.5, 0, 0},
        {"two identical squares, one reversed", {Square(0, 0, 10), Reversed(Square(0, 0, 10))}, 0.5, 0, 0},
        {"three identical squares bound one", thrice, -1, 64, 1},
        {"an edge out and back over itself adds nothing, outward", {SquareWithAntenna()}, 1, 140 + pi, 1},
        {"an edge out and back over itself adds nothing, inward", {SquareWithAntenna()}, -1, 64, 1},
        {"a contour only out and back bounds nothing", outAndBack, 1, 0, 0},
        {"overlapping squares: the overlap is outside, inward", overlapping, -1, 2 * (2 * 4), 2, 1e-9, true, {0, 0},
         apart},
        {"overlapping squares: the overlap is outside, outward", overlapping, 0.5,
         2 * (4 * 6 + 0.5 * 2 * (4 + 6) + pi * 0.25), 2, 1e-9, true, {0, 0}, apart},
        {"squares touching at a corner, inward", touchingCorners, -1, 2 * 9, 2},
        {"squares touching at a corner, outward", touchingCorners, 1, 2 * (25 + 20 + pi) - (2 + pi / 2), 1},
        // Below the distances the offsetter resolves (1e-8 of the input's size) the input
        // itself is the answer: it lies within |d| of the exact offset.
        {"square, d = 1.1e-12", square, 1.1e-12, 100, 1, 1e-9, false},
        {"square, d = 2e-12", square, 2e-12, 100, 1, 1e-9, false},
        {"square, d = 5e-12", square, 5e-12, 100, 1, 1e-9, false},
        {"square, d = -5e-12", square, -5e-12, 100, 1, 1e-9, false},
        {"square at 1e9, d = 1e-3", Moved(square, {1e9, 1e9}), 1e-3, 100, 1, 1e-5, false, {1e9, 1e9}},
        {"square at 1e9, d = -2.3", Moved(square, {1e9, 1e9}), -2.3, 100, 1, 1e-5, false, {1e9, 1e9}},
        // Above it the offset is made. (Corner arcs this small come out as chords, 0.3 d off
        // the exact corner: the three-point construction of the pieces takes them for lines.)
        {"square, d = 1e-6: offset", square, 1e-6, 100 + 40e-6 + pi * 1e-12, 1, 1e-9, false},
        // At 1e9 the corner arcs of radius 20 are flatter than the three-point construction
        // of the pieces tells from a line: they come out as chords (each 0.57 d^2 short of its
        // quarter circle's area).
        {"square at 1e9, d = 20: offset", Moved(square, {1e9, 1e9}), 20, 100 + 800 + 2 * 400, 1, 1, false,
         {1e9, 1e9}},
        // Just short of collapse: the thin rectangle that is left, or nothing where it is
        // thinner than the offsetter's joint tolerance (never a line out and back).
        {"slot short of collapse by 1e-3", slot, -(1 - 1e-3), 2e-3 * (18 + 2e-3), 1, 1e-12},
        {"slot short of collapse by 1e-6", slot, -(1 - shortOfCollapse), 2 * shortOfCollapse * (18 + 2 * shortOfCollapse),
         1, 1e-12, true, {0, 0}, std::nullopt, true},
        {"slot short of collapse by 1e-9", slot, -(1 - 1e-9), 2e-9 * (18 + 2e-9), 1, 1e-12, true, {0, 0},
         std::nullopt, true},
    };
}

} // namespace

TEST(ContourOffsetMaterial, ExactAreaAndLoopCount) {
    for (const Case& c : Cases()) {
        Contours result;
        try {
            result = hb2dContourOffsetter::Offset(c.input, c.d);
        } catch (const misc::hbException& e) {
            const std::wstring text = e.GetMessage().GetText();
            ADD_FAILURE() << c.name << ": " << std::string(text.begin(), text.end());
            continue;
        }
        if (c.orNothing && result.empty()) {
            continue;
        }
        EXPECT_EQ(result.size(), c.loops) << c.name;
        EXPECT_NEAR(MaterialArea(Moved(result, -c.origin)), c.area, c.areaTolerance) << c.name;
        for (std::size_t i = 0; i < result.size(); ++i) {
            EXPECT_TRUE(result[i].IsClosed()) << c.name << ": loop " << i;
            // No loop without area (a line out and back).
            EXPECT_GT(std::abs(SignedArea(result[i])), 0) << c.name << ": loop " << i;
        }
        if (c.oracles) {
            ExpectOffset(c.equivalent ? *c.equivalent : c.input, result, c.d, c.name);
        }
    }
}

TEST(ContourOffsetMaterial, DistancesThatAreNotFiniteAreRefused) {
    const Contours square{Square(0, 0, 10)};
    for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        const Error error = ErrorOf([&] { hb2dContourOffsetter::Offset(square, d); });
        EXPECT_EQ(error.first, 0) << d;
        EXPECT_EQ(error.second.rfind(L"cadcam::hb2dContourOffsetter::Offset: the offset distance is ", 0), 0u)
            << d;
    }
}
