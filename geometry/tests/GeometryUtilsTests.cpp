/*
 * Checks the two kind questions, IsArc and IsLine, and the test whether a geometry's bounding box
 * is the box spanned by its start and end. The first tests run tables of named cases, so a failure
 * prints the name of its case. The last one runs the box test over sequences of two pointer types
 * and fixes how far a sequence is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include <boost/shared_ptr.hpp>

#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

TEST(GeometryKindTest, IsArcAndIsLineAnswerForEveryKind) {
    hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    const hb2dClosedContour<double> closed(Chain({{0, 0}, {1, 0}, {0, 1}, {0, 0}}));
    struct Case {
        const char* name;
        // A reference, so the geometries declared below must outlive the table.
        const hb2dGeometry<double>& geometry;
        bool arc;
        bool line;
    };
    const hb2dArc<double> arc({0, 0}, 1, 0, 90);
    const hb2dLine<double> line({0, 0}, {1, 0});
    const hb2dPoint<double> point(P(1, 1));
    const hb2dPolyLine<double> polyLine({{0, 0}, {1, 0}});
    const Case cases[] = {
        {"arc", arc, true, false},          {"line", line, false, true},
        {"point", point, false, false},     {"polyline", polyLine, false, false},
        {"contour", contour, false, false}, {"closed contour", closed, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hbGeometryUtils::IsArc(c.geometry), c.arc) << c.name;
        EXPECT_EQ(hbGeometryUtils::IsLine(c.geometry), c.line) << c.name;
    }
}

TEST(BoxDefinedByEndpointsTest, MonotoneGeometriesPass) {
    struct Case {
        const char* name;
        Pointer geometry;
        bool passes;
    };
    // A geometry passes when no part of it leaves the box of its two ends. The half circle from
    // (1,0) to (-1,0) fails because it rises to (0,1), while the box of its ends has no height.
    // The arc from 45 to 135 degrees ends at a height of about 0.707 on both sides but reaches 1
    // between them.
    const Case cases[] = {
        {"line", Line({3, -1}, {-2, 4}), true},
        {"quarter from 0 to 90", Arc({0, 0}, 1, 0, 90), true},
        {"half from 0 to 180 reaches up to 90", Arc({0, 0}, 1, 0, 180), false},
        {"clockwise quarter from 90 to 0", Arc({0, 0}, 1, 90, -90), true},
        {"quarter from 45 to 135 crosses 90", Arc({0, 0}, 1, 45, 90), false},
        {"far away small quarter", Arc({1e6, 1e6}, 1, 180, 90), true},
        {"polyline bending back", Pointer(new hb2dPolyLine<double>({{0, 0}, {2, 1}, {1, 0}})), false},
        {"contour along a staircase", Pointer(new hb2dContour<double>(Chain({{0, 0}, {1, 0}, {1, 1}, {2, 1}}))), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hbGeometryUtils::IsBoxDefinedByEndpoints(*c.geometry), c.passes) << c.name;
    }
}

TEST(BoxDefinedByEndpointsTest, SequencesStopAtTheFirstFailure) {
    using Shared = boost::shared_ptr<hb2dGeometry<double>>;
    // An empty sequence passes, as it holds nothing that could fail.
    EXPECT_TRUE(hbGeometryUtils::AllBoxesDefinedByEndpoints(std::vector<Pointer>{}));
    EXPECT_TRUE(hbGeometryUtils::AllBoxesDefinedByEndpoints(std::vector<Shared>{}));
    EXPECT_TRUE(hbGeometryUtils::AllBoxesDefinedByEndpoints(
        std::vector<Pointer>{Line({0, 0}, {1, 1}), Arc({0, 0}, 1, 0, 90)}));
    EXPECT_FALSE(hbGeometryUtils::AllBoxesDefinedByEndpoints(
        std::vector<Shared>{Shared(new hb2dLine<double>({0, 0}, {1, 1})), Shared(new hb2dArc<double>({0, 0}, 1, 0, 180))}));
    // The failing arc comes before the empty pointer, which is therefore never read.
    EXPECT_FALSE(
        hbGeometryUtils::AllBoxesDefinedByEndpoints(std::vector<Pointer>{Arc({0, 0}, 1, 0, 180), Pointer()}));
    // Here the line passes, so the scan goes on to the empty pointer and raises.
    EXPECT_EQ(ErrorOf([] { hbGeometryUtils::AllBoxesDefinedByEndpoints(std::vector<Pointer>{Line({0, 0}, {1, 1}), Pointer()}); }),
              Error(0, L"Accessing HB_NULL pointer"));
}
