#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tools/classify/hbCasting2TypedExtrudedToolChecker.h"
#include "tools/conversion/hbToolToGenericToolConverter.h"
#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeOf;
using tooltest::ErrorOf;

namespace {

using GenericPointer = misc::hbAutoPointer<hbGenericTool>;

const std::wstring illegalCasting = L"cadcam::hbToolCaster::hbCasting2TypedExtrudedToolChecker::Default: "
                                    L"hbCasting2TypedExtrudedToolChecker: Illegal casting";
// Without the conversions of the tool mesh library (which this library's tests do not link).
const std::wstring revolvedRefused =
    L"cadcam::hbToolToGenericToolConverter: converting a revolved tool to a generic tool is not available: the tool "
    L"mesh library has not registered its conversions.";
const std::wstring sawingRefused =
    L"cadcam::hbToolToGenericToolConverter: converting a sawing tool to a generic tool is not available: the tool "
    L"mesh library has not registered its conversions.";

hbHolderDefinition<double> Holder(int32_t insertType, int32_t holderType) {
    hbTurningHolderParameters numbers;
    numbers.insertType = insertType;
    numbers.holderType = holderType;
    SetDefaultParameters(numbers);
    return hbHolderDefinition<double>(hbTurningSolidDefinition<double>(numbers));
}

const hbExtrudedSolidDefinition<double>& ExtrudedSolidOf(const hbToolPartDefinition<double>& part) {
    const auto* solid = dynamic_cast<const hbExtrudedSolidDefinition<double>*>(part.GetSolidDefinition().get());
    if (!solid)
        throw std::runtime_error("the part's solid is not an extruded solid");
    return *solid;
}

bool IsIdentity(const hbMatrix4x4<double>& placement) { return placement == hbMatrix4x4<double>(); }

bool IsTypedTurningKind(const tooltest::ToolKind& kind) {
    return kind.family == 1 && kind.name != "generic extruded tool";
}

// Whether a placed part has the role: hbCuttingPartDefinition, hbHolderDefinition, ...
template <class Role>
bool HasRole(const hbGenericTool::PlacedPart& part) {
    return dynamic_cast<const Role*>(part.first.get()) != nullptr;
}

// An extruded tool (one cutting part, arbor and holder, all at one shared identity
// placement; no non-cutting part) whose parts are copies of the working tool's.
void ExpectExtrudedLayout(const hbGenericTool& generic, const hbGenericExtrudedTool& working) {
    ASSERT_EQ(generic.GetCuttingParts().size(), 1u);
    ASSERT_EQ(generic.GetArbors().size(), 1u);
    ASSERT_EQ(generic.GetHolders().size(), 1u);
    EXPECT_TRUE(generic.GetNonCuttingParts().empty());
    const auto& cutting = generic.GetCuttingParts().front();
    const auto& arbor = generic.GetArbors().front();
    const auto& holder = generic.GetHolders().front();
    EXPECT_TRUE(HasRole<hbCuttingPartDefinition<double>>(cutting));
    EXPECT_TRUE(HasRole<hbArborDefinition<double>>(arbor));
    EXPECT_TRUE(HasRole<hbHolderDefinition<double>>(holder));
    EXPECT_TRUE(IsIdentity(*cutting.second));
    EXPECT_EQ(cutting.second.get(), arbor.second.get());
    EXPECT_EQ(cutting.second.get(), holder.second.get());
    EXPECT_EQ(cutting.first->GetUnitSystem(), working.GetCuttingPart().GetUnitSystem());
    EXPECT_EQ(cutting.first->GetHeight(), working.GetCuttingPart().GetHeight());
    EXPECT_EQ(holder.first->GetHeight(), working.GetHolder().GetHeight());
    EXPECT_EQ(arbor.first->GetHeight(), working.GetArbor().GetHeight());
}

// The polygon of the cutting part of a converted turning tool.
const hb2dContour<double>& CuttingPolygon(const hbGenericTool& generic) {
    return ExtrudedSolidOf(*generic.GetCuttingParts().front().first).GetContourSection().geometries.front();
}

} // namespace

