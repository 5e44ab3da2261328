// Milling tools of TOOL statements: the kind, the lengths and the holder and arbor sizes that
// the builder derives from the statement's values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <boost/variant/get.hpp>

#include "foundation/hbException.h"
#include "nc/tests/TranslatorTestSupport.h"
#include "nc/toolbuild/hbNCMillingToolBuilder.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbTaperMill.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/tests/ToolTestSupport.h"

using namespace CalvexUtil;

namespace {

// The numbers of a TOOL statement in their order. An unset optional means the value was not
// written, which differs from a written 0.
struct Values {
    float diameter;
    float cornerRadius;
    float height;
    std::optional<float> shoulderHeight = std::nullopt;
    std::optional<float> diameterTop = std::nullopt;
};

// Sets only the values that are present, so the instruction can tell a missing shoulder height or
// top diameter from one that was given.
hbBasicToolDefInstruction Instruction(const Values& v) {
    hbBasicToolDefInstruction instruction;
    instruction.SetDiameter(v.diameter);
    instruction.SetCornerRadius(v.cornerRadius);
    instruction.SetHeight(v.height);
    if (v.shoulderHeight)
        instruction.SetShoulderHeight(*v.shoulderHeight);
    if (v.diameterTop)
        instruction.SetDiameterTop(*v.diameterTop);
    return instruction;
}

enum class Kind { Bull, Spherical, Taper };

// Used in failure messages; the final return covers values outside the enumeration.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Bull: return "bull mill";
    case Kind::Spherical: return "spherical mill";
    case Kind::Taper: return "taper mill";
    }
    return "?";
}

struct Cylinder {
    double diameter;
    double length;
};

// The diameter and length of a part on a plain cylindrical profile.
Cylinder CylinderOf(const cadcam::hbToolPartDefinition<double>& part) {
    // The cast to a reference throws std::bad_cast for another kind of solid, which fails the
    // running test.
    const auto& solid = dynamic_cast<const cadcam::hbRevolvedSolidDefinition<double>&>(*part.GetSolidDefinition());
    // The largest radius describes the whole part only because a plain cylinder has the same
    // radius all along.
    return {2 * solid.GetMaxRadius(), solid.GetHeight()};
}

double Degrees(double radians) { return radians * 180 / 3.141592653589793; }

// One row of input and everything expected of the tool. The flute length is the given height, and
// the shoulder length falls back to it when no shoulder height is given.
struct KindCase {
    const char* name;
    Values values;
    Kind kind;
    double fluteLength;
    double shoulderLength;
    // With d as the diameter plus any top diameter, the holder is 2d x 4d and the arbor d x d.
    // Diameter 10 gives 20 x 40 and 10 x 10; with top diameter 14, d is 24 and the sizes are 48 x
    // 96 and 24 x 24.
    Cylinder holder;
    Cylinder arbor;
    double cornerRadius;         // the bull or taper mill's stored corner radius, the ball radius
    double taperAngle = 0;       // taper mills only, degrees
    int32_t cornerRadiusType = 0;  // taper mills only, as stored
};

// Half the top diameter of 14 over a flute length of 30, the same angle as atan(7 / 30), about
// 13.13 degrees. It must stand before the table, as both are initialized in order of definition.
const double taper7over30 = Degrees(std::asin(7 / std::sqrt(49.0 + 900.0)));

