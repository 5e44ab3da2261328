/*
 * Locates points in closed shapes by sending a ray to the right and counting what it crosses: an
 * odd count means inside, an even one outside, and a hit on the boundary overrides both. One table
 * of points goes through a plain list, a tree of shared pointers and a tree of the contour's own
 * pointers, and all three must agree. The shapes are split at their extremum points first, since
 * the count rejects geometries that turn back in y. Further tests pin the raw counts and the x
 * where a single geometry meets the ray's height.
 */
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbRightRayIntersection.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hb2dGeometry;
using Inside = cadcam::hbIsInside<double>;
using Shared = boost::shared_ptr<hb2dGeometry<double>>;

// The values 0 and 1 equal the parity of the crossing count, which lets the shared tree check
// compare crossings & 1 with a location directly.
constexpr int32_t outside = 0;
constexpr int32_t inside = 1;
constexpr int32_t boundary = 2;

// A stadium: lines along y = -1 and y = 1 from x = -2 to 2, half circles of radius 1 about
// (2, 0) and (-2, 0); counterclockwise, its arcs split into monotone quarters.
cadcam::hb2dContour<double> Stadium() {
    cadcam::hb2dContour<double> contour = Chain({{-2, -1}, {2, -1}});
    // Arcs take centre, radius, start angle and signed sweep in degrees: this one runs from (2,
    // -1) through (3, 0) to (2, 1), joining the two lines.
    contour.AddGeometry(Arc({2, 0}, 1, 270, 180));
    contour.AddGeometry(Line({2, 1}, {-2, 1}));
    contour.AddGeometry(Arc({-2, 0}, 1, 90, 180));
    // Unsplit, the right half circle would have its extreme (3, 0) in its interior, and the ray
    // count throws on such input.
    return cadcam::SplitContourAtExtremumPoints(contour);
}

// A ring: a circle of radius 3 and, inside it, a clockwise circle of radius 1.
cadcam::hb2dContour<double> Ring() {
    cadcam::hb2dContour<double> contour;
    // A ray from the centre crosses both circles once, and the even total puts the hole outside.
    contour.AddGeometry(Arc({0, 0}, 3, 0, 360));
    contour.AddGeometry(Arc({0, 0}, 1, 0, -360));
    return cadcam::SplitContourAtExtremumPoints(contour);
}

// The geometry is shared with a no-op deleter: the contour keeps owning it.
std::vector<Shared> SharedMembers(const cadcam::hb2dContour<double>& contour) {
    // The pointers are valid only while the contour lives, so callers must keep it in a variable
    // for as long as they use the result.
    std::vector<Shared> members;
    for (const auto& member : contour) {
        members.emplace_back(member.get(), [](hb2dGeometry<double>*) {});
    }
    return members;
}

std::vector<Pointer> AutoMembers(const cadcam::hb2dContour<double>& contour) {
    return std::vector<Pointer>(contour.begin(), contour.end());
}

TEST(RayCount, LocationsAgainstLinesAndArcs) {
    // The cosine and sine of 45 degrees, so (2 + d, d) lies on the right arc. Moving x by 1e-10
    // leaves the arc by about 0.7e-10, within the tolerance of 1e-9, while 1e-6 is well beyond it.
    const double d = std::sqrt(0.5);
    struct Case {
        const char* name;
        cadcam::hb2dContour<double> (*shape)();
        P point;
        int32_t location;
    };
    // Several rays pass exactly through joints, where a careless count would be off by one. From
    // (-0.5, 1) the ray touches the hole's top, where two quarters end: both count by their upper
    // ends, and with one crossing of the outer circle that makes 3, so inside. From (-5, 0) each
    // stadium extreme counts once, by the lower quarter, which makes 2, so outside.
    const std::vector<Case> cases = {
        {"stadium centre", Stadium, {0, 0}, inside},
        {"inside a stadium end", Stadium, {2.5, 0.5}, inside},
        {"right of the stadium", Stadium, {3.5, 0}, outside},
        {"left of the stadium, ray through both extremes", Stadium, {-5, 0}, outside},
        {"left of the stadium, ray along the top line", Stadium, {-5, 1}, outside},
        {"left of the stadium, ray along the bottom line", Stadium, {-5, -1}, outside},
        {"above the stadium", Stadium, {0, 1.5}, outside},
        {"on the top line", Stadium, {0, 1}, boundary},
        {"on the top line's end", Stadium, {2, 1}, boundary},
        {"on an arc's extreme", Stadium, {3, 0}, boundary},
        {"on an arc", Stadium, {2 + d, d}, boundary},
        {"on an arc, within the tolerance", Stadium, {2 + d + 1e-10, d}, boundary},
        {"just outside an arc", Stadium, {2 + d + 1e-6, d}, outside},
        {"just inside an arc", Stadium, {2 + d - 1e-6, d}, inside},
        {"ring", Ring, {2, 0}, inside},
        {"ring hole", Ring, {0, 0}, outside},
        {"ring hole, ray through the hole's top", Ring, {-0.5, 1}, inside},
        {"outside the ring, ray touching its top", Ring, {-5, 3}, outside},
        {"on the hole", Ring, {0, -1}, boundary},
        {"below the ring", Ring, {0, -3.5}, outside},
    };
    for (const Case& c : cases) {
        const cadcam::hb2dContour<double> shape = c.shape();
        const std::vector<Shared> shared = SharedMembers(shape);
        EXPECT_EQ(Inside::GetPointLocationByRayCount(c.point, shared, 1e-9), c.location) << c.name << ", vector";

        Inside::SharedTree sharedTree(shared);
        // The tree is filled by the constructor, but it has to be built before it is queried.
        sharedTree.Build();
        uint64_t crossings = 0;
        uint64_t onBoundary = 0;
        Inside::CountRightRayIntersectionInTree(c.point, sharedTree, 1e-9, crossings, onBoundary);
        // The boundary count is looked at first, because the parity of the crossings says nothing
        // about a point that lies on a geometry.
        EXPECT_EQ(onBoundary > 0 ? boundary : int32_t(crossings & 1), c.location) << c.name << ", shared tree";

        Inside::AutoTree autoTree(AutoMembers(shape));
        autoTree.Build();
        // This overload turns the two counts into a location itself.
        EXPECT_EQ(Inside::CountRightRayIntersectionInTree(c.point, autoTree, 1e-9), c.location) << c.name << ", tree";
    }
}

