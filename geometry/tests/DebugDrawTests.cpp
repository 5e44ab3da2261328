/*
 * Draws planar and spatial geometries and checks the packets that reach a viewer running in the
 * same process. Each drawing test builds the Viewer first, because its constructor creates the
 * shared objects and points the debug link at them. Join then hands back the packets in order of
 * arrival. The number given to the Viewer is the packet count it waits for, so it has to match
 * what the draw calls send.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/spatial/hb3dLine.h"
#include "geometry/spatial/hb3dPoint.h"
#include "geometry/spatial/hb3dPolyLine.h"
#include "geometry/tests/DebugViewerStub.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;
using debug_viewer_stub::Packet;
using debug_viewer_stub::Viewer;

namespace {

using Xyz = std::tuple<float, float, float>;

// Tuples compare member by member, so a whole packet can be checked with one EXPECT_EQ.
std::vector<Xyz> Coordinates(const Packet& packet) {
    std::vector<Xyz> xyz;
    for (const misc::hbDebugWindowPoint& p : packet.points) {
        xyz.emplace_back(p.x, p.y, p.z);
    }
    return xyz;
}

} // namespace

TEST(DebugDrawTest, PlanarPointGoesAsOneSinglePrecisionPoint) {
    Viewer viewer("point2d", 1);
    hb2dPoint<double>({0.1, -2}).DebugDraw();
    const std::vector<Packet> received = viewer.Join();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, 0);
    EXPECT_EQ(received[0].packetFlag, 0);
    // The double 0.1 arrives as 0.1f, and a planar point gets z = 0.
    EXPECT_EQ(Coordinates(received[0]), (std::vector<Xyz>{{0.1f, -2.0f, 0.0f}}));
}

TEST(DebugDrawTest, PlanarPolyLineGoesAsAPolyLineList) {
    Viewer viewer("polyline2d", 2);
    hb2dPolyLine<float>(std::vector<hbTPoint2d<float>>{{1, 2}, {3, 4}, {5, 6}}).DebugDraw();
    const std::vector<Packet> received = viewer.Join();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, 5);
    EXPECT_EQ(received[0].packetFlag, 1);
    EXPECT_EQ(Coordinates(received[0]), (std::vector<Xyz>{{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}));
    // A polyline takes two packets: the points with flag 1, then a closing one with flag 3.
    EXPECT_EQ(received[1].packetFlag, 3);
}

TEST(DebugDrawTest, WithoutAViewerDrawingFails) {
    // No viewer has created these objects.
    misc::SetDebugWindowObjectNames("/hbGeometryDebugTestNoViewerData", "/hbGeometryDebugTestNoViewerStatus");
    EXPECT_EQ(ErrorOf([] { hb2dPoint<double>({1, 1}).DebugDraw(); }), Error(0, L"Could not open status mapping object"));
    // Restores the names that ~Viewer also sets, so the made-up ones do not leak into later tests.
    misc::SetDebugWindowObjectNames("/hbDebugExtWindow", "/hbDebugExtWindowFlag");
}

TEST(DebugDrawTest, SpatialKindsGoAsPointLineAndPolyLine) {
    // Five packets: one for the point, two for the line and two for the polyline.
    Viewer viewer("spatial", 5);
    hb3dPoint<double>(1, 2, 3).DebugDraw();
    hb3dLine<double>({0.5, 0, 1}, {2, 3, 4}).DebugDraw();
    hb3dPolyLine<float> polyLine;
    polyLine.GetPoints() = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    polyLine.DebugDraw();
    const std::vector<Packet> received = viewer.Join();
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].kind, 0);
    EXPECT_EQ(Coordinates(received[0]), (std::vector<Xyz>{{1, 2, 3}}));
    EXPECT_EQ(received[1].kind, 1);
    EXPECT_EQ(Coordinates(received[1]), (std::vector<Xyz>{{0.5f, 0, 1}, {2, 3, 4}}));
    EXPECT_EQ(received[2].packetFlag, 3);
    EXPECT_EQ(received[3].kind, 5);
    EXPECT_EQ(Coordinates(received[3]), (std::vector<Xyz>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
    EXPECT_EQ(received[4].packetFlag, 3);
}
