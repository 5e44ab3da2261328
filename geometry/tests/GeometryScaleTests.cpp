/*
 * Covers three helpers that judge a geometry before further work: the scale, which is the largest
 * absolute coordinate reached; the visitor that counts arcs and lines; and the check that segment
 * lengths are finite and not too far apart. Expected values are small enough to work out by hand.
 * Errors are compared as whole values, code and text together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/planar/hb2dContourCheckGeometriesTypeVisitor.h"
#include "geometry/planar/hbScaleCalculator.h"
#include "geometry/planar/hbValidateGeometriesLengths.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using PolyLine = cadcam::hb2dPolyLine<double>;

TEST(ScaleCalculator, ExtentOfEachKind) {
    using Scale = cadcam::hbScaleCalculator<double>;
    EXPECT_EQ(Scale::GetGeometryScale(*Point({-3, 2})), 3);
    EXPECT_EQ(Scale::GetGeometryScale(*Line({1, -7}, {2, 5})), 7);
    // The sweep plays no part: the larger centre coordinate, 4, plus the radius 2 gives 6,
    // although this short arc does not reach that far.
    EXPECT_EQ(Scale::GetGeometryScale(*Arc({3, -4}, 2, 10, 20)), 6);
    EXPECT_EQ(Scale::GetGeometryScale(PolyLine({{1, 2}, {-5, 0.5}, {4, 4}})), 5);
    EXPECT_EQ(Scale::GetGeometryScale(PolyLine()), 0);
    EXPECT_EQ(Scale::GetContourScale(cadcam::hb2dContour<double>()), 0);
    cadcam::hb2dContour<double> arcOnly;
    arcOnly.AddGeometry(Arc({3, -4}, 2, 0, 90));
    EXPECT_EQ(Scale::GetContourScale(arcOnly), 6);
    cadcam::hb2dContour<double> mixed = Chain({{0, 0}, {1, 9}, {2, 0}});
    mixed.AddGeometry(Arc({3, -4}, 2, 0, 90));
    // The chain's vertex (1,9) outweighs the 6 of the arc.
    EXPECT_EQ(Scale::GetGeometryScale(mixed), 9);

    EXPECT_EQ(ErrorOf([] { Scale::GetGeometryScale(cadcam::hb2dClosedContour<double>()); }),
              (Error{0, L"Not implemented"}));
    cadcam::hb2dContour<double> broken;
    broken.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { Scale::GetContourScale(broken); }), (Error{0, L"Accessing HB_NULL pointer"}));
}

TEST(ContourCheckGeometriesTypeVisitor, CountsArcsAndLinesOnly) {
    cadcam::hb2dContourCheckGeometriesTypeVisitor<double> visitor;
    for (const Pointer& g : {Line({0, 0}, {1, 0}), Arc({0, 0}, 1, 0, 90), Point({1, 1}), Line({1, 0}, {2, 0})}) {
        g->Accept(visitor);
    }
    PolyLine().Accept(visitor);
    // Five geometries were accepted, but the point and the polyline are not counted: two lines and
    // one arc make 3.
    EXPECT_EQ(visitor.GetTotalVisited(), 3u);
    EXPECT_EQ(visitor.GetArcs(), 1u);
    EXPECT_EQ(visitor.GetLines(), 2u);
    EXPECT_TRUE(visitor.OnlyArcsAndLines());
}

TEST(ValidateGeometriesLengths, Limits) {
    const std::wstring lead =
        L"cadcam::ValidateGeometriesLengths: hb2dSelfIntersectionChecker: Unsupported contour or polyline. ";
    const Error tooDifferent{0, lead + L"There are too big and too small geometries together."};
    const Error notFinite{0, lead + L"A segment length is not a finite number."};
    struct Case {
        const char* name;
        std::vector<PolyLine> set;
        Error error;
    };
    // The limit is the ratio of the longest to the shortest segment over the whole set. Lengths 1
    // and 1e12 just pass, while 1 and 1.0000001e12 fail. A lone zero-length segment passes because
    // there is no other length to differ from.
    const std::vector<Case> cases = {
        {"zero-length segment", {PolyLine({{0, 0}, {1, 0}, {1, 0}})}, tooDifferent},
        {"ratio exactly 1e12", {PolyLine({{0, 0}, {1, 0}, {1, 1e12}})}, noError},
        {"ratio above 1e12", {PolyLine({{0, 0}, {1, 0}, {1, 1.0000001e12}})}, tooDifferent},
        {"not a number", {PolyLine({{0, 0}, {1, 0}, {1, std::nan("")}})}, notFinite},
        {"infinite", {PolyLine({{0, 0}, {1, 0}, {1, HUGE_VAL}})}, notFinite},
        {"a single zero-length segment", {PolyLine({{0, 0}, {0, 0}})}, noError},
        {"lengths compared across the set", {PolyLine({{0, 0}, {1, 0}}), PolyLine({{5, 0}, {5, 2e12}})}, tooDifferent},
        {"single points count no segment", {PolyLine({{0, 0}}), PolyLine(), PolyLine({{0, 0}, {1, 0}})}, noError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { cadcam::ValidateGeometriesLengths(c.set); }), c.error) << c.name;
    }
    // The segment lengths are 5 and 1 in the first polyline and 2 in the second.
    const auto range = cadcam::GetSegmentLengthRange({PolyLine({{0, 0}, {3, 4}, {3, 5}}), PolyLine({{0, 0}, {0, 2}})});
    EXPECT_EQ(range.smallest, 1);
    EXPECT_EQ(range.largest, 5);
    EXPECT_TRUE(range.allFinite);
}

} // namespace
