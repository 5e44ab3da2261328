// Revolved and sawing tools converted to generic tools through the conversions this library
// registers with the converter of the tool model, then meshed as the original tools are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/conversion/hbToolToGenericToolConverter.h"
#include "toolmesh/hbGenericToolConversion.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using GenericPointer = misc::hbAutoPointer<hbGenericTool>;
using toolmeshtest::drawingTolerance;

class GenericToolConversion : public ::testing::Test {
protected:
    void SetUp() override {
        before = GetGenericToolBranchConversions();
        RegisterGenericToolConversions();
    }
    void TearDown() override { SetGenericToolBranchConversions(before); }

private:
    hbGenericToolBranchConversions before;
};

template <class T>
typename hbToolMeshCreator<T>::MeshPointer DispatcherMesh(const hbTool& tool, int flags, double tolerance) {
    hbToolMeshCreator<T> dispatcher(static_cast<T>(tolerance), T(0), flags, T(0));
    tool.Accept(static_cast<hbToolBranchVisitor&>(dispatcher));
    typename hbToolMeshCreator<T>::MeshPointer mesh;
    dispatcher.GetMesh(mesh, false);
    return mesh;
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
        for (const int flags : {1, 2, 4, 8}) {
            const std::string part = name + ", flags " + std::to_string(flags);
            // The blade was meshed at 0.01 (float) for the conversion.
            const double tolerance = sawing && flags == 1 ? double(0.01f) : drawingTolerance;
            const auto original = DispatcherMesh<double>(*tool, flags, tolerance);
            const auto converted = DispatcherMesh<double>(*generic, flags, drawingTolerance);
            if (original->GetTriangleCount() == 0) {
                EXPECT_EQ(converted->GetTriangleCount(), 0u) << part;
                continue;
            }
            const auto a = meshtest::ExpectClosedOutwardMesh(*original, part + ", the tool");
            const auto b = meshtest::ExpectClosedOutwardMesh(*converted, part + ", converted");
            double area = 0;
            for (const auto& shell : a.shells)
                area += shell.area;
            EXPECT_NEAR(b.Volume(), a.Volume(), 2 * drawingTolerance * area) << part;
            EXPECT_NEAR(converted->GetBoundingBox().min.z, original->GetBoundingBox().min.z, 1e-9) << part;
            EXPECT_NEAR(converted->GetBoundingBox().max.z, original->GetBoundingBox().max.z, 1e-9) << part;
        }
    }
}

} // namespace
