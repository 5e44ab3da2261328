/*
 * Tests the typed revolved tools, from the shared base class up to the individual milling,
 * drilling, tapping and boring kinds. The first half checks the rules of the base: the order and
 * tolerance of the dimension checks, the range in which a shoulder may start, and when a tool
 * counts as having a shoulder. The second half describes the kinds in one table, where each row
 * can build a tool, copy it and list its parameters, and runs the same copy and unit tests over
 * all rows. Errors are compared as chains of codes, so both the reported error and its cause are
 * covered. The tools share one holder and one arbor, whose heights enter the expected lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBarrelAdvancedMill.h"
#include "tools/revolved/hbBarrelMill.h"
#include "tools/revolved/hbBoreBar.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbCSink.h"
#include "tools/revolved/hbChamferMill.h"
#include "tools/revolved/hbCntrBore.h"
#include "tools/revolved/hbConvexTipMill.h"
#include "tools/revolved/hbCtrDrill.h"
#include "tools/revolved/hbDoveMill.h"
#include "tools/revolved/hbDrill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbFaceMill.h"
#include "tools/revolved/hbLolMill.h"
#include "tools/revolved/hbRadMill.h"
#include "tools/revolved/hbReamer.h"
#include "tools/revolved/hbSlotMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbSpotDrill.h"
#include "tools/revolved/hbTapLH.h"
#include "tools/revolved/hbTapRH.h"
#include "tools/revolved/hbTaperMill.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/visitors/hbToolVisitor.h"

using namespace cadcam;
using tooltest::CodeChainOf;
using tooltest::CodeOf;
using tooltest::ErrorOf;
using Chain = std::vector<int32_t>;
using Shoulder = hbTypedRevolvedTool::hbShoulderDefinitionExtender;

namespace {

const double notANumber = std::nan("");

// Holder of height 60 and arbor of height 40, valid revolved profiles, millimetres.
const hbHolderDefinition<double>& H() {
    static const hbHolderDefinition<double> holder = CreateCylindricalHolder(40, 60, 1);
    return holder;
}
const hbArborDefinition<double>& A() {
    static const hbArborDefinition<double> arbor = CreateCylindricalArbor(20, 40, 1);
    return arbor;
}

// A typed revolved tool with the default shoulder rule, built through constructor B.
class ShoulderedTool : public hbTypedRevolvedTool {
public:
    ShoulderedTool(double diameter, double fluteLength, double shoulderLength, const Shoulder& shoulder,
                   measures::hbUnitSystem units = 1)
        : hbTypedRevolvedTool(diameter, H(), fluteLength, A(), shoulderLength, shoulder, units) {}
};

} // namespace

TEST(ShoulderDefinition, ChecksDiameterThenBaseLength) {
    const Shoulder shoulder(12, 30, 1);
    EXPECT_EQ(shoulder.GetShoulderDiameter(), 12);
    EXPECT_EQ(shoulder.GetShoulderBaseLength(), 30);
    // A value of 1e-12 still counts as zero, so both numbers have to be larger than that.
    EXPECT_EQ(CodeOf([] { Shoulder(1e-12, 30, 1); }), 2185);
    EXPECT_EQ(CodeOf([] { Shoulder(notANumber, 30, 1); }), 2185);
    EXPECT_EQ(CodeOf([] { Shoulder(12, 1e-12, 1); }), 2186);
    // Both numbers are bad here, and the code is the one for the diameter, which shows that it is
    // checked first.
    EXPECT_EQ(CodeOf([] { Shoulder(0, 0, 1); }), 2185);
    EXPECT_EQ(CodeOf([] { Shoulder(12, 30, 3); }), 2141);

    // A shoulder carries its own unit system and converts both of its lengths.
    Shoulder inches(shoulder);
    inches.ChangeUnits(measures::inch, false);
    EXPECT_EQ(inches.GetUnitSystem(), measures::inch);
    EXPECT_DOUBLE_EQ(inches.GetShoulderDiameter(), 12 / 25.4);
    EXPECT_DOUBLE_EQ(inches.GetShoulderBaseLength(), 30 / 25.4);
}

// In these chains 2158 is the outer error for bad dimensions, and the next code names the value:
// 2105 for the diameter, 2103 for the flute length and 2107 for the shoulder length. A third code,
// 0, follows when the value is not finite.
TEST(TypedRevolvedTool, ConstructorAErrors) {
    struct Case {
        const char* name;
        double diameter, fluteLength, shoulderLength;
        Chain expected;
    };
    // The rows with 2187 alone come from the shoulder and not from the dimensions. An end mill's
    // shoulder starts at its flute length, so with flutes of 30.0000005 and a shoulder length of
    // 30 the dimensions pass within 1e-6, but the shoulder then starts 5e-7 beyond its range.
    const Case cases[] = {
        {"valid", 10, 30, 50, {}},
        {"zero diameter", 0, 30, 50, {2158, 2105}},
        {"negative diameter", -1, 30, 50, {2158, 2105}},
        // A value that is not finite carries "the <value> is <v>, not a finite number" (code 0).
        {"NaN diameter", notANumber, 30, 50, {2158, 2105, 0}},
        {"infinite diameter", std::numeric_limits<double>::infinity(), 30, 50, {2158, 2105, 0}},
        {"infinite flute length", 10, std::numeric_limits<double>::infinity(), 50, {2158, 2103, 0}},
        {"zero flute length", 10, 0, 50, {2158, 2103}},
        {"flute length above shoulder length", 10, 30, 29, {2158, 2103}},
        // SetDimensions allows 1e-6, the shoulder range only 1e-12.
        {"flute length above shoulder length within 1e-6", 10, 30.0000005, 30, {2187}},
        {"flute length above shoulder length within 1e-12", 10, 30 + 5e-13, 30, {}},
        {"flute length above shoulder length by 2e-6", 10, 30.000002, 30, {2158, 2103}},
        {"NaN shoulder length", 10, 30, notANumber, {2158, 2107, 0}},
        {"infinite shoulder length", 10, 30, std::numeric_limits<double>::infinity(), {2158, 2107, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor takes the shoulder length before the flute length, the reverse of the
        // order in the table.
        EXPECT_EQ(CodeChainOf([&] { hbEndMill(c.diameter, H(), c.shoulderLength, c.fluteLength, A(), 1); }),
                  c.expected);
    }
    // The holder definition accepts this profile, and the error appears only when a tool is built
    // with it. It is declared outside the checked call for that reason. The dimensions are valid,
    // so the chain holds only the holder's codes.
    const hbHolderDefinition<double> badHolder(tooltest::RevolvedSolid({{5, 0}, {3, 0}, {3, 10}}));
    EXPECT_EQ(CodeChainOf([&] { hbEndMill(10, badHolder, 50, 30, A(), 1); }), (Chain{2106, 2243, 2319}));
    EXPECT_EQ(CodeOf([&] { hbEndMill(10, H(), 50, 30, A(), 7); }), 2141);
}

TEST(TypedRevolvedTool, ConstructorBShoulderRange) {
    struct Case {
        const char* name;
        double baseLength;
        Chain expected;
    };
    // The shoulder may start anywhere from the flute length, 30, to the shoulder length, 50, both
    // ends included. The tolerance is 1e-12 here, so 5e-7 below the flute length is refused
    // although the dimension checks would let such a difference pass.
    const Case cases[] = {
        {"at flute length", 30, {}},
        {"at shoulder length", 50, {}},
        {"below flute length", 29, {2187}},
        {"below flute length by 5e-7", 30 - 5e-7, {2187}},
        {"below flute length within 1e-12", 30 - 5e-13, {}},
        {"above shoulder length", 50.001, {2187}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeChainOf([&] { ShoulderedTool(10, 30, 50, Shoulder(14, c.baseLength, 1)); }), c.expected);
    }
    // The shoulder at 40 is within range, so the zero diameter is what gets reported.
    EXPECT_EQ(CodeChainOf([&] { ShoulderedTool(0, 30, 50, Shoulder(14, 40, 1)); }), (Chain{2158, 2105}));
}

TEST(TypedRevolvedTool, ShoulderFromInchesIsTakenInTheToolUnits) {
    // The conversion has to come before the range check. Taken as millimetres, 40 / 25.4 is about
    // 1.57, which lies below the flute length of 30 and would be refused with 2187.
    const ShoulderedTool tool(10, 30, 50, Shoulder(14 / 25.4, 40 / 25.4, measures::inch));
    EXPECT_EQ(tool.GetShoulderDefinition().GetUnitSystem(), measures::metric);
    EXPECT_NEAR(tool.GetShoulderDefinition().GetShoulderDiameter(), 14, 1e-12);
    EXPECT_NEAR(tool.GetShoulderDefinition().GetShoulderBaseLength(), 40, 1e-12);
}

TEST(TypedRevolvedTool, LengthsAndShoulder) {
    const hbEndMill mill(10, H(), 50, 30, A(), 1);
    EXPECT_EQ(mill.GetDiameter(), 10);
    EXPECT_EQ(mill.GetToolLength(), 50);
    EXPECT_EQ(mill.GetCuttingLength(), 30);
    // The shoulder length of 50 plus the arbor height of 40. The holder's height of 60 is not part
    // of it.
    EXPECT_EQ(mill.GetOverallLength(), 90);
    // Without a shoulder of its own, the end mill gets one with the tool's diameter that starts
    // where the flutes end. Equal diameters then mean that it has no shoulder.
    EXPECT_EQ(mill.GetShoulderDefinition().GetShoulderDiameter(), 10);
    EXPECT_EQ(mill.GetShoulderDefinition().GetShoulderBaseLength(), 30);
    EXPECT_FALSE(mill.HasShoulder());

    EXPECT_TRUE(ShoulderedTool(10, 30, 50, Shoulder(11, 40, 1)).HasShoulder());
    // The diameters are compared with a tolerance, so a difference of 1e-13 does not make a
    // shoulder.
    EXPECT_FALSE(ShoulderedTool(10, 30, 50, Shoulder(10 + 1e-13, 40, 1)).HasShoulder());
}

// Covers the kinds that decide with a number of their own, such as the lollipop mill's neck or the
// barrel mill's radius. The chamfer, lollipop and barrel rows come in pairs: one with the number
// that matches the diameter, giving false, and one that differs from it, giving true.
TEST(HasShoulder, KindRules) {
    struct Case {
        const char* name;
        std::function<bool()> hasShoulder;
        bool expected;
    };
    // The taper mill answers false even though its shoulder is wider than its diameter: for these
    // numbers it is about 18.58 against 10. It therefore does not follow the plain comparison of
    // diameters used by ShoulderedTool.
    const Case cases[] = {
        {"end mill", [] { return hbEndMill(10, H(), 50, 30, A(), 1).HasShoulder(); }, false},
        {"taper mill by its constructor",
         [] { return hbTaperMill(10, H(), 50, 30, A(), 1, 5, 1, 1).HasShoulder(); }, false},
        {"chamfer mill, upper diameter = diameter",
         [] { return hbChamferMill(10, H(), 50, 30, A(), 1, 45, 0, 10, 1).HasShoulder(); }, false},
        {"chamfer mill, upper diameter 8",
         [] { return hbChamferMill(10, H(), 50, 30, A(), 1, 45, 0, 8, 1).HasShoulder(); }, true},
        {"lollipop mill, neck 6", [] { return hbLolMill(10, H(), 50, 30, A(), 6, 1).HasShoulder(); }, true},
        {"lollipop mill, neck = diameter", [] { return hbLolMill(10, H(), 50, 30, A(), 10, 1).HasShoulder(); }, false},
        {"barrel mill, radius = diameter / 2",
         [] { return hbBarrelMill(10, H(), 50, 30, A(), 5, 1, 2, 3, 4, 5, 1).HasShoulder(); }, false},
        {"barrel mill, radius 20",
         [] { return hbBarrelMill(10, H(), 50, 30, A(), 20, 1, 2, 3, 4, 5, 1).HasShoulder(); }, true},
        {"advanced barrel mill, parameter 4 = diameter",
         [] {
             // The three empty braces stand for default definitions of flute height, axial
             // position and radial position, whose values are checked in DefinitionDefaults.
             return hbBarrelAdvancedMill(10, H(), 50, 30, A(), 1, 2, 3, 10, 0, 6, 7, {}, {}, {}, 1).HasShoulder();
         },
         false},
        {"advanced barrel mill, parameter 4 = 9",
         [] {
             return hbBarrelAdvancedMill(10, H(), 50, 30, A(), 1, 2, 3, 9, 0, 6, 7, {}, {}, {}, 1).HasShoulder();
         },
         true},
        {"dove mill, neck narrower than the shoulder",
         [] { return hbDoveMill(20, H(), 50, 10, A(), 1, 30, 0, 1).HasShoulder(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hasShoulder(), c.expected);
    }
}

TEST(HasShoulder, DoveMillNeckDiameter) {
    // r = 0, a = 45 degrees: the neck is D - 2 L.
    const hbDoveMill sharp(20, H(), 50, 4, A(), 0, 45, 0, 1);
    // At 45 degrees a flute length of 4 takes 4 off the radius, so the neck is 20 - 2 * 4 = 12.
    EXPECT_NEAR(sharp.GetNeckDiameter(), 12, 1e-12);
    // a = 0: the neck is the diameter, as is the default shoulder.
    const hbDoveMill straight(20, H(), 50, 4, A(), 2, 0, 0, 1);
    EXPECT_NEAR(straight.GetNeckDiameter(), 20, 1e-12);
    // The rows above only have a dovetail mill with a shoulder. This is the opposite case, where
    // neck and shoulder diameters agree.
    EXPECT_FALSE(straight.HasShoulder());
}

TEST(BullMill, CornerRadiusLimits) {
    struct Case {
        const char* name;
        double diameter, cornerRadius;
        Chain expected;
    };
    // The limits give way by 1e-6 at both ends: 5.0000004 is 4e-7 above half the diameter and
    // passes, and so does -0.0000005. NaN is reported with the code for a negative radius. With a
    // zero diameter the base class constructor fails first, so the radius of 1 is never judged and
    // the outer code is 2158 in place of 2116.
    const Case cases[] = {
        {"half the diameter within 1e-6", 10, 5.0000004, {}},
        {"above half the diameter", 10, 5.001, {2116, 2117}},
        {"slightly negative", 10, -0.0000005, {}},
        {"negative", 10, -0.1, {2116, 2163}},
        {"NaN", 10, notANumber, {2116, 2163}},
        {"zero diameter", 0, 1, {2158, 2105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeChainOf([&] { hbBullMill(c.diameter, H(), 50, 30, A(), c.cornerRadius, 1); }), c.expected);
    }
    // The text belongs to the outer error and names the class, while the cause, a radius above 5,
    // is in the inner one.
    EXPECT_EQ(ErrorOf([&] { hbBullMill(10, H(), 50, 30, A(), 6, 1); }).second,
              L"Couldn't construct a hbBullMill object.");
}

TEST(TaperMill, Construction) {
    struct Case {
        const char* name;
        double diameter, cornerRadius, taperAngle;
        int32_t type;
        Chain expected;
    };
    // An unknown corner radius type is reported as 2109 alone, without the outer 2126 that the bad
    // radius and angle rows carry. The lower angle limit is included, since 0.1 is accepted and
    // 0.05 is not.
    const Case cases[] = {
        {"valid", 10, 1, 5, 1, {}},
        {"unknown corner radius type", 10, 1, 5, 3, {2109}},
        {"negative corner radius", 10, -1, 5, 1, {2126, 2163}},
        {"corner radius too large", 10, 6, 5, 1, {2126, 2117}},
        {"taper angle too small", 10, 1, 0.05, 1, {2126, 2122}},
        {"taper angle too large", 10, 1, 89.5, 1, {2126, 2122}},
        {"taper angle at the limits", 10, 1, 0.1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeChainOf([&] { hbTaperMill(c.diameter, H(), 50, 30, A(), c.cornerRadius, c.taperAngle, c.type, 1); }),
                  c.expected);
    }

    // Radius and type are brought into agreement when the tool is built, so the getters may return
    // something other than what was passed in. Type 2 sets the radius to half the diameter: 1 is
    // passed and 5 is stored.
    const hbTaperMill full(10, H(), 50, 30, A(), 1, 5, 2, 1);
    EXPECT_EQ(full.GetKindParameter1(), 5);
    EXPECT_EQ(full.GetKindParameter3(), 2);
    // A radius of 0 turns the type into 0, although type 1 was passed.
    const hbTaperMill sharp(10, H(), 50, 30, A(), 0, 5, 1, 1);
    EXPECT_EQ(sharp.GetKindParameter3(), 0);
    // The other way round, type 0 drops the radius of 3 and stores 0.
    const hbTaperMill none(10, H(), 50, 30, A(), 3, 5, 0, 1);
    EXPECT_EQ(none.GetKindParameter1(), 0);
    EXPECT_EQ(none.GetKindParameter3(), 0);
}

TEST(TaperMill, ShoulderIsTheTaperDiameterAtTheShoulderLength) {
    // No corner radius: the radius grows by L tan a from D/2.
    const hbTaperMill sharp(10, H(), 50, 30, A(), 0, 5, 0, 1);
    const double tan5 = std::tan(5 * 3.141592653589793 / 180);
    // With tan 5 degrees at about 0.0875 this is 10 + 100 * 0.0875, about 18.75.
    EXPECT_NEAR(sharp.GetShoulderDefinition().GetShoulderDiameter(), 10 + 2 * 50 * tan5, 1e-12);
    // The shoulder of a taper mill starts at the shoulder length, 50, and not at the flute length
    // of 30 as it does for an end mill.
    EXPECT_EQ(sharp.GetShoulderDefinition().GetShoulderBaseLength(), 50);
    // With a corner radius the flank starts at the tangent point of the corner arc.
    const double a = 5 * 3.141592653589793 / 180;
    const hbTaperMill rounded(10, H(), 50, 30, A(), 1, 5, 1, 1);
    // The centre of the corner arc lies at radius 5 - 1 = 4 and height 1. The flank touches the
    // arc at radius 4 + cos a, about 4.996, which is g.
    const double g = 5 - 1 + std::cos(a);
    // The tangent point lies at height 1 - sin a, about 0.913, so the flank widens only over the
    // remaining 50 - 0.913. The shoulder comes to about 18.58, a little less than for the sharp
    // tool.
    const double rise = 1 - std::sin(a);
    EXPECT_NEAR(rounded.GetShoulderDefinition().GetShoulderDiameter(), 2 * ((50 - rise) * std::tan(a) + g), 1e-12);
}

namespace {

// A kind, a valid tool of it, its kind parameters as doubles and which of them a unit change
// converts.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<hbTypedRevolvedTool>()> make;
    std::function<std::unique_ptr<hbTypedRevolvedTool>(const hbTypedRevolvedTool&)> copy;
    std::function<std::vector<double>(const hbTypedRevolvedTool&)> parameters;
    std::vector<bool> converted;
};

// Only Kind is named by the caller, and the argument types are deduced. The table therefore writes
// 10.0, int32_t(1) and 1u, so that each value reaches the constructor with its intended type.
template <class Kind, class... Args>
KindCase MakeCase(const char* name, std::function<std::vector<double>(const Kind&)> parameters,
                  std::vector<bool> converted, Args... args) {
    // The arguments are captured by value, holder and arbor included, so a row stays usable after
    // AllKinds has returned and every call of make builds a new tool.
    return {name, [=] { return std::unique_ptr<hbTypedRevolvedTool>(new Kind(args...)); },
            [](const hbTypedRevolvedTool& tool) {
                // A copy constructor needs the concrete type, so the reference is cast down first.
                // A tool of another kind would throw std::bad_cast here.
                return std::unique_ptr<hbTypedRevolvedTool>(new Kind(dynamic_cast<const Kind&>(tool)));
            },
            [parameters](const hbTypedRevolvedTool& tool) { return parameters(dynamic_cast<const Kind&>(tool)); },
            converted};
}

std::vector<KindCase> AllKinds() {
    using V = std::vector<double>;
    const auto& h = H();
    const auto& a = A();
    // The values differ from the defaults, 12 against 10 for the flute height for instance, so a
    // copy that fell back to default definitions would be noticed.
    hbBarrelAdvancedMill::FluteHeightDefinition fluteHeight(1, 12, 1);
    hbBarrelAdvancedMill::AxialPositionDefinition axial(1, 4, 1);
    hbBarrelAdvancedMill::RadialPositionDefinition radial(1, -3, 1);
    // Each row uses a shoulder length of 50 and a flute length of 30, because the unit test
    // expects exactly 30, 50 and 90 for the lengths of any kind. A new row has to keep these
    // numbers. Angles and type numbers are marked false, and so is the reamer's 0.25, which is a
    // ratio and has no unit.
    return {
        MakeCase<hbEndMill>("end mill", [](const hbEndMill&) { return V{}; }, {}, 10.0, h, 50.0, 30.0, a, 1u),
        MakeCase<hbCntrBore>("counterbore", [](const hbCntrBore&) { return V{}; }, {}, 10.0, h, 50.0, 30.0, a, 1u),
        MakeCase<hbSpherMill>("spherical mill", [](const hbSpherMill& t) { return V{t.GetCornerRadius()}; }, {true},
                              10.0, h, 50.0, 30.0, a, 1u),
        MakeCase<hbBullMill>("bull mill", [](const hbBullMill& t) { return V{t.GetKindParameter1()}; }, {true}, 10.0,
                             h, 50.0, 30.0, a, 2.0, 1u),
        MakeCase<hbTaperMill>(
            "taper mill",
            [](const hbTaperMill& t) {
                return V{t.GetKindParameter1(), t.GetKindParameter2(), double(t.GetKindParameter3())};
            },
            {true, false, false}, 10.0, h, 50.0, 30.0, a, 1.0, 5.0, int32_t(1), 1u),
        MakeCase<hbChamferMill>(
            "chamfer mill",
            [](const hbChamferMill& t) {
                // The corner radius and the upper diameter are lengths. The 45 degrees and the
                // type number between them stay as they are.
                return V{t.GetKindParameter1(), t.GetKindParameter2(), double(t.GetKindParameter3()),
                         t.GetKindParameter4()};
            },
            {true, false, false, true}, 10.0, h, 50.0, 30.0, a, 1.0, 45.0, int32_t(2), 8.0, 1u),
        MakeCase<hbFaceMill>(
            "face mill",
            [](const hbFaceMill& t) {
                // The corner radius of 1 and the outside diameter of 60 are converted, while 15
                // and the type number keep their values.
                return V{t.GetKindParameter1(), t.GetKindParameter2(), t.GetKindParameter3(),
                         double(t.GetKindParameter4())};
            },
            {true, true, false, false}, 10.0, h, 50.0, 30.0, a, 1.0, 60.0, 15.0, int32_t(1), 1u),
        MakeCase<hbSlotMill>(
            "slot mill",
            [](const hbSlotMill& t) { return V{t.GetKindParameter1(), double(t.GetKindParameter2())}; },
            {true, false}, 10.0, h, 50.0, 30.0, a, 1.0, int32_t(3), 1u),
        MakeCase<hbRadMill>("radius mill", [](const hbRadMill& t) { return V{t.GetKindParameter1()}; }, {true}, 10.0,
                            h, 50.0, 30.0, a, 2.0, 1u),
        MakeCase<hbDoveMill>(
            "dovetail mill",
            [](const hbDoveMill& t) {
                // This row has a diameter of 20 where the others have 10. The corner radius is its
                // only kind parameter that a unit change converts.
                return V{t.GetKindParameter1(), t.GetKindParameter2(), double(t.GetKindParameter3())};
            },
            {true, false, false}, 20.0, h, 50.0, 30.0, a, 1.0, 30.0, int32_t(0), 1u),
        MakeCase<hbLolMill>("lollipop mill", [](const hbLolMill& t) { return V{t.GetKindParameter1()}; }, {true},
                            10.0, h, 50.0, 30.0, a, 6.0, 1u),
        MakeCase<hbBarrelMill>(
            "barrel mill",
            [](const hbBarrelMill& t) {
                return V{t.GetKindParameter1(), t.GetKindParameter2(), t.GetKindParameter3(),
                         t.GetKindParameter4(), t.GetKindParameter5(), t.GetKindParameter6()};
            },
            {true, true, true, true, true, true}, 10.0, h, 50.0, 30.0, a, 20.0, 1.0, 2.0, 3.0, 4.0, 5.0, 1u),
        MakeCase<hbBarrelAdvancedMill>(
            "advanced barrel mill",
            [](const hbBarrelAdvancedMill& t) {
                // The seven kind parameters come first, followed by the values held in the three
                // definitions. The two integers among them, at places five and nine, are widened
                // to double so that they fit the vector, and they must not be converted.
                return V{t.GetKindParameter1(),
                         t.GetKindParameter2(),
                         t.GetKindParameter3(),
                         t.GetKindParameter4(),
                         double(t.GetKindParameter5()),
                         t.GetKindParameter6(),
                         t.GetKindParameter7(),
                         t.GetFluteHeightDefinition().GetValue(),
                         double(t.GetFluteHeightDefinition().GetType()),
                         t.GetAxialPositionDefinition().GetValue(),
                         t.GetRadialPositionDefinition().GetValue()};
            },
            {true, true, true, true, false, true, true, true, false, true, true}, 10.0, h, 50.0, 30.0, a, 1.0, 2.0,
            3.0, 9.0, int32_t(1), 6.0, 7.0, fluteHeight, axial, radial, 1u),
        MakeCase<hbConvexTipMill>(
            "convex tip mill",
            [](const hbConvexTipMill& t) {
                return V{t.GetKindParameter1(), t.GetKindParameter2(), t.GetKindParameter3()};
            },
            {true, true, true}, 10.0, h, 50.0, 30.0, a, 1.0, 8.0, 2.0, 1u),
        MakeCase<hbDrill>("drill", [](const hbDrill& t) { return V{t.GetKindParameter1()}; }, {false}, 10.0, h, 50.0,
                          30.0, a, 118.0, 1u),
        MakeCase<hbSpotDrill>("spot drill", [](const hbSpotDrill& t) { return V{t.GetKindParameter1()}; }, {false},
                              10.0, h, 50.0, 30.0, a, 90.0, 1u),
        MakeCase<hbCtrDrill>(
            "centre drill",
            [](const hbCtrDrill& t) {
                // Here the angles come first, 118 and 60, and the two tip sizes after them, so the
                // flags run false, false, true, true.
                return V{t.GetKindParameter1(), t.GetKindParameter2(), t.GetKindParameter3(), t.GetKindParameter4()};
            },
            {false, false, true, true}, 10.0, h, 50.0, 30.0, a, 118.0, 60.0, 4.0, 5.0, 1u),
        MakeCase<hbCSink>(
            "countersink",
            [](const hbCSink& t) {
                return V{t.GetKindParameter1(), double(t.GetKindParameter2()), t.GetKindParameter3()};
            },
            {true, false, false}, 10.0, h, 50.0, 30.0, a, 0.5, int32_t(1), 90.0, 1u),
        MakeCase<hbReamer>("reamer", [](const hbReamer& t) { return V{t.GetKindParameter1()}; }, {false}, 10.0, h,
                           50.0, 30.0, a, 0.25, 1u),
        MakeCase<hbTapRH>(
            "right-hand tap",
            [](const hbTapRH& t) {
                // Corner radius, an integer, tip angle and another integer, of which only the
                // radius is a length. The left-hand tap below uses the same layout and numbers.
                return V{t.GetKindParameter1(), double(t.GetKindParameter2()), t.GetKindParameter3(),
                         double(t.GetKindParameter4())};
            },
            {true, false, false, false}, 10.0, h, 50.0, 30.0, a, 0.5, int32_t(1), 120.0, int32_t(2), 1u),
        MakeCase<hbTapLH>(
            "left-hand tap",
            [](const hbTapLH& t) {
                return V{t.GetKindParameter1(), double(t.GetKindParameter2()), t.GetKindParameter3(),
                         double(t.GetKindParameter4())};
            },
            {true, false, false, false}, 10.0, h, 50.0, 30.0, a, 0.5, int32_t(1), 120.0, int32_t(2), 1u),
        MakeCase<hbBoreBar>(
            "boring bar",
            [](const hbBoreBar& t) {
                // Only the corner radius of 0.5 is converted. The 95 and the integer after it keep
                // their values.
                return V{t.GetKindParameter1(), t.GetKindParameter2(), double(t.GetKindParameter3())};
            },
            {true, false, false}, 10.0, h, 50.0, 30.0, a, 0.5, 95.0, int32_t(1), 1u),
    };
}

} // namespace

TEST(TypedRevolvedKinds, CopiesAreDeepAndEqual) {
    for (const KindCase& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        const auto tool = kind.make();
        const auto copy = kind.copy(*tool);
        // Compared exactly, since a copy takes over the stored numbers and no arithmetic should
        // come between.
        EXPECT_EQ(kind.parameters(*copy), kind.parameters(*tool));
        EXPECT_EQ(copy->GetDiameter(), tool->GetDiameter());
        EXPECT_EQ(copy->GetCuttingLength(), tool->GetCuttingLength());
        EXPECT_EQ(copy->GetToolLength(), tool->GetToolLength());
        EXPECT_EQ(copy->GetOverallLength(), tool->GetOverallLength());
        // The shoulder may have been worked out when the tool was built, as for the taper mill, so
        // the copy has to arrive at the same one.
        EXPECT_EQ(copy->GetShoulderDefinition().GetShoulderDiameter(),
                  tool->GetShoulderDefinition().GetShoulderDiameter());
        EXPECT_EQ(copy->HasShoulder(), tool->HasShoulder());
        // Holder and arbor solids must be separate objects in the copy, so the pointers have to
        // differ even though the contents match.
        EXPECT_NE(copy->GetHolder().GetSolidDefinition().get(), tool->GetHolder().GetSolidDefinition().get());
        EXPECT_NE(copy->GetArbor().GetSolidDefinition().get(), tool->GetArbor().GetSolidDefinition().get());
    }
}

TEST(TypedRevolvedKinds, UnitChangeConvertsEveryLengthAndNoAngle) {
    for (const KindCase& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        const auto tool = kind.make();
        const std::vector<double> metric = kind.parameters(*tool);
        // The loop below indexes converted with the position of the parameter, so a row with too
        // few flags would read past the end. ASSERT ends the whole test here, and later kinds are
        // then not checked.
        ASSERT_EQ(metric.size(), kind.converted.size());

        tool->ChangeUnits(measures::inch, false);
        EXPECT_EQ(tool->GetUnitSystem(), measures::inch);
        const std::vector<double> inches = kind.parameters(*tool);
        // Lengths are divided by 25.4 and the rest must come back unchanged. A drill's angle of
        // 118 stays 118, while a bull mill's radius of 2 becomes about 0.0787.
        for (size_t i = 0; i < metric.size(); ++i)
            EXPECT_NEAR(inches[i], kind.converted[i] ? metric[i] / 25.4 : metric[i], 1e-12) << "parameter " << i + 1;
        EXPECT_NEAR(tool->GetCuttingLength(), 30 / 25.4, 1e-12);
        EXPECT_NEAR(tool->GetToolLength(), 50 / 25.4, 1e-12);
        // The overall length includes the arbor, so the 90 converts properly only if the arbor is
        // converted with the tool.
        EXPECT_NEAR(tool->GetOverallLength(), 90 / 25.4, 1e-12);
        EXPECT_EQ(tool->GetShoulderDefinition().GetUnitSystem(), measures::inch);
        EXPECT_EQ(tool->GetArbor().GetUnitSystem(), measures::inch);
        EXPECT_EQ(tool->GetHolder().GetUnitSystem(), measures::inch);

        // Going back must restore the first readings, which shows that nothing is converted twice
        // or left in inches.
        tool->ChangeUnits(measures::metric, false);
        const std::vector<double> back = kind.parameters(*tool);
        for (size_t i = 0; i < metric.size(); ++i)
            EXPECT_NEAR(back[i], metric[i], 1e-12) << "parameter " << i + 1;
        EXPECT_NEAR(tool->GetOverallLength(), 90, 1e-12);
    }
}

TEST(TypedRevolvedKinds, BullMillToInches) {
    hbBullMill mill(10, H(), 50, 30, A(), 2, 1);
    mill.ChangeUnits(measures::inch, false);
    EXPECT_DOUBLE_EQ(mill.GetDiameter(), 10 / 25.4);
    EXPECT_DOUBLE_EQ(mill.GetKindParameter1(), 2 / 25.4);
    // The shoulder was derived from the diameter and flute length when the mill was built, and it
    // is converted along with them.
    EXPECT_DOUBLE_EQ(mill.GetShoulderDefinition().GetShoulderDiameter(), 10 / 25.4);
    EXPECT_DOUBLE_EQ(mill.GetShoulderDefinition().GetShoulderBaseLength(), 30 / 25.4);
    // Relabelling keeps the numbers.
    mill.ChangeUnits(measures::metric, true);
    EXPECT_DOUBLE_EQ(mill.GetDiameter(), 10 / 25.4);
    // The new label also reaches the shoulder, so tool and shoulder keep the same unit system.
    EXPECT_EQ(mill.GetShoulderDefinition().GetUnitSystem(), measures::metric);
}

// Each row gives otherwise valid input one bad value, so that the second code points to a single
// cause. The first code belongs to the kind, except that 2158 stands first for bad common
// dimensions and also for the radius mill, the reamer and the advanced barrel mill.
TEST(TypedRevolvedKinds, InvalidParameters) {
    const auto& h = H();
    const auto& a = A();
    struct Case {
        const char* name;
        std::function<void()> make;
        Chain expected;
    };
    // Causes are shared between kinds. A corner radius of 6 on a diameter of 10 is over the limit
    // of 5 and gives 2117, as does a reamer ratio of 1.5. The slot mill needs flutes of at least
    // twice its corner radius, so 3 is too short for a radius of 2. The centre drill uses 2112
    // both for a tip of 11 on a diameter of 10 and for a tip length of 31 on flutes of 30.
    const Case cases[] = {
        {"end mill, zero diameter", [&] { hbEndMill(0, h, 50, 30, a, 1); }, {2158, 2105}},
        {"counterbore, zero flute length", [&] { hbCntrBore(10, h, 50, 0, a, 1); }, {2158, 2103}},
        {"spherical mill, zero diameter", [&] { hbSpherMill(0, h, 50, 30, a, 1); }, {2158, 2105}},
        {"chamfer mill, negative corner radius", [&] { hbChamferMill(10, h, 50, 30, a, -1, 45, 0, 8, 1); },
         {2121, 2163}},
        {"chamfer mill, zero upper diameter", [&] { hbChamferMill(10, h, 50, 30, a, 1, 45, 0, 0, 1); }, {2121, 2164}},
        {"face mill, corner radius too large", [&] { hbFaceMill(10, h, 50, 30, a, 6, 60, 15, 0, 1); }, {2133, 2117}},
        {"face mill, zero outside diameter", [&] { hbFaceMill(10, h, 50, 30, a, 1, 0, 15, 0, 1); }, {2133, 2147}},
        {"slot mill, flute shorter than twice the corner radius", [&] { hbSlotMill(10, h, 50, 3, a, 2, 0, 1); },
         {2124, 2125}},
        {"radius mill, negative corner radius", [&] { hbRadMill(10, h, 50, 30, a, -1, 1); }, {2158, 2163}},
        {"dovetail mill, corner radius too large", [&] { hbDoveMill(10, h, 50, 30, a, 6, 30, 0, 1); }, {2127, 2117}},
        {"lollipop mill, zero neck", [&] { hbLolMill(10, h, 50, 30, a, 0, 1); }, {2316, 2242}},
        {"lollipop mill, neck wider than the tool", [&] { hbLolMill(10, h, 50, 30, a, 11, 1); }, {2316, 2191}},
        {"barrel mill, zero radius", [&] { hbBarrelMill(10, h, 50, 30, a, 0, 1, 2, 3, 4, 5, 1); }, {2167, 2166}},
        {"advanced barrel mill, zero flute height",
         [&] {
             // The definition takes type, value and unit system. The type is 0, the default, so a
             // zero value is refused for that type too.
             hbBarrelAdvancedMill(10, h, 50, 30, a, 1, 2, 3, 9, 0, 6, 7,
                                  hbBarrelAdvancedMill::FluteHeightDefinition(0, 0, 1), {}, {}, 1);
         },
         {2158, 2290}},
        {"advanced barrel mill, negative axial position",
         [&] {
             // A negative value is an error for the axial position only. The radial position is -2
             // by default and -3 in the table of kinds.
             hbBarrelAdvancedMill(10, h, 50, 30, a, 1, 2, 3, 9, 0, 6, 7, {},
                                  hbBarrelAdvancedMill::AxialPositionDefinition(0, -1, 1), {}, 1);
         },
         {2158, 2291}},
        {"convex tip mill, small tip radius", [&] { hbConvexTipMill(10, h, 50, 30, a, 1, 4, 2, 1); }, {2421, 2422}},
        {"convex tip mill, negative flatness", [&] { hbConvexTipMill(10, h, 50, 30, a, 1, 8, -1, 1); },
         {2421, 2235}},
        {"convex tip mill, flatness too large", [&] { hbConvexTipMill(10, h, 50, 30, a, 1, 8, 4, 1); },
         {2421, 2234}},
        {"drill, tip angle 0.5", [&] { hbDrill(10, h, 50, 30, a, 0.5, 1); }, {2115, 2113}},
        {"drill, tip angle 181", [&] { hbDrill(10, h, 50, 30, a, 181, 1); }, {2115, 2113}},
        {"spot drill, NaN tip angle", [&] { hbSpotDrill(10, h, 50, 30, a, notANumber, 1); }, {2118, 2113}},
        {"centre drill, shoulder angle 0", [&] { hbCtrDrill(10, h, 50, 30, a, 118, 0, 4, 5, 1); }, {2111, 2114}},
        {"centre drill, tip wider than the tool", [&] { hbCtrDrill(10, h, 50, 30, a, 118, 60, 11, 5, 1); },
         {2111, 2112}},
        {"centre drill, tip longer than the flutes", [&] { hbCtrDrill(10, h, 50, 30, a, 118, 60, 4, 31, 1); },
         {2111, 2112}},
        {"countersink, angle 200", [&] { hbCSink(10, h, 50, 30, a, 0.5, 0, 200, 1); }, {2132, 2113}},
        {"reamer, ratio above 1", [&] { hbReamer(10, h, 50, 30, a, 1.5, 1); }, {2158, 2117}},
        {"reamer, negative ratio", [&] { hbReamer(10, h, 50, 30, a, -0.5, 1); }, {2158, 2163}},
        {"right-hand tap, tip angle 0", [&] { hbTapRH(10, h, 50, 30, a, 0.5, 0, 0, 0, 1); }, {2120, 2113}},
        {"left-hand tap, negative corner radius", [&] { hbTapLH(10, h, 50, 30, a, -1, 0, 120, 0, 1); },
         {2119, 2163}},
        {"boring bar, corner radius too large", [&] { hbBoreBar(10, h, 50, 30, a, 6, 95, 0, 1); }, {2131, 2117}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeChainOf(c.make), c.expected);
    }
}

TEST(BarrelAdvancedMill, DefinitionDefaults) {
    // These are the values a tool receives when empty braces are passed for a definition, as
    // several tests above do.
    const hbBarrelAdvancedMill::FluteHeightDefinition fluteHeight;
    const hbBarrelAdvancedMill::AxialPositionDefinition axial;
    const hbBarrelAdvancedMill::RadialPositionDefinition radial;
    EXPECT_EQ(fluteHeight.GetUnitSystem(), measures::metric);
    EXPECT_EQ(fluteHeight.GetType(), 0);
    EXPECT_EQ(fluteHeight.GetValue(), 10);
    // Compared exactly, so the default has to keep every digit written here.
    EXPECT_EQ(axial.GetValue(), 8.253205655191037);
    EXPECT_EQ(radial.GetValue(), -2);
    EXPECT_EQ(radial.GetType(), 0);
}
