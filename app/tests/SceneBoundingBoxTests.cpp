// The scene box after an open: the stock box grown by the collision meshes, the move ends and
// the tool's reach along its orientation.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/support/hbOpeningFixture.h"

namespace {

using apptest::OpeningTest;
using Point = cadcam::hbTPoint3d<float>;

// A job text and the exact corners of the scene box that opening it must give.
struct SceneCase {
    const char* name;
    const char* job;
    Point lower;
    Point upper;
};

} // namespace

TEST_F(OpeningTest, TheSceneBoxGrowsByTheMovesAndTheToolReach) {
    // The reach, 2 L, is that of the job's tool as the interpreter builds it.
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("probe.nc", "STOCK 0 0 0 1 1 1 ;\nTOOL 4 0 10 ;\n"))));
    ASSERT_EQ(Document().GetInterpreter().tools.size(), 1u);
    // The reach comes from a probe job with the same TOOL line as the rows below, so the expected
    // boxes follow the interpreter's tool length.
    const float reach = static_cast<float>(2.0 * Document().GetInterpreter().tools[0]->GetOverallLength());
    // With a reach of 0 the tool rows could not show whether the tool counts.
    ASSERT_GT(reach, 0.0f);
    // In the last row the orientation (-3, 0, 4) has length 5 and becomes (-0.6, 0, 0.8), applied
    // from the move end (5, 5, 5). Its corners hold only while the reach takes the tool out of the
    // stock: 5 - 0.6 * reach falls below 0 for a reach above about 8.33.
    const SceneCase cases[] = {
        {"no moves: the stock box", "STOCK -1 -2 -3 4 5 6 ;\n", {-1, -2, -3}, {4, 5, 6}},
        {"a move without tool: its end only", "STOCK 0 0 0 10 10 10 ;\nRAPID X 20 Y -5 Z 3 ;\n", {0, -5, 0},
         {20, 10, 10}},
        {"a zero orientation without tool is no error", "STOCK 0 0 0 10 10 10 ;\nRAPID X 5 TX 0 TY 0 TZ 0 ;\n",
         {0, 0, 0}, {10, 10, 10}},
        {"a tool move: end + 2L along the orientation", "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 Y 5 Z 5 ;\n",
         {0, 0, 0}, {10, 10, 5 + reach}},
        {"the orientation is normalised", "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 Y 5 Z 5 TX -3 TY 0 TZ 4 ;\n",
         {5 - 0.6f * reach, 0, 0}, {10, 10, 5 + 0.8f * reach}},
    };
    for (const SceneCase& c : cases) {
        // All rows use the same document, so each open must compute the box afresh; a box left
        // from an earlier row would be too large.
        ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("scene.nc", c.job)))) << c.name;
        EXPECT_EQ(Document().sceneBoundingBoxMin, c.lower) << c.name;
        EXPECT_EQ(Document().sceneBoundingBoxMax, c.upper) << c.name;
    }
}

TEST_F(OpeningTest, TheSceneBoxTakesTheCollisionMeshes) {
    std::filesystem::create_directories(folder + L"meshes");
    // The job names the mesh by a relative path, so the file is copied into the folder where the
    // job is written.
    std::filesystem::copy_file(apptest::SamplesFolder() + L"meshes/clamp.stl", folder + L"meshes/clamp.stl");
    ASSERT_TRUE(Document().OnOpenDocument(
        misc::hbString(Write("scene.nc", "STOCK 0 0 0 1 1 1 ;\nCOLLISIONFILE meshes/clamp.stl ;\n"))));
    ASSERT_EQ(Document().GetInterpreter().collisionMeshes.size(), 1u);
    const auto& box = Document().GetInterpreter().collisionMeshes[0]->GetBoundingBox();
    // The expected box is the union of the stock, from 0 to 1 on each axis, and the mesh's own
    // box.
    EXPECT_EQ(Document().sceneBoundingBoxMin, Point(std::min(0.0f, box.min.x), std::min(0.0f, box.min.y),
                                                   std::min(0.0f, box.min.z)));
    EXPECT_EQ(Document().sceneBoundingBoxMax, Point(std::max(1.0f, box.max.x), std::max(1.0f, box.max.y),
                                                   std::max(1.0f, box.max.z)));
}

TEST_F(OpeningTest, AZeroOrientationWithAToolFailsTheOpenAfterTheLoadButKeepsTheLabels) {
    const std::wstring path =
        Write("zero.nc", "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 1 ;\nCUT X 2 TX 0 TY 0 TZ 0 ;\n");
    // The error is caught by hand because its code, message and history are all checked.
    try {
        Document().OnOpenDocument(misc::hbString(path));
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetCode(), 0);
        EXPECT_EQ(error.GetMessage().GetText(), L"CCalvexApplicationSampleDoc::CalcSceneBoundingBox: Tool orientation "
                                                L"cannot be (0,0,0)! Please check nc file.");
        // The message itself is general; the history entry tells which move caused it, here the
        // second CUT.
        ASSERT_EQ(error.GetHistory().size(), 1u);
        EXPECT_EQ(error.GetHistory()[0].message.GetText(), L"move 2 of the move list");
    }
    // The job is loaded and has its label handler; only the box is missing.
    EXPECT_EQ(Document().ncFilePath.GetText(), path);
    // The label handler is the last thing logged, so it is created before the box calculation that
    // throws.
    EXPECT_EQ(Log().back(), "doc:CreateLabelHandler");
}
