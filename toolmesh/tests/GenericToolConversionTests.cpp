// Revolved and sawing tools converted to generic tools through the conversions this library
// registers with the converter of the tool model: the parts, their solids and placements, the
// errors that pass through, and the converted tools meshed as the original tools are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "tools/conversion/hbToolToGenericToolConverter.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/revolved/hbBarrelMill.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/sawing/hbGenericSawingTool.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "toolmesh/hbGenericToolConversion.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/EveryToolKind.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using meshtest::ErrorOf;
using GenericPointer = misc::hbAutoPointer<hbGenericTool>;
using toolmeshtest::drawingTolerance;

// Fixture for tests that need this library's conversions installed. The set of conversions is
// shared state reached through free functions, so each test saves what was there, registers over
// it and puts the saved set back. A test written as a plain TEST would run with whatever set
// happens to be installed.
class GenericToolConversion : public ::testing::Test {
protected:
    void SetUp() override {
        // The saving must come first: after the registration it would store the new set, and
        // TearDown would then leave that installed for later tests.
        before = GetGenericToolBranchConversions();
        RegisterGenericToolConversions();
    }
    void TearDown() override { SetGenericToolBranchConversions(before); }

private:
    hbGenericToolBranchConversions before;
};

// The role of a part is its dynamic type. A part of another role, or an empty part pointer, gives
// false rather than a failure.
template <class Role>
bool HasRole(const hbGenericTool::PlacedPart& part) {
    return dynamic_cast<const Role*>(part.first.get()) != nullptr;
}

// Gives null when the solid is of another kind, so callers assert on the result before using it.
// The pointer owns nothing, and part.first must not be empty.
template <class Solid>
const Solid* SolidOf(const hbGenericTool::PlacedPart& part) {
    return dynamic_cast<const Solid*>(part.first->GetSolidDefinition().get());
}

// The placement is a pure lift along z by the height.
bool IsLift(const hbMatrix4x4<double>& placement, double height) {
    // Comparing the whole matrix, not just its z entry, also rejects a rotation or a shift in x or
    // y.
    return placement == MakeTranslation4x4<double>(hbTPoint3d<double>(0, 0, height));
}

// Meshes a tool through the dispatcher, which learns of the tool only by the visit: Accept has to
// come before GetMesh. The flags are bits: 1 cutting parts, 2 non-cutting parts, 4 arbors, 8
// holders. The cast names the visitor base that Accept is to receive.
template <class T>
typename hbToolMeshCreator<T>::MeshPointer DispatcherMesh(const hbTool& tool, int flags, double tolerance) {
    hbToolMeshCreator<T> dispatcher(static_cast<T>(tolerance), T(0), flags, T(0));
    tool.Accept(static_cast<hbToolBranchVisitor&>(dispatcher));
    typename hbToolMeshCreator<T>::MeshPointer mesh;
    dispatcher.GetMesh(mesh, false);
    return mesh;
}

// What a conversion gives: the error it raises, or the generic tool's lists. Revolved rows:
// cutting and non-cutting parts revolved solids sharing one identity placement, the arbor lifted
// by the tool length, the holder by the overall length. Sawing rows: the blade a mesh solid at
// identity, the holder lifted by the blade's height, nothing else.
struct ConversionCase {
    std::string name;
    std::shared_ptr<const hbTool> tool;
    // Searched for within the raised message, so a row may give just the telling part of a longer
    // text.
    std::wstring error; // empty: converts
    // Chooses which group of checks the row goes through after the common ones.
    bool sawing = false;
    // Read for revolved rows only; sawing rows leave it at true without effect, because their
    // checks finish before it is looked at.
    bool nonCutting = true;
};

