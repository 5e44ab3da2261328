/*
 * Checks how geometries and visitors meet: Accept leads each kind to its own Visit overload, a
 * Param visitor passes the kinds it does not handle to a stored function, and the arc-or-line
 * visitor remembers the last geometry it took. The small visitors at the top record or count their
 * calls so that the tests can compare the outcome. The remaining tests cover the basic answers of
 * points and lines, such as ends, box, length and reversal, and the tolerance of the zero-length
 * test.
 */
#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <string>

#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

// Records the slot each visit reaches.
class RecordingConstVisitor : public hb2dGeometryConstVisitor<double> {
public:
    // Each visit appends one word and a space, so a single string comparison checks both the slots
    // reached and their order.
    std::string seen;
    void Visit(const hb2dFreeFormCurve<double>&) override { seen += "curve "; }
    void Visit(const hb2dPolyLine<double>&) override { seen += "polyline "; }
    void Visit(const hb2dClosedContour<double>&) override { seen += "closed "; }
    void Visit(const hb2dContour<double>&) override { seen += "contour "; }
    void Visit(const hb2dArc<double>&) override { seen += "arc "; }
    void Visit(const hb2dLine<double>&) override { seen += "line "; }
    void Visit(const hb2dPoint<double>&) override { seen += "point "; }
};

// The same record for the non-const interface, which dispatches separately and so needs its own
// check.
class RecordingVisitor : public hb2dGeometryVisitor<double> {
public:
    std::string seen;
    void Visit(hb2dFreeFormCurve<double>&) override { seen += "curve "; }
    void Visit(hb2dPolyLine<double>&) override { seen += "polyline "; }
    void Visit(hb2dClosedContour<double>&) override { seen += "closed "; }
    void Visit(hb2dContour<double>&) override { seen += "contour "; }
    void Visit(hb2dArc<double>&) override { seen += "arc "; }
    void Visit(hb2dLine<double>&) override { seen += "line "; }
    void Visit(hb2dPoint<double>&) override { seen += "point "; }
};


// A Param visitor that handles lines only and counts the rest in its handler.
class LineCounter : public hb2dGeometryConstVisitorParam<double> {
public:
    using hb2dGeometryConstVisitorParam<double>::Visit;
    int lines = 0;
    int others = 0;
    // The handler keeps the address of this object, so a copied LineCounter would go on counting
    // in the original. Capturing it before others is initialised is harmless, since the handler
    // runs no earlier than the first visit.
    LineCounter() : hb2dGeometryConstVisitorParam<double>([this](const hb2dGeometry<double>&) { ++others; }) {}
    // Declaring this overload would hide the inherited ones by name; the using declaration above
    // keeps them visible.
    void Visit(const hb2dLine<double>&) override { ++lines; }
};

// These two set no handler, which leaves the stored function empty.
class UnsetConstParam : public hb2dGeometryConstVisitorParam<double> {};
class UnsetParam : public hb2dGeometryVisitorParam<float> {};

} // namespace

TEST(GeometryFamilyTest, EachKindReachesItsOwnSlot) {
    hb2dPolyLine<double> polyLine;
    hb2dContour<double> contour;
    hb2dClosedContour<double> closed;
    hb2dArc<double> arc;
    hb2dLine<double> line;
    hb2dPoint<double> point({0, 0});
    DiagonalCurve curve;
    // The order here is the order of the words in the expected strings below.
    std::vector<hb2dGeometry<double>*> all{&curve, &polyLine, &closed, &contour, &arc, &line, &point};

    RecordingConstVisitor constVisitor;
    RecordingVisitor visitor;
    for (hb2dGeometry<double>* geometry : all) {
        // The cast selects the const Accept; the next line takes the non-const one.
        static_cast<const hb2dGeometry<double>*>(geometry)->Accept(constVisitor);
        geometry->Accept(visitor);
    }
    EXPECT_EQ(constVisitor.seen, "curve polyline closed contour arc line point ");
    // A non-const visitor sees the closed contour as a plain contour.
    EXPECT_EQ(visitor.seen, "curve polyline contour contour arc line point ");
}

TEST(GeometryFamilyTest, ParamVisitorSendsUnhandledKindsToItsHandler) {
    LineCounter counter;
    hb2dLine<double> line;
    hb2dArc<double> arc;
    hb2dClosedContour<double> closed;
    line.Accept(counter);
    arc.Accept(counter);
    static_cast<const hb2dClosedContour<double>&>(closed).Accept(counter);
    EXPECT_EQ(counter.lines, 1);
    // The arc and the closed contour; neither has an overload in LineCounter.
    EXPECT_EQ(counter.others, 2);
}

