/*
 * Exercises the extruded, wire, turning and contour turning solids, and the visitors that copy
 * solids or pull out one kind. The solids are built from small contours, then measured, converted
 * between millimetres and inches and measured again. Expected failures are compared by error code,
 * where -1 stands for no error. The visitor tests run over one shared set of solids whose order
 * the tables of expected codes depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "geometry/planar/hb2dArc.h"
#include "foundation/hbRangeException.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbContourTurningSolidDefinitionExtractor.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidExtractor.h"
#include "tools/solids/hbSolidDefinitionCloner.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinitionExtractor.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeOf;
using tooltest::ErrorOf;
using tooltest::LineContour;
using Point3 = hbTPoint3d<double>;

namespace {

// The defaults place the section at 0 and look along y, so a test names only what it varies. The
// contours are taken by value and moved into the section.
hbExtrudedSolidDefinition<double>::ContourSection Section(std::vector<hb2dContour<double>> contours,
                                                          double start = 0, Point3 direction = {0, 1, 0}) {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.geometries = std::move(contours);
    section.startPosition = start;
    section.direction = direction;
    return section;
}

// Repeating the first point at the end closes the contour: five points give four lines.
const hb2dContour<double> rectangle = LineContour({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}});

} // namespace

TEST(ExtrudedSolid, OutlineSectionHoldsClosedPolygons) {
    // The section holds a closed rectangle, a single line and an empty contour. Only the rectangle
    // yields an outline, while the contour section keeps all three as given.
    const hbExtrudedSolidDefinition<double> solid(Section({rectangle, LineContour({{0, 0}, {1, 0}}), {}}, 2),
                                                  {0, 0, 5}, 1);
    const auto& outlines = solid.GetOutlineSection();
    ASSERT_EQ(outlines.geometries.size(), 1u);
    // The closing point is stored again, so a rectangle has five points and not four.
    EXPECT_EQ(outlines.geometries[0].GetPoints().size(), 5u);
    EXPECT_EQ(outlines.startPosition, 2);
    EXPECT_EQ(solid.GetContourSection().geometries.size(), 3u);

    // Two distinct points close to three points: no outline, no error.
    const hbExtrudedSolidDefinition<double> line(Section({LineContour({{0, 0}, {1, 0}})}), {0, 0, 1}, 1);
    EXPECT_TRUE(line.GetOutlineSection().geometries.empty());

    // An open contour is closed for its outline.
    const hbExtrudedSolidDefinition<double> open(Section({LineContour({{0, 0}, {1, 0}, {1, 1}})}), {0, 0, 1}, 1);
    ASSERT_EQ(open.GetOutlineSection().geometries.size(), 1u);
    EXPECT_TRUE(open.GetOutlineSection().geometries[0].IsClosed());
}

TEST(ExtrudedSolid, BoxesBySectionDirection) {
    // The section direction decides which axis receives the depth. With x, depth 2..7 lies on x, u
    // on y and v on z; with y, u lies on x and v on z; with z, u lies on x and v on y. A direction
    // that is not a unit axis gives a box of zeros instead of an error.
    struct Case {
        const char* name;
        Point3 direction;
        Point3 min, max;
    };
    // Planar box (0, 0)-(10, 4), start 2, extrusion (1, -1, 5): u 0..11, v -1..4, depth 2..7.
    const Case cases[] = {
        {"x", {1, 0, 0}, {2, 0, -1}, {7, 11, 4}},
        {"y", {0, 1, 0}, {0, 2, -1}, {11, 7, 4}},
        {"z", {0, 0, 1}, {0, -1, 2}, {11, 4, 7}},
        {"notAUnitAxis", {0, 0.5, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sideways parts of the extrusion widen the planar box: 1 moves the upper u from 10 to
        // 11, and -1 moves the lower v from 0 to -1. The depth starts at 2 and ends at 2 + 5 = 7.
        const hbExtrudedSolidDefinition<double> solid(Section({rectangle}, 2, c.direction), {1, -1, 5}, 1);
        const hb3dBoundingBox<double> box = solid.GetBoundingBox3d();
        EXPECT_EQ(box.min, c.min);
        EXPECT_EQ(box.max, c.max);
    }
    // A negative extrusion keeps its sign in the height, but the box is still ordered: start 2 and
    // height -3 give y from -1 to 2.
    const hbExtrudedSolidDefinition<double> down(Section({rectangle}, 2), {0, 0, -3}, 1);
    EXPECT_EQ(down.GetHeight(), -3);
    EXPECT_EQ(down.GetBoundingBox3d().min.y, -1);
    EXPECT_EQ(down.GetBoundingBox3d().max.y, 2);
    // Without contours there is nothing to enclose, so the planar box stays uninitialized.
    const hbExtrudedSolidDefinition<double> none(Section({}), {0, 0, 1}, 1);
    EXPECT_FALSE(none.GetPlanarBoundingBox().IsInitialized());
}

TEST(ExtrudedSolid, UnitChangeConvertsEveryLength) {
    hbExtrudedSolidDefinition<double> solid(Section({rectangle}, 2, {0, 0, 1}), {1, -1, 5}, 1);
    // Copied before the conversion, this serves as the reference for the round trip and shows that
    // the copy does not follow the original's change.
    const hbExtrudedSolidDefinition<double> copy(solid);
    solid.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(solid.GetPlanarBoundingBox().max.x, 10 / 25.4, 1e-12);
    EXPECT_NEAR(solid.GetContourSection().startPosition, 2 / 25.4, 1e-15);
    EXPECT_NEAR(solid.GetHeight(), 5 / 25.4, 1e-15);
    // The outlines are held beside the contours, so they must be converted too, or the two
    // sections would disagree about the size.
    EXPECT_NEAR(solid.GetOutlineSection().geometries[0].GetPoints()[1].x, 10 / 25.4, 1e-12);
    EXPECT_NEAR(solid.GetOutlineSection().geometries[0].GetPoints()[2].y, 4 / 25.4, 1e-12);
    EXPECT_NEAR(solid.GetOutlineSection().startPosition, 2 / 25.4, 1e-15);
    // Directions are not lengths and must come through unscaled.
    EXPECT_EQ(solid.GetOutlineSection().direction, (Point3{0, 0, 1}));
    EXPECT_EQ(solid.GetContourSection().direction, (Point3{0, 0, 1}));
    // The top lies at start 2 plus height 5, so 7 mm becomes 7 / 25.4 inch.
    EXPECT_NEAR(solid.GetBoundingBox3d().max.z, 7 / 25.4, 1e-12);
    solid.ChangeUnits(measures::metric, false);
    const hb3dBoundingBox<double> box = solid.GetBoundingBox3d();
    const hb3dBoundingBox<double> original = copy.GetBoundingBox3d();
    EXPECT_NEAR(box.min.x, original.min.x, 1e-12);
    EXPECT_NEAR(box.max.x, original.max.x, 1e-12);
    EXPECT_NEAR(box.max.y, original.max.y, 1e-12);
    EXPECT_NEAR(box.max.z, original.max.z, 1e-12);
    EXPECT_EQ(copy.GetHeight(), 5);
}

TEST(ExtrudedSolid, MakeExtrudedSolidDefinition) {
    hb2dContour<double> circle;
    circle.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 0}, 5, 0, 360)));
    // Unlike the constructor, which keeps each contour it is given, this function drops the empty
    // contour and the single line and stores the circle as a polygon.
    const hbExtrudedSolidDefinition<double> solid =
        MakeExtrudedSolidDefinition({circle, {}, LineContour({{0, 0}, {1, 0}})}, 0.01, {0, 0, 2}, 1, 1);
    ASSERT_EQ(solid.GetContourSection().geometries.size(), 1u);
    const hb2dContour<double>& polygon = solid.GetContourSection().geometries[0];
    EXPECT_GT(polygon.GetMemberCount(), 20u);
    EXPECT_TRUE(polygon.IsClosed());
    // The cast gives null for anything but a line, so no arc may be left among the members.
    for (const auto& member : polygon)
        EXPECT_NE(dynamic_cast<const hb2dLine<double>*>(member.get()), nullptr);
    EXPECT_EQ(solid.GetContourSection().startPosition, 1);
    EXPECT_EQ(solid.GetContourSection().direction, (Point3{0, 1, 0}));
    EXPECT_EQ(solid.GetUnitSystem(), measures::metric);
    EXPECT_EQ(solid.GetOutlineSection().geometries.size(), 1u);
}

TEST(WireSolid, ExtentsAndInfiniteWire) {
    // Diameter 4 gives x and y from -2 to 2. The negative length runs down from the origin, so z
    // goes from -10 to 0 and the height stays -10.
    hbWireSolidDefinition<double> wire(4, -10, 1, false);
    EXPECT_EQ(wire.GetHeight(), -10);
    EXPECT_EQ(wire.GetBoundingBox3d().min, (Point3{-2, -2, -10}));
    EXPECT_EQ(wire.GetBoundingBox3d().max, (Point3{2, 2, 0}));
    EXPECT_TRUE(wire.GetPlanarContour().IsNull());
    wire.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(wire.GetDiameter(), 4 / 25.4, 1e-15);
    EXPECT_NEAR(wire.GetLength(), -10 / 25.4, 1e-15);
    wire.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(wire.GetLength(), -10, 1e-12);

    // The last argument makes the wire infinite. It then has no extents, and each of the three
    // queries raises 2174 rather than returning a number.
    const hbWireSolidDefinition<double> infinite(4, 10, 1, true);
    EXPECT_EQ(CodeOf([&] { infinite.GetHeight(); }), 2174);
    EXPECT_EQ(CodeOf([&] { infinite.GetPlanarBoundingBox(); }), 2174);
    EXPECT_EQ(CodeOf([&] { infinite.GetBoundingBox3d(); }), 2174);
}

TEST(TurningSolid, DefaultsAndNotImplementedOperations) {
    const hbTurningSolidDefinition<double> metric(1);
    EXPECT_EQ(metric.GetHeight(), 10);
    EXPECT_EQ(metric.GetFirstSetting(), 0);
    EXPECT_EQ(metric.GetMirrorFlag(), 1);
    EXPECT_EQ(metric.GetInsertType(), 0);
    EXPECT_EQ(metric.GetType(), 0);
    EXPECT_EQ(metric.GetParameterC(), 26);
    EXPECT_EQ(metric.GetParameterD(), 30);
    EXPECT_EQ(metric.GetParameterE(), 10);
    EXPECT_EQ(metric.GetParameterI(), 0);
    // The inch defaults are rounded constants of their own, not converted metric ones: the height
    // is 0.393, where 10 / 25.4 would give about 0.3937. Hence the exact comparison.
    const hbTurningSolidDefinition<double> inch(2);
    EXPECT_EQ(inch.GetHeight(), 0.393);
    EXPECT_EQ(inch.GetParameterC(), 1.02);
    // ErrorOf returns the code together with the text. These operations raise code 0, so only the
    // text tells which one failed.
    EXPECT_EQ(ErrorOf([&] { metric.GetPlanarBoundingBox(); }),
              (std::pair<int32_t, std::wstring>{0, L"cadcam::hbTurningSolidDefinition<double>::GetPlanarBoundingBox: "
                                                   L"This method has not been implemented yet."}));
    EXPECT_EQ(ErrorOf([&] { metric.GetBoundingBox3d(); }).second,
              L"cadcam::hbTurningSolidDefinition<double>::GetBoundingBox3d: This method has not been implemented yet.");
    EXPECT_EQ(ErrorOf([&] { metric.GetPlanarContour(); }).second,
              L"cadcam::hbTurningSolidDefinition<double>::GetPlanarContour: This method has not been implemented yet.");
}

TEST(TurningSolid, ParametersAreValidated) {
    hbTurningHolderParameters p;
    p.insertType = 4;
    p.holderType = 8;
    // The insert and holder types have to be set first, because the defaults are filled in for
    // that combination.
    SetDefaultParameters(p);
    const hbTurningSolidDefinition<double> solid(p);
    EXPECT_EQ(solid.GetParameters().H, 3);
    // One value is spoiled at a time and restored before the next, so each code can only come from
    // the value just changed: first a value out of range, then an unknown insert type, then a
    // holder type that does not go with insert type 4.
    p.I = 91;
    EXPECT_EQ(CodeOf([&] { hbTurningSolidDefinition<double> bad(p); }), 2054);
    p.I = 20;
    p.insertType = 9;
    EXPECT_EQ(CodeOf([&] { hbTurningSolidDefinition<double> bad(p); }), 2264);
    p.insertType = 4;
    p.holderType = 2;
    EXPECT_EQ(CodeOf([&] { hbTurningSolidDefinition<double> bad(p); }), 2267);
}

TEST(TurningSolid, UnitChangeConvertsLengthsOnly) {
    hbTurningHolderParameters p;
    p.insertType = 4;
    p.holderType = 8;
    SetDefaultParameters(p);
    hbTurningSolidDefinition<double> solid(p);
    solid.ChangeUnits(measures::inch, false);
    const hbTurningHolderParameters converted = solid.GetParameters();
    EXPECT_NEAR(solid.GetHeight(), 10 / 25.4, 1e-15);
    const double lengths[] = {converted.A, converted.B, converted.C, converted.D,
                              converted.E, converted.F, converted.G, converted.H};
    // The solid was built from a copy of p, so p still holds the metric values to compare with.
    const double original[] = {p.A, p.B, p.C, p.D, p.E, p.F, p.G, p.H};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(lengths[i], original[i] / 25.4, 1e-12) << "parameter " << char('A' + i);
    EXPECT_EQ(converted.I, 20);
    // The units field has to follow the conversion, since it tells validation and defaults how to
    // read the numbers; 2 is inch.
    EXPECT_EQ(converted.units, 2);
}

TEST(TurningSolid, EveryHolderStaysValidThroughUnitChanges) {
    for (int32_t insertType = 0; insertType <= 8; ++insertType) {
        for (int32_t holderType = 0; holderType <= 10; ++holderType) {
            // Not every insert type goes with every holder type. Pairs that do not match are
            // skipped, as building a solid from them would raise an error.
            if (!IsValidInsertAndType(insertType, holderType))
                continue;
            SCOPED_TRACE(testing::Message() << "insert " << insertType << " holder " << holderType);
            hbTurningHolderParameters p;
            p.insertType = insertType;
            p.holderType = holderType;
            SetDefaultParameters(p);
            hbTurningSolidDefinition<double> solid(p);
            solid.ChangeUnits(measures::inch, false);
            const hbTurningHolderParameters inches = solid.GetParameters();
            // Validation has to accept the converted values as well, so its limits must fit the
            // unit given in the parameters.
            EXPECT_EQ(CodeOf([&] { ValidateParameters(inches); }), -1);
            // The converted metric defaults are the inch defaults, which are rounded to two
            // places: every length is converted and no angle is.
            hbTurningHolderParameters inchDefaults = p;
            // The units must be set before the defaults are filled in, because they select the
            // inch values. The insert and holder types come along with the copy of p.
            inchDefaults.units = 2;
            SetDefaultParameters(inchDefaults);
            const double converted[] = {inches.A, inches.B, inches.C, inches.D, inches.E,
                                        inches.F, inches.G, inches.H, inches.I};
            const double expected[] = {inchDefaults.A, inchDefaults.B, inchDefaults.C,
                                       inchDefaults.D, inchDefaults.E, inchDefaults.F,
                                       inchDefaults.G, inchDefaults.H, inchDefaults.I};
            // Rounding to two places is off by up to 0.005, so 0.006 lets it pass. For example 26
            // mm is about 1.0236 inch against a default of 1.02. A length left in millimetres, or
            // a wrongly scaled angle, would normally miss by far more.
            for (int i = 0; i < 9; ++i)
                EXPECT_NEAR(converted[i], expected[i], 0.006) << "inch parameter " << char('A' + i);
            solid.ChangeUnits(measures::metric, false);
            const hbTurningHolderParameters back = solid.GetParameters();
            const double values[] = {back.A, back.B, back.C, back.D, back.E, back.F, back.G, back.H, back.I};
            const double given[] = {p.A, p.B, p.C, p.D, p.E, p.F, p.G, p.H, p.I};
            // The way back starts from the unrounded inch values, so here the tolerance can be
            // tight.
            for (int i = 0; i < 9; ++i)
                EXPECT_NEAR(values[i], given[i], 1e-12) << "parameter " << char('A' + i);
        }
    }
}

TEST(ContourTurningSolid, UnitChangeAndNotImplementedOperations) {
    hb2dContour<double> insert = LineContour({{0, 0}, {4, 0}, {4, 3}, {0, 0}});
    // Unit 2 is inch, so the solid starts with the inch default height of 0.393.
    hbContourTurningSolidDefinition<double> solid(insert, 2);
    EXPECT_EQ(solid.GetHeight(), 0.393);
    EXPECT_EQ(solid.GetContour().GetMemberCount(), 3u);
    solid.ChangeUnits(measures::metric, false);
    // The height is converted from 0.393 and not reset to the metric default, so it becomes 9.9822
    // rather than 10.
    EXPECT_NEAR(solid.GetHeight(), 0.393 * 25.4, 1e-12);
    EXPECT_NEAR(solid.GetContour().GetBoundingBox().max.x, 4 * 25.4, 1e-12);
    // The solid scales its own copy of the contour; the caller's stays at 4 while the solid's
    // reaches 101.6.
    EXPECT_EQ(insert.GetBoundingBox().max.x, 4);
    EXPECT_EQ(ErrorOf([&] { solid.GetBoundingBox3d(); }).second,
              L"cadcam::hbContourTurningSolidDefinition<double>::GetBoundingBox3d: This method has not been "
              L"implemented yet.");
    EXPECT_EQ(ErrorOf([&] { solid.GetPlanarBoundingBox(); }).second,
              L"cadcam::hbContourTurningSolidDefinition<double>::GetPlanarBoundingBox: This method has not been "
              L"implemented yet.");
    EXPECT_EQ(ErrorOf([&] { solid.GetPlanarContour(); }).second,
              L"cadcam::hbContourTurningSolidDefinition<double>::GetPlanarContour: This method has not been "
              L"implemented yet.");
}

TEST(ContourTurningSolid, FailedUnitChangeLeavesTheSolidAsItWas) {
    // In millimetres the arc's radius would exceed the largest radius an arc may have.
    hb2dContour<double> insert = LineContour({{0, 0}, {4, 0}});
    // Scaling 1e307 by 25.4 gives 2.54e308, more than a double can hold (about 1.8e308).
    insert.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 0}, 1e307, 0, 10)));
    hbContourTurningSolidDefinition<double> solid(insert, measures::inch);
    EXPECT_THROW(solid.ChangeUnits(measures::metric, false), misc::hbBaseRangeException);
    EXPECT_EQ(solid.GetUnitSystem(), measures::inch);
    EXPECT_EQ(solid.GetHeight(), 0.393);
    // The line comes before the arc in the contour. Its unchanged end point shows that no
    // half-converted contour is left behind when the arc fails.
    EXPECT_EQ(solid.GetContour().GetFirstMember()->GetEndPoint(), (hbTPoint2d<double>(4, 0)));
}

namespace {

// Every solid kind but the mesh (see MeshSolidTests.cpp), one of each.
struct Kinds {
    hbRevolvedSolidDefinition<double> revolved = tooltest::RevolvedSolid({{5, 0}, {5, 10}});
    hbExtrudedSolidDefinition<double> extruded{Section({rectangle}), {0, 0, 5}, 1};
    hbWireSolidDefinition<double> wire{4, 10, 1, false};
    hbTurningSolidDefinition<double> turning{1};
    hbContourTurningSolidDefinition<double> contourTurning{LineContour({{0, 0}, {4, 0}, {4, 3}}), 1};
    // The order matters: the expected codes in the extractor test are listed in this same order.
    // The pointers refer to members, so they are valid only as long as this object lives.
    std::vector<const hbSolidDefinition<double>*> All() const {
        return {&revolved, &extruded, &wire, &turning, &contourTurning};
    }
};

} // namespace

TEST(SolidDefinitionCloner, CopiesEachKindAndRefusesThePlainBase) {
    const Kinds kinds;
    for (const hbSolidDefinition<double>* solid : kinds.All()) {
        misc::hbAutoPointer<hbSolidDefinition<double>> copy;
        // The cloner is bound to the caller's pointer and delivers its result there, so copy has
        // to outlive the visit.
        hbSolidDefinitionCloner<double> cloner(copy);
        solid->Accept(cloner);
        ASSERT_FALSE(copy.IsNull());
        EXPECT_NE(copy.get(), solid);
        // Dereferencing makes typeid look at the dynamic type, so a copy cut down to the base or
        // made as another kind would be noticed.
        EXPECT_EQ(typeid(*copy), typeid(*solid));
        EXPECT_EQ(copy->GetHeight(), solid->GetHeight());
    }
    misc::hbAutoPointer<hbSolidDefinition<double>> copy;
    hbSolidDefinitionCloner<double> cloner(copy);
    // Calling Visit with a base reference bypasses the wire's Accept and reaches the overload for
    // the plain base, which cannot know what to copy and raises 2183.
    EXPECT_EQ(CodeOf([&] { cloner.Visit(static_cast<const hbSolidDefinition<double>&>(kinds.wire)); }), 2183);
}

TEST(SolidDefinitionExtractors, OwnKindIsCopiedOthersRaiseTheirCode) {
    const Kinds kinds;
    // Codes by visited kind: revolved, extruded, wire, turning, contour turning.
    struct Case {
        const char* name;
        std::function<void(const hbSolidDefinition<double>&)> extract;
        std::vector<int32_t> codes;
    };
    // Each extractor accepts just its own kind, shown by the -1 in its row. For any other kind the
    // code names the kind that was visited, so a column holds the same code in both rows that
    // refuse it.
    const Case cases[] = {
        {"revolved", [](const hbSolidDefinition<double>& s) { hbRevolvedSolidExtractor<double> e; s.Accept(e); },
         {-1, 2171, 2173, 2030, 3414}},
        {"turning", [](const hbSolidDefinition<double>& s) { hbTurningSolidDefinitionExtractor<double> e; s.Accept(e); },
         {2170, 2171, 2173, -1, 3414}},
        {"contourTurning",
         [](const hbSolidDefinition<double>& s) { hbContourTurningSolidDefinitionExtractor<double> e; s.Accept(e); },
         {2170, 2171, 2173, 2030, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> codes;
        // The codes are gathered first and compared as a whole, so a failure prints the full row.
        for (const hbSolidDefinition<double>* solid : kinds.All())
            codes.push_back(CodeOf([&] { c.extract(*solid); }));
        EXPECT_EQ(codes, c.codes);
    }
    hbRevolvedSolidExtractor<double> extractor;
    EXPECT_EQ(CodeOf([&] { extractor.Visit(static_cast<const hbSolidDefinition<double>&>(kinds.wire)); }), 2177);
}

TEST(SolidDefinitionExtractors, CopyUnitsAndFields) {
    const hbRevolvedSolidDefinition<double> inch = tooltest::RevolvedSolid({{5, 0}, {5, 10}}, measures::inch);
    hbRevolvedSolidExtractor<double> extractor;
    // Before a visit the result is an empty metric solid. The visit replaces the units along with
    // the profile, as the inch solid shows.
    EXPECT_EQ(extractor.GetResult().GetUnitSystem(), measures::metric);
    EXPECT_TRUE(extractor.GetResult().GetProfile().IsEmpty());
    inch.Accept(extractor);
    EXPECT_EQ(extractor.GetResult().GetUnitSystem(), measures::inch);
    EXPECT_EQ(extractor.GetResult().GetHeight(), 10);

    hbContourTurningSolidDefinitionExtractor<double> contourExtractor;
    // Without a visit the height is the metric default of 10, not zero, so a height alone does not
    // show that something was extracted.
    EXPECT_EQ(contourExtractor.GetResult().GetHeight(), 10);
    EXPECT_TRUE(contourExtractor.GetResult().GetContour().IsEmpty());
}

TEST(SolidDefinitions, UnitRoundTripOnEveryKind) {
    Kinds kinds;
    // A separate list is needed because All() hands out pointers to const, and ChangeUnits
    // modifies the solid.
    hbSolidDefinition<double>* all[] = {&kinds.revolved, &kinds.extruded, &kinds.wire, &kinds.turning,
                                        &kinds.contourTurning};
    for (hbSolidDefinition<double>* solid : all) {
        SCOPED_TRACE(typeid(*solid).name());
        const double height = solid->GetHeight();
        solid->ChangeUnits(measures::inch, false);
        EXPECT_EQ(solid->GetUnitSystem(), measures::inch);
        EXPECT_NEAR(solid->GetHeight(), height / 25.4, 1e-12);
        solid->ChangeUnits(measures::metric, false);
        EXPECT_NEAR(solid->GetHeight(), height, 1e-12);
        // With true the solid is only relabelled: the unit becomes inch while the numbers stay, so
        // the height is still the metric figure.
        solid->ChangeUnits(measures::inch, true);
        EXPECT_NEAR(solid->GetHeight(), height, 1e-12);
    }
}