std::vector<ConversionCase> ConversionCases() {
    using toolmeshtest::RevolvedParts;
    // The inch row needs its holder and arbor in inches as well, since the converted holder must
    // report the tool's unit system.
    const hbHolderDefinition<double> inchHolder = CreateCylindricalHolder(1.5, 2, measures::inch);
    const hbArborDefinition<double> inchArbor = CreateCylindricalArbor(0.75, 1.5, measures::inch);
    // The cutting part comes first in the pair, the non-cutting part second. The cutting profile
    // starts at z = -2, which checks that a shaft reaching below 0 still gets the identity
    // placement and is not lifted to start at 0.
    const hbToolShaft::Shaft shaft{
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, -2}, {5, -2}, {5, 18}}))),
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbNonCuttingPartDefinition<double>(tooltest::RevolvedSolid({{4, 0}, {4, 30}})))};
    const toolmeshtest::Parts parts = RevolvedParts();
    return {
        {"end mill", toolmeshtest::EndMill(10, 20, 50, parts), L""},
        {"end mill in inches",
         std::make_shared<hbEndMill>(0.5, inchHolder, 2.5, 1, inchArbor, measures::inch), L""},
        {"flutes up to the tool length: no non-cutting part", toolmeshtest::EndMill(10, 50, 50, parts), L"", false,
         false},
        {"bull mill on mesh holder and arbor", toolmeshtest::BullMill(10, 2, 20, 50, toolmeshtest::MeshParts()), L""},
        {"generic revolved tool, shaft below 0",
         std::make_shared<hbGenericRevolvedTool>(parts.holder, parts.arbor, shaft, measures::metric), L""},
        {"barrel mill whose barrel circle cannot reach the upper radius",
         std::make_shared<hbBarrelMill>(10, parts.holder, 50, 30, parts.arbor, 20, 1, 2, 3, 4, 5, measures::metric),
         L"cadcam::hbBarrelMillApproximation<double>::Build: the barrel circle"},
        {"chain saw", std::make_shared<hbChainSawTool>(toolmeshtest::ChainSaw({})), L"", true},
        {"chain saw with tangent sides", std::make_shared<hbChainSawTool>(toolmeshtest::ChainSaw({6, 12, 0, 1, 40, 120, 60, 16})),
         L"", true},
        {"chain saw whose straight part is as long as the blade",
         std::make_shared<hbChainSawTool>(toolmeshtest::ChainSaw({2, 10, 1, 0, 20, 100, 100, 14})),
         L"hbSawingToolMeshCreator: with straight sides the straight blade length 100.000000 must be smaller", true},
        {"generic sawing tool", std::make_shared<hbGenericSawingTool>(parts.holder, parts.arbor, 2, measures::metric),
         L"hbSawingToolMeshCreator: Not implemented!", true},
    };
}