// The statement test below picks rows 0, 2 and 5 by index, so new rows belong at the end. In the
// taper rows the last number is 0 without a corner radius, 1 with one below half the diameter and
// 2 for a ball end.
const KindCase kindCases[] = {
    {"zero corner radius gives a bull mill", {10, 0, 30}, Kind::Bull, 30, 30, {20, 40}, {10, 10}, 0},
    {"corner radius half the diameter gives a spherical mill", {10, 5, 30}, Kind::Spherical, 30, 30, {20, 40},
     {10, 10}, 5},
    {"corner radius above half the diameter gives a ball of half the diameter", {10, 7, 30}, Kind::Spherical, 30, 30,
     {20, 40}, {10, 10}, 5},
    {"shoulder height is the shoulder length", {10, 2, 30, 40}, Kind::Bull, 30, 40, {20, 40}, {10, 10}, 2},
    {"small corner radius gives a bull mill", {6, 2.5f, 20}, Kind::Bull, 20, 20, {12, 24}, {6, 6}, 2.5},
    {"top diameter gives a taper mill with the corner radius", {10, 2, 30, 40, 14}, Kind::Taper, 30, 40, {48, 96},
     {24, 24}, 2, taper7over30, 1},
    {"taper with corner radius half the diameter is a ball end", {10, 5, 30, 40, 14}, Kind::Taper, 30, 40, {48, 96},
     {24, 24}, 5, taper7over30, 2},
    {"taper with corner radius above half the diameter is a ball end of half the diameter", {10, 6, 30, 40, 14},
     Kind::Taper, 30, 40, {48, 96}, {24, 24}, 5, taper7over30, 2},
    {"taper without corner radius", {10, 0, 30, 40, 14}, Kind::Taper, 30, 40, {48, 96}, {24, 24}, 0, taper7over30, 0},
    {"taper angle from the flute length, not the shoulder length", {10, 1, 20, 50, 14}, Kind::Taper, 20, 50,
     {48, 96}, {24, 24}, 1, Degrees(std::atan(7.0 / 20.0)), 1},
    {"top diameter without shoulder height", {10, 1, 30, std::nullopt, 14}, Kind::Taper, 30, 30, {48, 96}, {24, 24},
     1, taper7over30, 1},
    {"top diameter 0 builds no taper", {10, 2, 30, 40, 0}, Kind::Bull, 30, 40, {20, 40}, {10, 10}, 2},
    {"negative top diameter builds no taper but shrinks the parts", {10, 2, 30, 40, -4}, Kind::Bull, 30, 40,
     {12, 24}, {6, 6}, 2},
};

// Reads the radius through the class that belongs to the kind. A tool of another class throws
// std::bad_cast, so the kind has to be checked first, as ExpectTool does.
double CornerRadiusOf(const cadcam::hbTool& tool, Kind kind) {
    switch (kind) {
    case Kind::Bull: return dynamic_cast<const cadcam::hbBullMill&>(tool).GetKindParameter1();
    case Kind::Spherical: return dynamic_cast<const cadcam::hbSpherMill&>(tool).GetCornerRadius();
    case Kind::Taper: return dynamic_cast<const cadcam::hbTaperMill&>(tool).GetKindParameter1();
    }
    // Not a number compares equal to nothing, so an unknown kind cannot pass the check.
    return std::numeric_limits<double>::quiet_NaN();
}

// Pointer casts give null instead of throwing, so an unexpected class is reported as a readable
// failure by ExpectTool.
std::optional<Kind> KindOf(const cadcam::hbTool& tool) {
    if (dynamic_cast<const cadcam::hbTaperMill*>(&tool))
        return Kind::Taper;
    if (dynamic_cast<const cadcam::hbBullMill*>(&tool))
        return Kind::Bull;
    if (dynamic_cast<const cadcam::hbSpherMill*>(&tool))
        return Kind::Spherical;
    return std::nullopt;
}