// Every kind of the tool model: converted, or refused with the branch's error.
TEST(ToolToGenericTool, EveryKind) {
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        const auto [code, message] = ErrorOf([&] { hbToolToGenericToolConverter::Convert(*kind.tool); });
        switch (kind.family) {
        case 0: // revolved
            EXPECT_EQ(message, revolvedRefused);
            EXPECT_EQ(code, 0);
            break;
        case 3: // sawing
            EXPECT_EQ(message, sawingRefused);
            EXPECT_EQ(code, 0);
            break;
        case 5: // speed shape
            EXPECT_EQ(code, 2020);
            EXPECT_EQ(message, L"Visitor's method 'Visit' is not implemented.");
            break;
        default:
            if (kind.name == "contour turning tool") {
                // Its insert has no corner arc, so it has no profile tolerance.
                EXPECT_EQ(message, L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
            } else {
                EXPECT_EQ(code, -1) << std::string(message.begin(), message.end());
                const GenericPointer generic = hbToolToGenericToolConverter::Convert(*kind.tool);
                ASSERT_TRUE(generic);
                EXPECT_EQ(generic->GetUnitSystem(), kind.tool->GetUnitSystem());
            }
        }
    }
}

// Revolved and sawing tools go to the conversions registered for them; an empty registration
// refuses them again.
TEST(ToolToGenericTool, RegisteredBranchConversionsAreUsed) {
    const hbGenericToolBranchConversions before = GetGenericToolBranchConversions();
    SetGenericToolBranchConversions(
        {[](const hbRevolvedTool& tool) {
             return GenericPointer(new hbGenericTool({}, {}, {}, {}, tool.GetUnitSystem()));
         },
         [](const hbSawingTool&) { return GenericPointer(new hbGenericTool(tooltest::OnePartGenericTool())); }});
    const hbEndMill mill(10, CreateCylindricalHolder(40, 60, 2), 50, 30, CreateCylindricalArbor(20, 40, 2), 2);
    const hbGenericSawingTool saw(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), 2, 1);
    const GenericPointer fromMill = hbToolToGenericToolConverter::Convert(mill);
    EXPECT_EQ(fromMill->GetUnitSystem(), measures::inch);
    EXPECT_TRUE(fromMill->GetCuttingParts().empty());
    EXPECT_EQ(hbToolToGenericToolConverter::Convert(saw)->GetCuttingParts().size(), 1u);

    SetGenericToolBranchConversions({});
    EXPECT_EQ(ErrorOf([&] { hbToolToGenericToolConverter::Convert(mill); }), std::make_pair(0, revolvedRefused));
    EXPECT_EQ(ErrorOf([&] { hbToolToGenericToolConverter::Convert(saw); }), std::make_pair(0, sawingRefused));
    SetGenericToolBranchConversions(before);
}

// A generic tool: an equal tool whose lists hold the same part and placement objects.
TEST(ToolToGenericTool, GenericToolIsCopiedSharingItsParts) {
    const hbGenericTool source = tooltest::OnePartGenericTool();
    const GenericPointer copy = hbToolToGenericToolConverter::Convert(source);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &source);
    ASSERT_EQ(copy->GetCuttingParts().size(), 1u);
    EXPECT_EQ(copy->GetCuttingParts()[0].first.get(), source.GetCuttingParts()[0].first.get());
    EXPECT_EQ(copy->GetCuttingParts()[0].second.get(), source.GetCuttingParts()[0].second.get());
    EXPECT_TRUE(copy->GetHolders().empty());
    EXPECT_TRUE(copy->GetArbors().empty());
    EXPECT_TRUE(copy->GetNonCuttingParts().empty());
    EXPECT_EQ(copy->GetCuttingLength(), 20.0);
    EXPECT_EQ(copy->GetUnitSystem(), source.GetUnitSystem());
}

// An optic-diamond tool: a generic tool with no parts at all, in the tool's units.
TEST(ToolToGenericTool, OpticDiamondGivesNoParts) {
    const hbOpticDiamondTool tool(cadcam::CreateCylindricalHolder(1, 2, measures::inch),
                                  cadcam::CreateCylindricalArbor(1, 2, measures::inch), 5, 30, 1, 40, 50, 0, 25, 6, 7,
                                  measures::inch);
    const GenericPointer generic = hbToolToGenericToolConverter::Convert(tool);
    EXPECT_TRUE(generic->GetHolders().empty());
    EXPECT_TRUE(generic->GetArbors().empty());
    EXPECT_TRUE(generic->GetNonCuttingParts().empty());
    EXPECT_TRUE(generic->GetCuttingParts().empty());
    EXPECT_EQ(generic->GetUnitSystem(), measures::inch);
    EXPECT_EQ(generic->GetOverallLength(), 0.0);
}

