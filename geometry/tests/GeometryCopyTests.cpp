/*
 * Checks that copying a geometry gives an object of the same kind that shares no part with its
 * source, down through nested contours. CollectAddresses and CollectEnds walk a geometry tree: the
 * first proves independence through SharesNothing, the second proves that the copied shape is
 * equal. The same copy is tested behind two pointer types, through the ToContour and ToContours
 * functions and through the visitor used directly. The last test fixes which errors come out for a
 * curve that cannot be copied and for an empty member pointer.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

// The addresses of every geometry inside a geometry tree: the geometry and, for contours,
// their members, recursively.
void CollectAddresses(const hb2dGeometry<double>& geometry, std::set<const void*>& addresses) {
    // Both trees are recorded through the same base type, so equal addresses mean the same object.
    addresses.insert(&geometry);
    if (const auto* contour = dynamic_cast<const hb2dContour<double>*>(&geometry)) {
        for (const auto& member : *contour) {
            CollectAddresses(*member, addresses);
        }
    }
}

// Compares objects at every depth, so a copy that has new outer contours but still points to an
// old inner member fails.
bool SharesNothing(const hb2dGeometry<double>& a, const hb2dGeometry<double>& b) {
    std::set<const void*> first;
    std::set<const void*> second;
    CollectAddresses(a, first);
    CollectAddresses(b, second);
    for (const void* address : second) {
        if (first.count(address)) {
            return false;
        }
    }
    return true;
}

// The member ends of a contour tree flattened in order.
void CollectEnds(const hb2dGeometry<double>& geometry, std::vector<P>& ends) {
    // A contour adds no ends of its own, just those of its members, so the nesting itself does not
    // show in the result.
    if (const auto* contour = dynamic_cast<const hb2dContour<double>*>(&geometry)) {
        for (const auto& member : *contour) {
            CollectEnds(*member, ends);
        }
        return;
    }
    ends.push_back(geometry.GetStartPoint());
    ends.push_back(geometry.GetEndPoint());
}

// A closed contour of a line, a nested contour (line, arc) and a closing line.
hb2dClosedContour<double> NestedClosedContour() {
    hb2dContour<double> inner;
    inner.AddGeometry(Line({2, 0}, {2, 1}));
    inner.AddGeometry(Arc({1, 1}, 1, 0, 90));
    hb2dClosedContour<double> outer;
    outer.AddGeometry(Line({0, 0}, {2, 0}));
    outer.AddGeometry(Pointer(new hb2dContour<double>(inner)));
    outer.AddGeometry(Line({1, 2}, {0, 0}));
    return outer;
}

// A minimal free-form curve whose start and end are one point. It exists to feed the copy
// functions a kind they refuse.
class PointCurve : public hb2dFreeFormCurve<double> {
public:
    const hb2dBoundingBox<double>& GetBoundingBox() const override { return box; }
    const P& GetStartPoint() const override { return point; }
    const P& GetEndPoint() const override { return point; }
    bool IsContinuous(double) const override { return true; }
    double GetLength() const override { return 0; }
    void GetApproximatingPolyLine(hb2dPolyLine<double>&, uint32_t) const override {}

private:
    hb2dBoundingBox<double> box;
    P point;
};

} // namespace

TEST(GeometryCopyTest, CopiedLineIsIndependentOfItsSource) {
    const hb2dLine<double> source({1, 2}, {3, 4});
    boost::shared_ptr<hb2dGeometry<double>> copy = hbGeometryCopy::CopyToSharedPtr(source);
    ASSERT_NE(dynamic_cast<hb2dLine<double>*>(copy.get()), nullptr);
    EXPECT_NE(copy.get(), &source);
    EXPECT_EQ(copy->GetStartPoint(), P(1, 2));
    EXPECT_EQ(copy->GetEndPoint(), P(3, 4));
    *dynamic_cast<hb2dLine<double>*>(copy.get()) = hb2dLine<double>({9, 9}, {8, 8});
    // The copy has been overwritten and is now reversed as well; the source must still run from
    // (1,2) to (3,4).
    copy->Reverse();
    EXPECT_EQ(source.GetStartPoint(), P(1, 2));
    EXPECT_EQ(source.GetEndPoint(), P(3, 4));
}

TEST(GeometryCopyTest, EveryKindIsCopiedAsItsOwnKind) {
    hb2dArc<double> arc({0, 0}, 2, 30, 60);
    // Reversing before the copy makes the sweep read -60 instead of 60, so a copy that dropped the
    // direction would be noticed.
    arc.Reverse();
    const hb2dPoint<double> point({5, 6});
    const hb2dPolyLine<double> polyLine(std::vector<P>{{0, 0}, {1, 1}});
    const auto arcCopy = hbGeometryCopy::CopyToAutoPointer(arc);
    const auto* copiedArc = dynamic_cast<const hb2dArc<double>*>(arcCopy.get());
    ASSERT_NE(copiedArc, nullptr);
    EXPECT_TRUE(copiedArc->IsReversed());
    EXPECT_EQ(copiedArc->GetStartPoint(), arc.GetStartPoint());
    EXPECT_EQ(copiedArc->GetSweepAngle(), -60.0);
    const auto pointCopy = hbGeometryCopy::CopyToAutoPointer(point);
    ASSERT_NE(dynamic_cast<const hb2dPoint<double>*>(pointCopy.get()), nullptr);
    EXPECT_EQ(pointCopy->GetStartPoint(), P(5, 6));
    const auto polyLineCopy = hbGeometryCopy::CopyToSharedPtr(polyLine);
    const auto* copiedPolyLine = dynamic_cast<const hb2dPolyLine<double>*>(polyLineCopy.get());
    ASSERT_NE(copiedPolyLine, nullptr);
    EXPECT_EQ(copiedPolyLine->GetPoints(), polyLine.GetPoints());
}

TEST(GeometryCopyTest, ClosedContourCopyIsAClosedContourSharingNothing) {
    const hb2dClosedContour<double> source = NestedClosedContour();
    // Both pointer types run through the same checks. The two owners are declared outside the
    // branches so that the raw pointer stays valid until the end of the pass.
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared_ptr" : "hbAutoPointer");
        const hb2dGeometry<double>* copy = nullptr;
        boost::shared_ptr<hb2dGeometry<double>> sharedCopy;
        misc::hbAutoPointer<hb2dGeometry<double>> autoCopy;
        if (shared) {
            sharedCopy = hbGeometryCopy::CopyToSharedPtr(source);
            copy = sharedCopy.get();
        } else {
            autoCopy = hbGeometryCopy::CopyToAutoPointer(source);
            copy = autoCopy.get();
        }
        ASSERT_NE(dynamic_cast<const hb2dClosedContour<double>*>(copy), nullptr);
        EXPECT_TRUE(SharesNothing(source, *copy));
        std::vector<P> sourceEnds, copyEnds;
        CollectEnds(source, sourceEnds);
        CollectEnds(*copy, copyEnds);
        // Four leaf geometries give eight ends, compared exactly and in order.
        EXPECT_EQ(copyEnds, sourceEnds);
        EXPECT_TRUE(dynamic_cast<const hb2dContour<double>*>(copy)->IsClosed());
    }
}

TEST(GeometryCopyTest, ToContourCopiesNestedContoursAsNewObjects) {
    const hb2dClosedContour<double> source = NestedClosedContour();
    const hb2dContour<double> copy = ToContour(source);
    // The nested contour counts as one member, so the copy keeps the nesting instead of flattening
    // it.
    ASSERT_EQ(copy.GetMemberCount(), 3u);
    const auto& nested = *std::next(copy.begin());
    EXPECT_NE(nested.get(), std::next(source.begin())->get());
    EXPECT_NE(dynamic_cast<const hb2dContour<double>*>(nested.get()), nullptr);
    EXPECT_TRUE(SharesNothing(source, copy));
    EXPECT_EQ(copy.GetBoundingBox(), source.GetBoundingBox());

    // From any geometry: a contour member by member, anything else as one member.
    const hb2dContour<double> fromGeometry = ToContour(static_cast<const hb2dGeometry<double>&>(source));
    // Three members again: the static type is the base class here, yet the contour is not wrapped
    // as a single member.
    EXPECT_EQ(fromGeometry.GetMemberCount(), 3u);
    EXPECT_TRUE(SharesNothing(source, fromGeometry));
    const hb2dLine<double> line({0, 0}, {1, 0});
    const hb2dContour<double> single = ToContour(line);
    ASSERT_EQ(single.GetMemberCount(), 1u);
    EXPECT_NE(single.GetFirstMember().get(), &line);
    EXPECT_EQ(single.GetEndPoint(), P(1, 0));
}

TEST(GeometryCopyTest, ToContoursCopiesEachInOrder) {
    EXPECT_TRUE(ToContours({}).empty());
    // The empty contour in the middle must keep its place, or the third result would move to index
    // 1.
    const std::vector<hb2dContour<double>> sources{Chain({{0, 0}, {1, 0}}), hb2dContour<double>(), Chain({{5, 5}, {6, 6}, {7, 5}})};
    const std::vector<hb2dContour<double>> copies = ToContours(sources);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].GetEndPoint(), P(1, 0));
    EXPECT_TRUE(copies[1].IsEmpty());
    EXPECT_EQ(copies[2].GetMemberCount(), 2u);
    EXPECT_TRUE(SharesNothing(sources[2], copies[2]));
}

TEST(GeometryCopyTest, VisitsReplaceTheResultAndTheResultOutlivesTheVisitor) {
    misc::hbAutoPointer<hb2dGeometry<double>> first;
    {
        hbGeometryCopy::hb2dGeometryCopyVisitor<double, misc::hbAutoPointer> visitor;
        // Before the first visit there is no result.
        EXPECT_TRUE(visitor.GetResult().IsNull());
        hb2dLine<double>({0, 0}, {1, 1}).Accept(visitor);
        first = visitor.GetResult();
        // Two owners share the copied line: the visitor and first.
        EXPECT_EQ(first.GetCount(), 2);
        hb2dPoint<double>({3, 3}).Accept(visitor);
        // The second visit gave the visitor a new object and released its share of the line, which
        // first now owns alone.
        EXPECT_EQ(first.GetCount(), 1);
        EXPECT_EQ(visitor.GetResult()->GetStartPoint(), P(3, 3));
    }
    // The visitor is gone by now; the line lives on through first.
    EXPECT_EQ(first->GetEndPoint(), P(1, 1));
}

TEST(GeometryCopyTest, FailuresOfTheCopy) {
    const PointCurve curve;
    EXPECT_EQ(ErrorOf([&] { hbGeometryCopy::CopyToAutoPointer(curve); }), Error(0, L"Not implemented"));
    EXPECT_EQ(ErrorOf([&] { hbGeometryCopy::CopyToSharedPtr(curve); }), Error(0, L"Not implemented"));
    hb2dContour<double> broken = Chain({{0, 0}, {1, 0}});
    // Adding an empty pointer succeeds; the error comes when the copy reaches that member.
    broken.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { ToContour(broken); }), Error(0, L"Accessing HB_NULL pointer"));
    EXPECT_EQ(ErrorOf([&] { hbGeometryCopy::CopyToSharedPtr(broken); }), Error(0, L"Accessing HB_NULL pointer"));
}