void ExpectTool(const cadcam::hbTool& tool, const KindCase& c) {
    SCOPED_TRACE(c.name);
    const std::optional<Kind> kind = KindOf(tool);
    // A failed ASSERT returns from this function at once, which protects the dereference on the
    // next line.
    ASSERT_TRUE(kind.has_value()) << "not one of the three mill kinds";
    ASSERT_EQ(*kind, c.kind) << KindName(*kind) << " instead of " << KindName(c.kind);
    const auto& mill = dynamic_cast<const cadcam::hbTypedRevolvedTool&>(tool);
    // Exact comparison is fine, as the diameters used convert from float to double without loss.
    EXPECT_EQ(mill.GetDiameter(), c.values.diameter);
    EXPECT_EQ(mill.GetCuttingLength(), c.fluteLength);
    EXPECT_EQ(mill.GetToolLength(), c.shoulderLength);
    EXPECT_EQ(tool.GetUnitSystem(), measures::metric);
    EXPECT_EQ(tool.GetHolder().GetUnitSystem(), measures::metric);
    EXPECT_EQ(tool.GetArbor().GetUnitSystem(), measures::metric);
    const Cylinder holder = CylinderOf(tool.GetHolder());
    EXPECT_DOUBLE_EQ(holder.diameter, c.holder.diameter) << "holder";
    EXPECT_DOUBLE_EQ(holder.length, c.holder.length) << "holder";
    const Cylinder arbor = CylinderOf(tool.GetArbor());
    EXPECT_DOUBLE_EQ(arbor.diameter, c.arbor.diameter) << "arbor";
    EXPECT_DOUBLE_EQ(arbor.length, c.arbor.length) << "arbor";
    EXPECT_DOUBLE_EQ(CornerRadiusOf(tool, c.kind), c.cornerRadius);
    // The angle and the corner radius type are read from hbTaperMill, so the cast is valid only
    // for this kind.
    if (c.kind == Kind::Taper) {
        const auto& taper = dynamic_cast<const cadcam::hbTaperMill&>(tool);
        EXPECT_NEAR(taper.GetKindParameter2(), c.taperAngle, 1e-5) << "computed in single precision";
        EXPECT_EQ(taper.GetKindParameter3(), c.cornerRadiusType);
    }
}

TEST(MillingToolBuild, EachValueSetGivesItsKindLengthsAndPartSizes) {
    for (const KindCase& c : kindCases) {
        misc::hbAutoPointer<cadcam::hbTool> tool;
        // The pointer is declared outside the macro so that the tool is still there for the checks
        // after it.
        ASSERT_NO_THROW(tool = BuildBasicTool(Instruction(c.values))) << c.name;
        ASSERT_FALSE(tool.IsNull()) << c.name;
        ExpectTool(*tool, c);
    }
}

TEST(MillingToolBuild, TheStatementsOfTheLanguageGiveTheirTools) {
    struct Statement {
        const char* text;
        // Refers to a row of kindCases, so a parsed statement must give the same tool as the
        // values set by hand.
        const KindCase& expected;
    };
    const Statement statements[] = {
        {"TOOL 10 0 30 ;", kindCases[0]},
        {"TOOL 10 7 30 ;", kindCases[2]},
        {"TOOL 10 2 30 40 14 ;", kindCases[5]},
    };
    for (const Statement& s : statements) {
        // Throws boost::bad_get if the statement translates to something else. The instruction is
        // copied out of the temporary variant.
        const auto instruction = boost::get<hbBasicToolDefInstruction>(nctest::TranslateOne(s.text));
        misc::hbAutoPointer<cadcam::hbTool> tool;
        ASSERT_NO_THROW(tool = BuildBasicTool(instruction)) << s.text;
        ExpectTool(*tool, s.expected);
    }
}

TEST(MillingToolBuild, EveryCallMakesANewToolOwnedByItsPointer) {
    const hbBasicToolDefInstruction instruction = Instruction({10, 2, 30});
    misc::hbAutoPointer<cadcam::hbTool> first = BuildBasicTool(instruction);
    misc::hbAutoPointer<cadcam::hbTool> second = BuildBasicTool(instruction);
    // Both tools are alive here, so different addresses mean different objects.
    EXPECT_NE(&*first, &*second);
    // A count of 1 shows that the builder keeps no reference of its own to the tool.
    EXPECT_EQ(first.GetCount(), 1);
}