TEST(ToolToGenericTool, TurningProfileTolerance) {
    const double expected = 0.8 * (1 - std::cos(5 * std::numbers::pi / 180));
    EXPECT_NEAR(TurningProfileTolerance(0.8), expected, 1e-15);
    EXPECT_NEAR(TurningProfileTolerance(0.8), 0.003044, 1e-6);
    EXPECT_EQ(TurningProfileTolerance(-0.8), TurningProfileTolerance(0.8));
    EXPECT_EQ(TurningProfileTolerance(0.0), 0.0);
}

// A turning tool of smallest corner radius 0.8 is converted at 0.8 x (1 - cos 5 degrees): its
// cutting part is that of ConvertToGenericExtruded at this tolerance, point by point, and has
// fewer chords than at a quarter of it.
TEST(ToolToGenericTool, TurningToolUsesTheCornerTolerance) {
    const hbDiamondTurningTool tool(Holder(1, 0), 0.8, 12.7, 80, 1);
    const GenericPointer generic = hbToolToGenericToolConverter::Convert(tool);
    ASSERT_TRUE(generic);
    const double tolerance = TurningProfileTolerance(0.8);
    const auto working = ConvertToGenericExtruded(tool, tolerance);
    ExpectExtrudedLayout(*generic, *working);

    const hb2dContour<double>& actual = CuttingPolygon(*generic);
    const hb2dContour<double>& expected =
        ExtrudedSolidOf(working->GetCuttingPart()).GetContourSection().geometries.front();
    ASSERT_EQ(actual.GetMemberCount(), expected.GetMemberCount());
    auto e = expected.begin();
    for (const auto& member : actual) {
        EXPECT_EQ(member->GetStartPoint(), (*e)->GetStartPoint());
        ++e;
    }
    // Four corner arcs of 80 or 100 degrees at about 10 degrees per chord (36 chords, one more
    // per arc where the rounding of the cosine tips the division) and 4 lines.
    EXPECT_GE(actual.GetMemberCount(), 40u);
    EXPECT_LE(actual.GetMemberCount(), 44u);
    const auto finer = ConvertToGenericExtruded(tool, tolerance / 4);
    EXPECT_GT(ExtrudedSolidOf(finer->GetCuttingPart()).GetContourSection().geometries.front().GetMemberCount(),
              actual.GetMemberCount());
    // The holder extrusion starts 0.005 behind the insert.
    EXPECT_EQ(ExtrudedSolidOf(*generic->GetHolders().front().first).GetContourSection().startPosition, -0.005);
    EXPECT_EQ(generic->GetUnitSystem(), 1u);
}

// A generic extruded tool: one cutting part, arbor and holder at one identity placement, each a
// copy of the tool's part (no solid shared).
TEST(ToolToGenericTool, GenericExtrudedToolGivesThreePartsAtIdentity) {
    const hbGenericExtrudedTool source(hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{5, 0}, {5, 20}})),
                                       tooltest::TurningHolder(), 1);
    const GenericPointer generic = hbToolToGenericToolConverter::Convert(source);
    ASSERT_TRUE(generic);
    ExpectExtrudedLayout(*generic, source);
    EXPECT_NE(generic->GetCuttingParts()[0].first->GetSolidDefinition().get(),
              source.GetCuttingPart().GetSolidDefinition().get());
    EXPECT_NE(generic->GetHolders()[0].first->GetSolidDefinition().get(),
              source.GetHolder().GetSolidDefinition().get());
    EXPECT_NE(generic->GetArbors()[0].first->GetSolidDefinition().get(), source.GetArbor().GetSolidDefinition().get());
    EXPECT_EQ(generic->GetCuttingLength(), 20.0);
}

