/*
 * Checks the 3D point, line and polyline classes: visitor dispatch, ends, length, bounding box,
 * reversal and the errors of empty or unsupported cases. AcceptAll sends one object through four
 * Accept calls while Recorder gathers a word for each Visit overload reached, so dispatch is
 * compared as one string in call order. The other tests build small objects and compare their
 * results, with ErrorOf turning a raised error into a value that can be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "geometry/spatial/hb3dLine.h"
#include "geometry/spatial/hb3dPoint.h"
#include "geometry/spatial/hb3dPolyLine.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using planar_test::Error;
using planar_test::ErrorOf;

namespace {

const Error emptyEnds{2230, L"Unknown error."};
const Error emptyClosedness{2190, L"Empty contour can't be checked for closeness"};

// Records which operation of each visitor a 3D object reaches.
template <class T>
class Recorder : public hb3dObjectVisitor<T>, public hb3dGeometryVisitor<T> {
public:
    // Each Visit appends its word and a space, so expected strings end in a space too. The text
    // keeps growing until a test clears it.
    std::string seen;
    void Visit(hbTMesh<T>&) override { seen += "mesh "; }
    void Visit(const hbTMesh<T>&) override { seen += "const-mesh "; }
    void Visit(hb3dGeometry<T>&) override { seen += "geometry "; }
    void Visit(const hb3dGeometry<T>&) override { seen += "const-geometry "; }
    void Visit(hb3dPolyLine<T>&) override { seen += "polyline "; }
    void Visit(const hb3dPolyLine<T>&) override { seen += "const-polyline "; }
    void Visit(hb3dLine<T>&) override { seen += "line "; }
    void Visit(const hb3dLine<T>&) override { seen += "const-line "; }
    void Visit(hb3dPoint<T>&) override { seen += "point "; }
    void Visit(const hb3dPoint<T>&) override { seen += "const-point "; }
};

// The order is fixed: the object visitor on the mutable and then the constant object, then the
// geometry visitor likewise. The expected strings depend on it.
template <class T>
void AcceptAll(hb3dGeometry<T>& geometry, Recorder<T>& recorder) {
    const hb3dGeometry<T>& constant = geometry;
    // Recorder derives from both visitor types, so the cast states which Accept is meant. Through
    // the object visitor a point arrives merely as "geometry"; through the geometry visitor it
    // arrives as "point".
    geometry.Accept(static_cast<hb3dObjectVisitor<T>&>(recorder));
    constant.Accept(static_cast<hb3dObjectVisitor<T>&>(recorder));
    geometry.Accept(static_cast<hb3dGeometryVisitor<T>&>(recorder));
    constant.Accept(static_cast<hb3dGeometryVisitor<T>&>(recorder));
}

} // namespace

TEST(SpatialGeometryTest, AcceptReachesTheKindAndTheForm) {
    Recorder<double> recorder;
    hb3dPoint<double> point(1, 2, 3);
    hb3dLine<double> line;
    hb3dPolyLine<double> polyLine;
    AcceptAll<double>(point, recorder);
    EXPECT_EQ(recorder.seen, "geometry const-geometry point const-point ");
    recorder.seen.clear();
    // Line and polyline share one string here, as the recorder is not cleared between the two
    // calls.
    AcceptAll<double>(line, recorder);
    AcceptAll<double>(polyLine, recorder);
    EXPECT_EQ(recorder.seen,
              "geometry const-geometry line const-line geometry const-geometry polyline const-polyline ");
    Recorder<float> floatRecorder;
    hb3dLine<float> floatLine;
    AcceptAll<float>(floatLine, floatRecorder);
    EXPECT_EQ(floatRecorder.seen, "geometry const-geometry line const-line ");
}

TEST(SpatialGeometryTest, PointWidensSinglePrecisionAndIsItsOwnBox) {
    // The float nearest to 0.1 is 0.10000000149011612 when written as a double. Widening has to
    // keep that value and not turn it back into 0.1.
    const hb3dPoint<double> widened(hbTPoint3d<float>(0.1f, 0, 0));
    EXPECT_EQ(widened.GetPoint().x, 0.10000000149011612);
    hb3dPoint<double> point(1, -2, 3);
    EXPECT_EQ(point.GetStartPoint(), hbTPoint3d<double>(1, -2, 3));
    EXPECT_EQ(point.GetEndPoint(), hbTPoint3d<double>(1, -2, 3));
    EXPECT_EQ(point.GetLength(), 0.0);
    EXPECT_TRUE(point.IsContinuous(0));
    EXPECT_EQ(point.GetBoundingBox().min, hbTPoint3d<double>(1, -2, 3));
    EXPECT_EQ(point.GetBoundingBox().max, hbTPoint3d<double>(1, -2, 3));
    const hb3dPoint<double> copy(point);
    EXPECT_EQ(copy.GetPoint(), point.GetPoint());
    // A point is its own start and end, yet Reverse raises instead of doing nothing, so code that
    // reverses mixed geometries must expect this error.
    EXPECT_EQ(ErrorOf([&] { point.Reverse(); }), Error(0, L"Not implemented"));
}

TEST(SpatialGeometryTest, LineLengthReverseAndBox) {
    hb3dLine<double> line({0, 0, 0}, {1, 2, 2});
    // sqrt(1 + 4 + 4) is exactly 3, so no tolerance is needed.
    EXPECT_EQ(line.GetLength(), 3.0);
    // Taken before the reversal, to show below that swapping the ends leaves the box unchanged.
    const hb3dBoundingBox<double> box = line.GetBoundingBox();
    EXPECT_EQ(box.min, hbTPoint3d<double>(0, 0, 0));
    EXPECT_EQ(box.max, hbTPoint3d<double>(1, 2, 2));
    line.Reverse();
    EXPECT_EQ(line.GetStartPoint(), hbTPoint3d<double>(1, 2, 2));
    EXPECT_EQ(line.GetEndPoint(), hbTPoint3d<double>(0, 0, 0));
    EXPECT_EQ(line.GetBoundingBox(), box);
    const hb3dLine<float> origin;
    EXPECT_EQ(origin.GetStartPoint(), hbTPoint3d<float>(0, 0, 0));
    EXPECT_EQ(origin.GetLength(), 0.0f);
}

TEST(SpatialGeometryTest, OnePointPolyLine) {
    hb3dPolyLine<float> polyLine;
    polyLine.GetPoints().push_back({1, 2, 3});
    EXPECT_EQ(polyLine.GetStartPoint(), hbTPoint3d<float>(1, 2, 3));
    EXPECT_EQ(polyLine.GetEndPoint(), hbTPoint3d<float>(1, 2, 3));
    EXPECT_EQ(polyLine.GetLength(), 0.0f);
    // First and last point are the same element, so one point counts as closed although it forms
    // no segment.
    EXPECT_TRUE(polyLine.IsClosed());
    EXPECT_EQ(polyLine.GetBoundingBox().min, hbTPoint3d<float>(1, 2, 3));
    EXPECT_EQ(polyLine.GetBoundingBox().max, hbTPoint3d<float>(1, 2, 3));
    EXPECT_EQ(polyLine.SegmentBegin(), polyLine.SegmentEnd());
}

TEST(SpatialGeometryTest, EmptyPolyLine) {
    const hb3dPolyLine<double> polyLine;
    // Without points there is no end to return and no closedness to decide, so these calls raise,
    // whereas the length is 0 and the segment range is simply empty.
    EXPECT_EQ(ErrorOf([&] { polyLine.GetStartPoint(); }), emptyEnds);
    EXPECT_EQ(ErrorOf([&] { polyLine.GetEndPoint(); }), emptyEnds);
    EXPECT_EQ(ErrorOf([&] { polyLine.IsClosed(); }), emptyClosedness);
    EXPECT_EQ(ErrorOf([&] { polyLine.GetBoundingBox().CheckInitialized(); }),
              Error(0, L"Uninitialized bounding box used"));
    EXPECT_EQ(polyLine.GetLength(), 0.0);
    EXPECT_EQ(polyLine.SegmentBegin(), polyLine.SegmentEnd());
    const hb3dPolyLine<float> floatPolyLine;
    EXPECT_EQ(ErrorOf([&] { floatPolyLine.IsClosed(); }), emptyClosedness);
}

TEST(SpatialGeometryTest, PolyLineSegmentsLengthClosednessAndReverse) {
    hb3dPolyLine<double> polyLine;
    polyLine.GetPoints() = {{0, 0, 0}, {1, 2, 2}, {1, 2, -2}, {0, 0, 0}};
    // The three segments measure 3, 4 and 3.
    EXPECT_DOUBLE_EQ(polyLine.GetLength(), 10);
    EXPECT_TRUE(polyLine.IsClosed());
    std::vector<std::pair<hbTPoint3d<double>, hbTPoint3d<double>>> segments;
    for (auto it = polyLine.SegmentBegin(); it != polyLine.SegmentEnd(); ++it) {
        segments.emplace_back(it->GetStartPoint(), it->GetEndPoint());
    }
    // Four points give three segments, each from one point to the next. The check is fatal because
    // segments[1] is read right after it.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1], std::make_pair(hbTPoint3d<double>(1, 2, 2), hbTPoint3d<double>(1, 2, -2)));
    const hb3dBoundingBox<double> box = polyLine.GetBoundingBox();
    EXPECT_EQ(box.min, hbTPoint3d<double>(0, 0, -2));
    EXPECT_EQ(box.max, hbTPoint3d<double>(1, 2, 2));
    // A gap of 1e-300 is enough to open the polyline, so a caller whose closing point carries
    // rounding errors cannot count on IsClosed.
    polyLine.GetPoints().back().z = 1e-300;
    EXPECT_FALSE(polyLine.IsClosed());
    // Reversal works on the polyline itself: the shifted last point becomes its start.
    polyLine.Reverse();
    EXPECT_EQ(polyLine.GetStartPoint(), hbTPoint3d<double>(0, 0, 1e-300));
    EXPECT_EQ(polyLine.GetEndPoint(), hbTPoint3d<double>(0, 0, 0));
}