TEST(RayCount, CountsOfEachGeometry) {
    // Two lines meeting at (1, 1), seen from (0, 1) and from (1, 1).
    const std::vector<Shared> lines{Shared(new cadcam::hb2dLine<double>({1, 0}, {1, 1})),
                                    Shared(new cadcam::hb2dLine<double>({1, 1}, {1, 2})),
                                    Shared(new cadcam::hb2dLine<double>({2, 0.5}, {2, 3}))};
    // Starting from 7 shows that the call overwrites both counts instead of adding to them.
    uint64_t crossings = 7;
    uint64_t onBoundary = 7;
    Inside::CountRightRayIntersection({0, 1}, lines, 0, crossings, onBoundary);
    // A line counts when the ray passes its upper end but not its lower end, so a joint of two
    // rising lines counts once: the line from (1, 1) to (1, 2) adds nothing here.
    EXPECT_EQ(crossings, 2u);  // the lower line by its upper end, and the line at x = 2
    EXPECT_EQ(onBoundary, 0u);
    // A geometry that the point lies on goes into the boundary count and not into the crossings,
    // which leaves just the line at x = 2.
    Inside::CountRightRayIntersection({1, 1}, lines, 0, crossings, onBoundary);
    EXPECT_EQ(crossings, 1u);
    EXPECT_EQ(onBoundary, 2u);
    Inside::CountRightRayIntersection({3, 1}, lines, 0, crossings, onBoundary);
    EXPECT_EQ(crossings, 0u);
    EXPECT_EQ(onBoundary, 0u);
}

TEST(RayCount, GeometriesMustBeMonotone) {
    // A full circle has its top and bottom in its interior, so one ray height can meet it twice.
    const std::vector<Shared> circle{Shared(new cadcam::hb2dArc<double>({0, 0}, 1, 0, 360))};
    EXPECT_EQ(ErrorOf([&] { Inside::GetPointLocationByRayCount({0, 0}, circle, 0); }),
              (Error{0, L"cadcam::hbIsInside<double>::CountRightRayIntersection: Bad input geomteries. Extremum points "
                        L"of every geometry must be in the endpoints."}));
}

TEST(RayCount, CrossingOfLinesAndArcs) {
    const double r3 = std::sqrt(3.0);
    struct Case {
        const char* name;
        Pointer geometry;
        double crossing;
    };
    // The line rises 4 over a run of 2, so height 1 is a quarter of the way, at x = 0.5. On a
    // circle of radius 2 about the origin, height 1 gives x = sqrt(4 - 1) on either side, and the
    // side the arc lies on picks the sign. In the last case the height is a full radius above the
    // centre, so the half chord is 0 and x is the centre's own 10.
    const std::vector<Case> cases = {
        {"line", Line({0, 0}, {2, 4}), 0.5},
        {"line downwards", Line({2, 4}, {0, 0}), 0.5},
        {"arc right of its centre", Arc({0, 0}, 2, 0, 90), r3},
        {"arc left of its centre", Arc({0, 0}, 2, 90, 90), -r3},
        {"clockwise arc left of its centre", Arc({0, 0}, 2, 180, -90), -r3},
        {"arc touching the ray height", Arc({10, -1}, 2, 270, 90), 10},
    };
    for (const Case& c : cases) {
        cadcam::RightRayIntersectionCalculatorVisitor<double> calculator({-7, 1});
        // The visitor stores its result, so GetCrossingX() is read after Accept().
        c.geometry->Accept(calculator);
        EXPECT_NEAR(calculator.GetCrossingX(), c.crossing, 1e-12) << c.name;
    }
    cadcam::RightRayIntersectionCalculatorVisitor<double> calculator({0, 0});
    EXPECT_EQ(ErrorOf([&] { Point({1, 1})->Accept(calculator); }), (Error{0, L"Not implemented"}));
}

} // namespace
