/*
 * Checks which profiles are accepted for arbors, holders, cutting and non-cutting parts, and which
 * error codes a refused one raises. A profile is a contour with the distance from the axis as x
 * and the height as y; a validator runs over it, and the codes of the nested exceptions are
 * collected into a chain, outermost first, that is empty when nothing was thrown. The later tests
 * cover the neighbouring steps: wrapping a cause in a part's own codes, turning a profile into
 * cylinders and cones, testing a matrix for isometry, and casting a solid to a revolved one before
 * its profile is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "geometry/planar/hb2dArc.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/validation/hbCastToRevolvedSolid.h"
#include "tools/validation/hbIsIsometric.h"
#include "tools/validation/hbPartProfileValidators.h"
#include "tools/validation/hbToolPartProfileValidation.h"

using namespace cadcam;
using tooltest::CodeChainOf;
using tooltest::LineContour;
using Chain = std::vector<int32_t>;

namespace {

// The validator is built inside the lambda, so an exception from its constructor would end up in
// the chain as well.
template <class Validation>
Chain ChainOf(const hb2dContour<double>& profile) {
    return CodeChainOf([&] {
        Validation validation;
        validation.Validate(profile);
    });
}

struct ProfileCase {
    const char* name;
    hb2dContour<double> profile;
    // Expected chains, one per validator. They are kept apart because a negative x gives a
    // different code for each part kind, while the shape rules give the same chain for all four.
    Chain arbor, holder, cutting, nonCutting;
};

} // namespace

TEST(ProfileValidation, BadProfilesOfEachPartKind) {
    const Chain none;
    // The x limit lies at the axis with a tolerance: -1e-6 still passes and -2e-6 does not. In
    // firstHorizontalCrossesProfile the height line from (2, 0) to the axis meets the segment from
    // (1, 5) to (1, -5) at x = 1, hence 2321; lastHorizontalCrossesProfile runs through the same
    // points backwards and gets 2322 for its last point. The closed profile and the two-point one
    // also begin by moving from x = 5 to x = 3, yet both pass, so the first-segment rule applies
    // neither to closed profiles nor to a single segment.
    const ProfileCase cases[] = {
        {"negativeX", LineContour({{5, 0}, {5, 10}, {-2e-6, 12}}), {2208}, {2209}, {2206}, {2207}},
        {"negativeXWithinTolerance", LineContour({{5, 0}, {5, 10}, {-1e-6, 12}}), none, none, none, none},
        {"firstSegmentTowardsAxis", LineContour({{5, 0}, {3, 0}, {3, 10}}), {2243, 2319}, {2243, 2319},
         {2243, 2319}, {2243, 2319}},
        {"lastSegmentAwayFromAxis", LineContour({{3, 10}, {3, 0}, {5, 0}}), {2243, 2320}, {2243, 2320},
         {2243, 2320}, {2243, 2320}},
        {"firstHorizontalCrossesProfile", LineContour({{2, 0}, {4, 5}, {1, 5}, {1, -5}, {6, -6}}), {2243, 2321},
         {2243, 2321}, {2243, 2321}, {2243, 2321}},
        {"onlyTheLastSegmentCrossesTheFirstHorizontal", LineContour({{2, 0}, {4, 5}, {1, 5}, {1, -5}}),
         {2243, 2321}, {2243, 2321}, {2243, 2321}, {2243, 2321}},
        {"lastHorizontalCrossesProfile", LineContour({{6, -6}, {1, -5}, {1, 5}, {4, 5}, {2, 0}}), {2243, 2322},
         {2243, 2322}, {2243, 2322}, {2243, 2322}},
        {"outwardFromAxisToTop", LineContour({{5, 0}, {5, 10}, {0, 10}}), none, none, none, none},
        {"bothEndsOnAxis", LineContour({{0, 0}, {5, 0}, {5, 10}, {0, 10}}), none, none, none, none},
        {"closed", LineContour({{5, 0}, {3, 0}, {3, 10}, {5, 10}, {5, 0}}), none, none, none, none},
        {"twoPointsTowardsAxis", LineContour({{5, 0}, {3, 0}}), none, none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChainOf<hbArborValidation>(c.profile), c.arbor);
        EXPECT_EQ(ChainOf<hbHolderValidation>(c.profile), c.holder);
        EXPECT_EQ(ChainOf<hbCuttingPartValidation>(c.profile), c.cutting);
        EXPECT_EQ(ChainOf<hbNonCuttingPartValidation>(c.profile), c.nonCutting);
    }
}

// An x of -5 would be refused in a longer profile. It passes here because the points count as one,
// even when they are 1e-13 apart.
TEST(ProfileValidation, ProfilesWithoutTwoDistinctPointsPass) {
    const hb2dContour<double> empty;
    EXPECT_EQ(ChainOf<hbArborValidation>(empty), Chain{});
    EXPECT_EQ(ChainOf<hbArborValidation>(LineContour({{-5, 0}, {-5, 0}})), Chain{});
    EXPECT_EQ(ChainOf<hbArborValidation>(LineContour({{-5, 0}, {-5, 1e-13}})), Chain{});
}

TEST(ProfileValidation, EqualEndHeightsSkipOnlyTheHorizontalLineChecks) {
    // Both ends at height 0: the line from the first point would cross the profile's middle
    // segment, but that check is skipped; the first-segment rule still applies.
    EXPECT_EQ(ChainOf<hbArborValidation>(LineContour({{6, 0}, {6, 5}, {1, 5}, {1, -5}, {3, -5}, {3, 0}})), Chain{});
    // The first segment runs from x = 6 to x = 4, towards the axis, which is refused although both
    // ends are at height 0.
    EXPECT_EQ(ChainOf<hbArborValidation>(LineContour({{6, 0}, {4, 0}, {4, 5}, {1, 5}, {1, 0}})),
              (Chain{2243, 2319}));
}

// Only the stretch between the first point and the axis matters. In the first profile height 0 is
// met at x = 2, inside the starting x of 3; in the second it is met at x = 5 and x = 4, both
// outside.
TEST(ProfileValidation, TouchingAnEndPointCounts) {
    // The horizontal line from (3, 0) to the axis meets the third segment only at its end.
    EXPECT_EQ(ChainOf<hbArborValidation>(LineContour({{3, 0}, {3, 5}, {2, 5}, {2, 0}, {2, -5}})),
              (Chain{2243, 2321}));
    // Reached farther out than the first point, the same height does not count.
    EXPECT_EQ(ChainOf<hbArborValidation>(LineContour({{3, 0}, {3, 5}, {5, 5}, {5, 0}, {4, 0}, {4, -5}})),
              Chain{});
}

TEST(ProfileValidation, ArcProfilesArePolygonized) {
    // A quarter circle from (5, 0) up to (0, 5), then down along the axis side: ends on the axis
    // at (0, 5) only; the arc runs outward from the first point.
    hb2dContour<double> profile;
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 0}, 5, 0, 90)));
    EXPECT_EQ(ChainOf<hbHolderValidation>(profile), Chain{});
    // Continues from the arc's end at (0, 5) and moves x from 0 to 2, so the same profile now ends
    // with a segment leading away from the axis.
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>({0, 5}, {2, 5})));
    EXPECT_EQ(ChainOf<hbHolderValidation>(profile), (Chain{2243, 2320}));
}

TEST(ProfileValidation, PartContourReportsWrapTheCause) {
    const hbcadcamException cause(2319);
    // Takes the validator as auto so that one lambda serves all four types. Arbor and holder put a
    // code of their own between 2243 and the cause, while the two cutting kinds wrap the cause
    // only once.
    auto chainOf = [&](auto validation) {
        return CodeChainOf([&] { validation.ReportInvalidPartContour(cause); });
    };
    EXPECT_EQ(chainOf(hbArborValidation()), (Chain{2243, 2317, 2319}));
    EXPECT_EQ(chainOf(hbHolderValidation()), (Chain{2243, 2318, 2319}));
    EXPECT_EQ(chainOf(hbCuttingPartValidation()), (Chain{2244, 2319}));
    EXPECT_EQ(chainOf(hbNonCuttingPartValidation()), (Chain{2245, 2319}));
    EXPECT_EQ(CodeChainOf([] { hbArborValidation().ReportInvalidRadius(); }), Chain{2136});
    EXPECT_EQ(CodeChainOf([] { hbHolderValidation().ReportInvalidRadius(); }), Chain{2134});
    EXPECT_EQ(CodeChainOf([] { hbCuttingPartValidation().ReportInvalidRadius(); }), Chain{2198});
    EXPECT_EQ(CodeChainOf([] { hbNonCuttingPartValidation().ReportInvalidRadius(); }), Chain{2199});
}

TEST(ProfileValidation, ConvertProfileEmitsCylindersAndCones) {
    // Stores a cylinder as a cone with two equal radii, so that a single list shows both the
    // values and the order of the calls.
    struct Recorder : hbProfileToShapeIf<double> {
        void AddCylinder(double radius, double height, double z) override { shapes.push_back({radius, radius, height, z}); }
        void AddCone(double r1, double r2, double height, double z) override { shapes.push_back({r1, r2, height, z}); }
        std::vector<std::vector<double>> shapes;
    };
    Recorder recorder;
    // Four segments give two shapes. The step from x = 5 to x = 3 has no height and the rise of
    // 1e-7 is too small, so both are left out, but the cone still starts at the raised height.
    recorder.ConvertProfile(tooltest::PolyLine({{5, 0}, {5, 10}, {3, 10}, {3, 10 + 1e-7}, {1, 12}}));
    const double coneStart = 10 + 1e-7;
    EXPECT_EQ(recorder.shapes, (std::vector<std::vector<double>>{{5, 5, 10, 0}, {3, 1, 12 - coneStart, coneStart}}));

    hbArborValidation validation;
    validation.ConvertProfile(tooltest::PolyLine({{5, 0}, {5, 10}, {4, 12}}));
    // Heights must rise along the profile: going from 10 down to 0 is refused for a cylinder and,
    // below, for a cone.
    EXPECT_EQ(CodeChainOf([&] { validation.ConvertProfile(tooltest::PolyLine({{5, 10}, {5, 0}})); }), Chain{2144});
    EXPECT_EQ(CodeChainOf([&] { validation.ConvertProfile(tooltest::PolyLine({{5, 10}, {4, 0}})); }), Chain{2144});
}

TEST(ProfileValidation, IsIsometric) {
    hbMatrix4x4<double> m = MakeTranslation4x4<double>({1, 2, 3});
    EXPECT_TRUE(IsIsometric(m));
    EXPECT_TRUE(IsIsometric(MakeRotation4x4<double>({0, 0, 1}, 37) * m));
    hbMatrix4x4<double> scaled;
    scaled[0][0] = scaled[1][1] = scaled[2][2] = 2;
    EXPECT_FALSE(IsIsometric(scaled));
    hbMatrix4x4<double> bottom;
    // The first entry of the bottom row has to be zero within a tolerance: 1e-11 is too much and
    // 1e-13 is not. The corner entry [3][3] has no influence, as the 7 below shows.
    bottom[3][0] = 1e-11;
    EXPECT_FALSE(IsIsometric(bottom));
    bottom[3][0] = 1e-13;
    bottom[3][3] = 7;
    EXPECT_TRUE(IsIsometric(bottom));
    hbMatrix4x4<double> nearly;
    // The limit for a stretched axis lies between 4e-6 and 6e-6.
    nearly[0][0] = 1 + 4e-6;
    EXPECT_TRUE(IsIsometric(nearly));
    nearly[0][0] = 1 + 6e-6;
    EXPECT_FALSE(IsIsometric(nearly));
}

TEST(ProfileValidation, CastToRevolvedSolid) {
    const auto revolved = tooltest::RevolvedSolid({{5, 0}, {5, 10}});
    // Compares addresses, because the cast has to return the same object and not a copy.
    EXPECT_EQ(&CastToRevolvedSolid(revolved), &revolved);
    struct Case {
        std::function<void()> cast;
        std::wstring message;
    };
    const hbWireSolidDefinition<double> wire(1, 1, 1, false);
    const hbTurningSolidDefinition<double> turning(1);
    const hbContourTurningSolidDefinition<double> contourTurning(hb2dContour<double>(), 1);
    const hbExtrudedSolidDefinition<double> extruded({}, {0, 0, 1}, 1);
    // The message names the concrete class of the solid. The last row calls Visit through a base
    // reference to select the overload for the base class, so the base name appears instead.
    const Case cases[] = {
        {[&] { CastToRevolvedSolid(wire); },
         L"Illegal conversion of hbWireSolidDefinition& to hbRevolvedSolidDefinition& type object"},
        {[&] { CastToRevolvedSolid(turning); },
         L"Illegal conversion of hbTurningSolidDefinition& to hbRevolvedSolidDefinition& type object"},
        {[&] { CastToRevolvedSolid(contourTurning); },
         L"cadcam::hbCasting2SolidDefinitionChecker<double>::Visit: Illegal conversion of "
         L"hbContourTurningSolidDefinition& to hbRevolvedSolidDefinition& type object"},
        {[&] { CastToRevolvedSolid(extruded); },
         L"Illegal conversion of hbExtrudedSolidDefinition& to hbRevolvedSolidDefinition& type object"},
        {[&] { hbCasting2SolidDefinitionChecker<double>().Visit(static_cast<const hbSolidDefinition<double>&>(wire)); },
         L"Illegal conversion of hbSolidDefinition& to hbRevolvedSolidDefinition& type object"},
    };
    // These errors all carry code 0, so only the text tells them apart.
    for (const auto& c : cases)
        EXPECT_EQ(tooltest::ErrorOf(c.cast), (std::pair<int32_t, std::wstring>{0, c.message}));
}

TEST(ProfileValidation, ShaftPartsMustBeValidRevolvedSolids) {
    EXPECT_EQ(CodeChainOf([] {
                  ValidateCuttingPart(hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{5, 0}, {5, 10}})));
              }),
              Chain{});
    // A solid of another kind is refused with a single code that depends on the kind: 2173 for
    // this wire, 2030 for the turning solid and 2171 for the extruded one.
    EXPECT_EQ(CodeChainOf([] {
                  ValidateCuttingPart(hbCuttingPartDefinition<double>(hbWireSolidDefinition<double>(1, 1, 1, false)));
              }),
              Chain{2173});
    EXPECT_EQ(CodeChainOf([] {
                  ValidateNonCuttingPart(hbNonCuttingPartDefinition<double>(hbTurningSolidDefinition<double>(1)));
              }),
              Chain{2030});
    EXPECT_EQ(CodeChainOf([] {
                  ValidateNonCuttingPart(hbNonCuttingPartDefinition<double>(
                      hbExtrudedSolidDefinition<double>({}, {0, 0, 1}, 1)));
              }),
              Chain{2171});
    // The right kind of solid is not enough: its profile is validated too, and that chain comes
    // through without a further wrapper.
    EXPECT_EQ(CodeChainOf([] {
                  ValidateNonCuttingPart(hbNonCuttingPartDefinition<double>(
                      tooltest::RevolvedSolid({{5, 0}, {3, 0}, {3, 10}})));
              }),
              (Chain{2243, 2319}));
}