TEST(GeometryFamilyTest, ParamVisitorWithoutHandlerRaisesBadFunctionCall) {
    UnsetConstParam constVisitor;
    const hb2dPoint<double> point({1, 1});
    try {
        point.Accept(constVisitor);
        // Without this line the test would pass silently if nothing were thrown, as the check of
        // the text sits in the catch block.
        FAIL() << "no exception";
    } catch (const boost::bad_function_call& e) {
        EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
    UnsetParam visitor;
    hb2dLine<float> line;
    EXPECT_THROW(line.Accept(visitor), boost::bad_function_call);
}

TEST(GeometryFamilyTest, ArcOrLineVisitorKeepsTheLastArcOrLine) {
    hb2dArcOrLineConstVisitor<double> visitor;
    // Both are null until something has been accepted.
    EXPECT_EQ(visitor.GetLine(), nullptr);
    EXPECT_EQ(visitor.GetArc(), nullptr);
    const hb2dPoint<double> point({0, 0});
    EXPECT_EQ(ErrorOf([&] { point.Accept(visitor); }), Error(0, L"Not implemented"));
    const hb2dLine<double> line({0, 0}, {1, 0});
    const hb2dArc<double> arc({0, 0}, 1, 0, 90);
    line.Accept(visitor);
    EXPECT_EQ(visitor.GetLine(), &line);
    arc.Accept(visitor);
    EXPECT_EQ(visitor.GetArc(), &arc);
    // Taking the arc cleared the line, so after a visit the non-null getter tells which kind came
    // last.
    EXPECT_EQ(visitor.GetLine(), nullptr);
    const hb2dContour<double> contour;
    EXPECT_EQ(ErrorOf([&] { contour.Accept(visitor); }), Error(0, L"Not implemented"));

    // The same rules for the non-const visitor, here with float geometries and the opposite order:
    // the line clears the arc.
    hb2dArcOrLineVisitor<float> mutableVisitor;
    hb2dArc<float> floatArc({0, 0}, 1, 0, 90);
    hb2dLine<float> floatLine;
    floatArc.Accept(mutableVisitor);
    EXPECT_EQ(mutableVisitor.GetArc(), &floatArc);
    floatLine.Accept(mutableVisitor);
    EXPECT_EQ(mutableVisitor.GetLine(), &floatLine);
    EXPECT_EQ(mutableVisitor.GetArc(), nullptr);
    hb2dPolyLine<float> polyLine;
    EXPECT_EQ(ErrorOf([&] { polyLine.Accept(mutableVisitor); }), Error(0, L"Not implemented"));
}

TEST(GeometryFamilyTest, PointIsItsOwnStartEndAndBox) {
    hb2dPoint<double> point({2, -3});
    EXPECT_EQ(point.GetStartPoint(), P(2, -3));
    EXPECT_EQ(point.GetEndPoint(), P(2, -3));
    EXPECT_EQ(point.GetLength(), 0.0);
    EXPECT_TRUE(point.IsContinuous(0));
    EXPECT_EQ(point.GetBoundingBox().min, P(2, -3));
    EXPECT_EQ(point.GetBoundingBox().max, P(2, -3));
    point = hb2dPoint<double>({5, 5});
    EXPECT_EQ(point.GetBoundingBox().max, P(5, 5)); // rebuilt at every call
    const hb2dPoint<double> half = point / 2;
    EXPECT_EQ(half.GetPoint(), P(2.5, 2.5));
    // A point cannot be reversed; it raises instead of doing nothing.
    EXPECT_EQ(ErrorOf([&] { point.Reverse(); }), Error(0, L"Not implemented"));
}

TEST(GeometryFamilyTest, LineReversesAndKeepsItsBox) {
    hb2dLine<double> line({3, 4}, {0, 0});
    EXPECT_DOUBLE_EQ(line.GetLength(), 5);
    // Kept by value, so that the comparison after Reverse is against the earlier state and not
    // against the line's current box.
    const hb2dBoundingBox<double> box = line.GetBoundingBox();
    EXPECT_EQ(box.min, P(0, 0));
    EXPECT_EQ(box.max, P(3, 4));
    line.Reverse();
    EXPECT_EQ(line.GetStartPoint(), P(0, 0));
    EXPECT_EQ(line.GetEndPoint(), P(3, 4));
    EXPECT_EQ(line.GetBoundingBox(), box);
    const hb2dLine<double> copy(line);
    EXPECT_EQ(copy.GetStart(), P(0, 0));
    EXPECT_EQ(copy.GetBoundingBox(), box);
    EXPECT_EQ(ErrorOf([&] { line.DebugDraw(); }), Error(0, L"Not implemented"));
    const hb2dArc<double> arc;
    EXPECT_EQ(ErrorOf([&] { arc.DebugDraw(); }), Error(0, L"Not implemented"));
}

TEST(GeometryFamilyTest, ZeroLengthOfAnyGeometry) {
    // With the default tolerance a length of 1e-12 still counts as zero and 2e-12 does not;
    // passing 3e-12 lets the latter through.
    EXPECT_TRUE(IsZeroLength(hb2dLine<double>({0, 0}, {1e-12, 0})));
    EXPECT_FALSE(IsZeroLength(hb2dLine<double>({0, 0}, {2e-12, 0})));
    EXPECT_TRUE(IsZeroLength(hb2dLine<double>({0, 0}, {2e-12, 0}), 3e-12));
    EXPECT_TRUE(IsZeroLength(hb2dPoint<double>({7, 7})));
    // The radius is 5, but a sweep of 0 leaves no length.
    EXPECT_TRUE(IsZeroLength(hb2dArc<float>({0, 0}, 5, 0, 0)));
}