// Returns code and text together. The code -1 marks a build that succeeded, since 0 is the code of
// the errors expected below.
std::pair<int32_t, std::wstring> ErrorOf(const Values& values) {
    try {
        BuildBasicTool(Instruction(values));
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return {-1, L"no error"};
}

// The taper row has a top diameter of 14, so the sum used for its holder is positive; the diameter
// is still refused by itself.
TEST(MillingToolBuild, DiameterNotAboveZeroIsRefusedBeforeAnythingIsBuilt) {
    // Every ordering comparison with this value is false, so a plain test for diameter <= 0 would
    // let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Values values;
    } cases[] = {
        {"zero diameter", {0, 1, 10}},
        {"negative diameter", {-5, 1, 10}},
        {"diameter not a number", {nan, 1, 10}},
        {"zero diameter of a taper", {0, 1, 10, 20, 14}},
    };
    for (const auto& c : cases) {
        const auto [code, message] = ErrorOf(c.values);
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_EQ(message, L"Radius of cutter is <= 0. Can't create tool!") << c.name;
    }
}

// Such a radius is neither above nor below half the diameter and so belongs to no kind; it gets an
// error text of its own.
TEST(MillingToolBuild, CornerRadiusThatIsNotANumberIsRefused) {
    const auto [code, message] = ErrorOf({10, std::numeric_limits<float>::quiet_NaN(), 30});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, L"Corner radius of cutter is not a number. Can't create tool!");
}

using tooltest::CodeChainOf;

// Values the tool constructors refuse: their error reaches the caller unchanged, the same as
// when the tool is constructed directly with the builder's arguments.
TEST(MillingToolBuild, ToolConstructorErrorsPassThroughUnchanged) {
    // The same sizes the builder derives for diameter 10, and for 10 with top diameter 14 further
    // down. Only the refused value is then left to cause the error.
    const auto holder = cadcam::CreateCylindricalHolder(20, 40, measures::metric);
    const auto arbor = cadcam::CreateCylindricalArbor(10, 10, measures::metric);
    const auto taperHolder = cadcam::CreateCylindricalHolder(48, 96, measures::metric);
    const auto taperArbor = cadcam::CreateCylindricalArbor(24, 24, measures::metric);
    const struct {
        const char* name;
        Values values;
        std::vector<int32_t> expected;
    } cases[] = {
        {"shoulder shorter than the flutes",
         {10, 2, 30, 20},
         CodeChainOf([&] { cadcam::hbBullMill(10, holder, 20, 30, arbor, 2, measures::metric); })},
        {"negative corner radius",
         {10, -1, 30},
         CodeChainOf([&] { cadcam::hbBullMill(10, holder, 30, 30, arbor, -1, measures::metric); })},
        {"zero flute length of a ball mill",
         {10, 5, 0},
         CodeChainOf([&] { cadcam::hbSpherMill(10, holder, 0, 0, arbor, measures::metric); })},
        {"taper too steep: angle of a top diameter far larger than the flutes are long",
         {10, 2, 0.01f, 40, 14},
         CodeChainOf([&] {
             // A flute length of 0.01 under a top radius of 7 gives an angle of about 89.92
             // degrees. The float literal matches the type stored in the instruction.
             cadcam::hbTaperMill(10, taperHolder, 40, 0.01f, taperArbor, 2,
                                 Degrees(std::asin(7 / std::sqrt(49 + 0.01f * 0.01f))), 1, measures::metric);
         })},
    };
    for (const auto& c : cases) {
        // An empty list means that the direct call succeeded; two empty lists would then compare
        // equal and prove nothing.
        ASSERT_FALSE(c.expected.empty()) << c.name << ": the direct construction must fail";
        // The builder's own refusals above carry code 0, so a nonzero code shows that the error
        // comes from the tool classes.
        EXPECT_NE(c.expected.front(), 0) << c.name << ": a numbered tool error";
        EXPECT_EQ(CodeChainOf([&] { BuildBasicTool(Instruction(c.values)); }), c.expected) << c.name;
    }
}

} // namespace