TEST_F(GenericToolConversion, RevolvedAndSawingRows) {
    for (const ConversionCase& c : ConversionCases()) {
        SCOPED_TRACE(c.name);
        GenericPointer generic;
        // When Convert throws, the assignment never happens and generic stays null, which the
        // error rows check.
        const auto [code, message] = ErrorOf([&] { generic = hbToolToGenericToolConverter::Convert(*c.tool); });
        if (!c.error.empty()) {
            EXPECT_NE(message.find(c.error), std::wstring::npos) << std::string(message.begin(), message.end());
            EXPECT_TRUE(generic.IsNull());
            continue;
        }
        // A code of -1 means that nothing was raised. These are assertions because all that
        // follows dereferences generic.
        ASSERT_EQ(code, -1) << std::string(message.begin(), message.end());
        ASSERT_FALSE(generic.IsNull());
        EXPECT_EQ(generic->GetUnitSystem(), c.tool->GetUnitSystem());
        // The sizes are asserted before front() is called, which is undefined on an empty list.
        ASSERT_EQ(generic->GetCuttingParts().size(), 1u);
        ASSERT_EQ(generic->GetHolders().size(), 1u);
        const auto& cutting = generic->GetCuttingParts().front();
        const auto& holder = generic->GetHolders().front();
        EXPECT_TRUE(HasRole<hbCuttingPartDefinition<double>>(cutting));
        EXPECT_TRUE(HasRole<hbHolderDefinition<double>>(holder));
        EXPECT_EQ(*cutting.second, hbMatrix4x4<double>());
        // The holder is a copy: its own solid, the tool's kind of solid and height.
        EXPECT_NE(holder.first->GetSolidDefinition().get(), c.tool->GetHolder().GetSolidDefinition().get());
        EXPECT_EQ(holder.first->GetHeight(), c.tool->GetHolder().GetHeight());
        EXPECT_EQ(holder.first->GetUnitSystem(), c.tool->GetUnitSystem());
        if (c.sawing) {
            const auto* blade = SolidOf<hbMeshSolidDefinition<double>>(cutting);
            ASSERT_NE(blade, nullptr);
            // The expected lift is measured on the blade's own mesh, as its extent in z, so the
            // row needs no height worked out from the saw's dimensions.
            const auto& box = blade->GetMesh()->GetBoundingBox();
            EXPECT_TRUE(IsLift(*holder.second, box.max.z - box.min.z));
            // The blade is the dispatcher's cutting-part mesh at 0.01 as a float.
            const auto expected = DispatcherMesh<double>(*c.tool, 1, double(0.01f));
            // The points are compared for equality, so both meshes need the very same tolerance.
            // 0.01f widened to double is about 0.00999999978, not 0.01, and passing plain 0.01
            // could move the vertices.
            EXPECT_EQ(blade->GetMesh()->GetPoints(), expected->GetPoints());
            EXPECT_TRUE(generic->GetArbors().empty());
            EXPECT_TRUE(generic->GetNonCuttingParts().empty());
            continue;
        }
        ASSERT_EQ(generic->GetArbors().size(), 1u);
        const auto& arbor = generic->GetArbors().front();
        EXPECT_TRUE(HasRole<hbArborDefinition<double>>(arbor));
        EXPECT_TRUE(IsLift(*arbor.second, c.tool->GetToolLength()));
        EXPECT_TRUE(IsLift(*holder.second, c.tool->GetOverallLength()));
        EXPECT_EQ(arbor.first->GetHeight(), c.tool->GetArbor().GetHeight());
        ASSERT_NE(SolidOf<hbRevolvedSolidDefinition<double>>(cutting), nullptr);
        EXPECT_EQ(cutting.first->GetUnitSystem(), c.tool->GetUnitSystem());
        // Flutes of 50 on a tool length of 50 leave no shaft between them and the arbor, so that
        // row expects an empty list instead of a part without size.
        ASSERT_EQ(generic->GetNonCuttingParts().size(), c.nonCutting ? 1u : 0u);
        if (c.nonCutting) {
            const auto& nonCutting = generic->GetNonCuttingParts().front();
            EXPECT_TRUE(HasRole<hbNonCuttingPartDefinition<double>>(nonCutting));
            ASSERT_NE(SolidOf<hbRevolvedSolidDefinition<double>>(nonCutting), nullptr);
            // One placement object for both parts of the shaft.
            EXPECT_EQ(nonCutting.second.get(), cutting.second.get());
        }
    }
}