// A wire yields one infinite wire cutting part at identity, a laser beam a finite one; no
// holder, arbor or non-cutting part.
TEST(ToolToGenericTool, WireToolGivesOneCuttingPart) {
    struct Case {
        const char* name;
        bool isWire;
    };
    for (const Case& c : {Case{"wire", true}, Case{"laser", false}}) {
        SCOPED_TRACE(c.name);
        const hbWireTool tool(0.3f, 100.0f, measures::inch, c.isWire);
        const GenericPointer generic = hbToolToGenericToolConverter::Convert(tool);
        ASSERT_EQ(generic->GetCuttingParts().size(), 1u);
        EXPECT_TRUE(generic->GetHolders().empty());
        EXPECT_TRUE(generic->GetArbors().empty());
        EXPECT_TRUE(generic->GetNonCuttingParts().empty());
        EXPECT_EQ(generic->GetUnitSystem(), measures::inch);
        const auto& part = generic->GetCuttingParts().front();
        EXPECT_TRUE(HasRole<hbCuttingPartDefinition<double>>(part));
        EXPECT_TRUE(IsIdentity(*part.second));
        const auto* wire = dynamic_cast<const hbWireSolidDefinition<double>*>(part.first->GetSolidDefinition().get());
        ASSERT_NE(wire, nullptr);
        EXPECT_EQ(wire->GetDiameter(), static_cast<double>(0.3f));
        EXPECT_EQ(wire->GetLength(), 100.0);
        EXPECT_EQ(wire->IsInfinite(), c.isWire);
        EXPECT_EQ(wire->GetUnitSystem(), measures::inch);
        if (!c.isWire) {
            EXPECT_EQ(generic->GetCuttingLength(), 100.0);
        }
    }
}

// An extruded tool of no concrete kind cannot be cloned.
TEST(ToolToGenericTool, AbstractExtrudedToolIsRefused) {
    const tooltest::TestExtrudedTool tool(1);
    EXPECT_EQ(CodeOf([&] { hbToolToGenericToolConverter::Convert(tool); }), 2339);
}

// The dispatcher leaves the result empty when a conversion fails.
TEST(ToolToGenericTool, FailedConversionLeavesNoResult) {
    const hbSquareTurningTool sharp(Holder(3, 0), 12.7, 0, 1);
    GenericPointer result;
    hbToolToGenericToolConverter::GenericToolConvertDispatcher dispatcher(result);
    EXPECT_EQ(ErrorOf([&] { sharp.Accept(dispatcher); }).second,
              L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
    EXPECT_TRUE(result.IsNull());
}

TEST(ToolToGenericTool, UnknownBranch) {
    GenericPointer result;
    hbToolToGenericToolConverter::GenericToolConvertDispatcher dispatcher(result);
    const hbGenericTool tool = tooltest::OnePartGenericTool();
    EXPECT_EQ(ErrorOf([&] { dispatcher.Visit(static_cast<const hbTool&>(tool)); }),
              std::make_pair(0, std::wstring(L"Unknown tool in hbToolToGenericToolConverter!")));
}

// The typed-extruded cast check over every kind: the ten turning kinds pass (the cast gives the
// same object); every other kind fails, raising only when asked to.
TEST(TypedExtrudedCast, EveryKind) {
    for (const auto& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        const bool typed = IsTypedTurningKind(kind);
        EXPECT_EQ(hbToolCaster::IsTypedExtruded(*kind.tool), typed);
        if (typed) {
            EXPECT_EQ(static_cast<const hbTool*>(&hbToolCaster::CastToTypedExtruded(*kind.tool)), kind.tool.get());
        } else {
            EXPECT_EQ(ErrorOf([&] { hbToolCaster::CastToTypedExtruded(*kind.tool); }),
                      std::make_pair(0, illegalCasting));
        }
        hbToolCaster::hbCasting2TypedExtrudedToolChecker quiet(false);
        kind.tool->Accept(quiet);
        EXPECT_EQ(quiet.HasFailed(), !typed);
    }
    const tooltest::TestExtrudedTool abstractKind(1);
    EXPECT_FALSE(hbToolCaster::IsTypedExtruded(abstractKind));
    EXPECT_EQ(ErrorOf([&] { hbToolCaster::CastToTypedExtruded(abstractKind); }), std::make_pair(0, illegalCasting));
}