// With the conversions registered every kind of the tool model either converts or raises the
// error of its branch; registering twice changes nothing.
TEST_F(GenericToolConversion, EveryKind) {
    RegisterGenericToolConversions();
    for (const auto& kind : toolmeshtest::EveryToolKind()) {
        SCOPED_TRACE(kind.name);
        const auto [code, message] = ErrorOf([&] { hbToolToGenericToolConverter::Convert(*kind.tool); });
        // The exceptions are picked by name, so a kind renamed in EveryToolKind falls through to
        // the last branch and is expected to convert.
        if (kind.name == "speed-shape tool") {
            EXPECT_EQ(code, 2020);
        } else if (kind.name == "contour turning tool") {
            EXPECT_EQ(message, L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
        } else if (kind.name == "generic sawing tool") {
            EXPECT_EQ(message, L"hbSawingToolMeshCreator: Not implemented!");
        } else {
            EXPECT_EQ(code, -1) << std::string(message.begin(), message.end());
            // Family 0 is expected to have one arbor and family 3 none, the same pattern as the
            // revolved and sawing rows above. The tool is converted again because the first result
            // was dropped inside the lambda.
            if (kind.family == 0 || kind.family == 3) {
                const GenericPointer generic = hbToolToGenericToolConverter::Convert(*kind.tool);
                EXPECT_EQ(generic->GetCuttingParts().size(), 1u);
                EXPECT_EQ(generic->GetHolders().size(), 1u);
                EXPECT_EQ(generic->GetArbors().size(), kind.family == 0 ? 1u : 0u);
            }
        }
    }
}

// A converted tool meshes as the tool does: part by part the same volume within the chords,
// and the same extent along the axis.
TEST_F(GenericToolConversion, ConvertedToolsMeshLikeTheTool) {
    const toolmeshtest::Parts parts = toolmeshtest::RevolvedParts();
    const std::vector<std::pair<std::string, std::shared_ptr<const hbTool>>> tools = {
        {"end mill", toolmeshtest::EndMill(10, 20, 50, parts)},
        {"bull mill", toolmeshtest::BullMill(12, 3, 25, 60, parts)},
        {"ball mill", toolmeshtest::SpherMill(8, 15, 40, parts)},
        {"chain saw", std::make_shared<hbChainSawTool>(toolmeshtest::ChainSaw({}))},
    };
    for (const auto& [name, tool] : tools) {
        const GenericPointer generic = hbToolToGenericToolConverter::Convert(*tool);
        const bool sawing = name == "chain saw";
        // One bit at a time, so that an error in one part cannot be hidden by an opposite one in
        // another.
        for (const int flags : {1, 2, 4, 8}) {
            const std::string part = name + ", flags " + std::to_string(flags);
            // The blade was meshed at 0.01 (float) for the conversion.
            const double tolerance = sawing && flags == 1 ? double(0.01f) : drawingTolerance;
            const auto original = DispatcherMesh<double>(*tool, flags, tolerance);
            // The drawing tolerance serves for the saw blade too: its solid is already a mesh, so
            // the roundness was settled when the tool was converted.
            const auto converted = DispatcherMesh<double>(*generic, flags, drawingTolerance);
            // A converted saw has no arbor and no non-cutting part, so flags 2 and 4 end here; an
            // empty mesh has no shell or box to compare.
            if (original->GetTriangleCount() == 0) {
                EXPECT_EQ(converted->GetTriangleCount(), 0u) << part;
                continue;
            }
            const auto a = meshtest::ExpectClosedOutwardMesh(*original, part + ", the tool");
            const auto b = meshtest::ExpectClosedOutwardMesh(*converted, part + ", converted");
            double area = 0;
            // Moving a surface by the chord tolerance changes the volume by about tolerance times
            // area, and the factor 2 allows for both meshes. For a cylinder of radius 5 and height
            // 20 the area is about 785, which with a tolerance of 0.0047589 allows about 7.5 on a
            // volume of about 1571.
            for (const auto& shell : a.shells)
                area += shell.area;
            EXPECT_NEAR(b.Volume(), a.Volume(), 2 * drawingTolerance * area) << part;
            // A wrong lift leaves the volume unchanged, so only the extent along z reveals a part
            // placed at the wrong height.
            EXPECT_NEAR(converted->GetBoundingBox().min.z, original->GetBoundingBox().min.z, 1e-9) << part;
            EXPECT_NEAR(converted->GetBoundingBox().max.z, original->GetBoundingBox().max.z, 1e-9) << part;
        }
    }
}

} // namespace
