// The process definitions of samples/, read end to end: stock, tools, move count and what
// each sample is about. The samples are read from the source tree, so the meshes they name
// are found relative to their own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeinfo>

#include "foundation/hbTextConversion.h"
#include "nc/tests/HandlerTestSupport.h"
#include "tools/base/hbRevolvedTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/revolved/hbSpherMill.h"

using namespace CalvexUtil;

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Runs real job files through a HandlingInterpreter and compares the members it fills with a table
// of expected values. Each table row pairs one file with its stock kind, stock box, tool and move
// counts, and a function for the details of that job. The table test parses each row with a new
// interpreter and asserts both counts before it calls the row's function, so the fixed indices
// used there are in range. A second test parses one job after changing the process's working
// folder, which it has to restore.
std::wstring SamplePath(const char* name) {
    return misc::NarrowToWide((std::string(HB_SOURCE_DIR) + "/samples/" + name).c_str(), -1);
}

// Compares each coordinate on its own, so a failure shows which one is off and the other two are
// still tested. The tolerance is an absolute distance, not a share of the value.
void ExpectNear(const Point& actual, const Point& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Returns -1 for a tool that is not a revolved one, so a wrong tool type shows up as a failed
// comparison with the expected diameter. The pointer is dereferenced before the cast, so the tool
// must not be null.
double Diameter(const hbNCToolPointer& tool) {
    const auto* revolved = dynamic_cast<const cadcam::hbRevolvedTool*>(&*tool);
    return revolved ? revolved->GetDiameter() : -1;
}

// The rows below fill these fields by position, so a change of order here has to be made in every
// row too. The counts also guard the check function: an index it uses must be below them.
struct Sample {
    const char* file;
    hbNCStockKind stock;
    Point boxMin;
    Point boxMax;
    std::size_t tools;
    std::size_t moves;
    // What is particular to the sample.
    std::function<void(const nctest::HandlingInterpreter&)> check;
};

const Sample samples[] = {
    {"milling-3axis.nc", hbNCStockKind::Cube, {0, 0, 0}, {100, 60, 30}, 3, 24,
     [](const nctest::HandlingInterpreter& job) {
         EXPECT_NE(dynamic_cast<const cadcam::hbBullMill*>(&*job.tools[0]), nullptr);
         EXPECT_NE(dynamic_cast<const cadcam::hbBullMill*>(&*job.tools[1]), nullptr);
         EXPECT_NE(dynamic_cast<const cadcam::hbSpherMill*>(&*job.tools[2]), nullptr);
         EXPECT_EQ(Diameter(job.tools[0]), 16.0);
         EXPECT_EQ(Diameter(job.tools[2]), 6.0);
         // Tool indices count from 0, so the last of the three tools has index 2.
         EXPECT_EQ(job.moves.front().toolIndex, 0);
         EXPECT_EQ(job.moves.back().toolIndex, 2);
         EXPECT_EQ(job.spindleModes.Find(0), hbNCTurningSpindleMode::Milling);
         // The helix of tool 2 ends 10 mm below its start, where it began around the centre.
         const hbNCMoveRecord& helix = job.moves[21];
         EXPECT_EQ(helix.type, hbNCMoveRecordType::CounterClockwiseArcSweep);
         ExpectNear(helix.position, {72, 30, 19});
     }},
    {"milling-5axis.nc", hbNCStockKind::Cylinder, {-30, -30, 0}, {30, 30, 40}, 2, 16,
     [](const nctest::HandlingInterpreter& job) {
         // A job-wide setting, held on the interpreter and not on the single moves.
         EXPECT_EQ(job.collisionMeshSafety, 1.0f);
         // Four quarter turns bring the tool back to its start on the edge.
         ExpectNear(job.moves[3].position, {0, 29, 38});
         // Both positions lie 29 from the Z axis and at height 38, which is 1 inside the box's
         // half width of 30 and 2 below its top at 40.
         ExpectNear(job.moves[9].position, {29, 0, 38});
         // Compared exactly and at its given length: {0, -1, 1} is about 1.414 long, so the
         // orientation is not scaled to a unit vector.
         EXPECT_EQ(job.moves[9].orientation, (Point{0, -1, 1})) << "arcs keep the orientation";
         EXPECT_EQ(job.moves[14].rollAngle, 30.0f);
         EXPECT_EQ(job.moves[15].rollAngle, 30.0f);
         EXPECT_EQ(job.moves[15].toolIndex, 1);
         EXPECT_NE(dynamic_cast<const cadcam::hbGenericRevolvedTool*>(&*job.tools[1]), nullptr);
     }},
    {"turning.nc", hbNCStockKind::Profile, {-25, -25, 0}, {25, 25, 80}, 2, 13,
     [](const nctest::HandlingInterpreter& job) {
         EXPECT_EQ(job.turningRotaryAxis, hbNCTurningRotaryAxis::Z);
         EXPECT_EQ(job.profileStockAxis, hbNCTurningRotaryAxis::Z);
         // The box of this row comes from revolving these members about Z: a largest radius of 25
         // gives -25 to 25 in X and Y, and the length gives 0 to 80.
         EXPECT_EQ(job.profileStockContour.GetMemberCount(), 4u);
         EXPECT_EQ(job.spindleModes.Find(0), hbNCTurningSpindleMode::Turning);
         EXPECT_NE(dynamic_cast<const cadcam::hbGenericExtrudedTool*>(&*job.tools[0]), nullptr);
         EXPECT_NE(dynamic_cast<const cadcam::hbGenericExtrudedTool*>(&*job.tools[1]), nullptr);
         EXPECT_EQ(job.moves[1].type, hbNCMoveRecordType::Linear);
         EXPECT_TRUE(job.moves[1].cutting);
     }},
    {"wire.nc", hbNCStockKind::Cube, {0, 0, 0}, {60, 40, 20}, 1, 8,
     [](const nctest::HandlingInterpreter& job) {
         const auto* wire = dynamic_cast<const cadcam::hbWireTool*>(&*job.tools[0]);
         // A failed ASSERT here returns from this function only. The test goes on with the next
         // sample.
         ASSERT_NE(wire, nullptr);
         EXPECT_TRUE(wire->IsWire());
         EXPECT_EQ(job.wirePlanesNormal, (Point{0, 0, 1}));
         EXPECT_EQ(job.wirePlanesPosition2, 20.0f);
         EXPECT_TRUE(job.moves[0].positioningOnly);
         for (const hbNCMoveRecord& move : job.moves)
             EXPECT_EQ(move.type, hbNCMoveRecordType::Wire);
         // The vector is not of unit length. Its z of 20 matches the second wire plane's position,
         // while x and y hold the sideways offset.
         EXPECT_EQ(job.moves[2].orientation, (Point{0, 1, 20})) << "U and V place the upper guide from the lower";
     }},
    {"pocket-linear.nc", hbNCStockKind::Cube, {0, 0, 0}, {100, 60, 30}, 1, 39,
     [](const nctest::HandlingInterpreter& job) {
         EXPECT_EQ(Diameter(job.tools[0]), 10.0);
         // Straight moves only; the pocket's floor is 9 mm below the top, inside the stock.
         for (const hbNCMoveRecord& move : job.moves) {
             EXPECT_EQ(move.type, hbNCMoveRecordType::Linear);
             // The stock's top is at 30, so a floor 9 below it is at 21, and no move may go
             // deeper.
             EXPECT_GE(move.position.z, 21.0f);
         }
         // The centre of the 100 by 60 block, at the depth of the floor.
         ExpectNear(job.moves[26].position, {50, 30, 21});
         EXPECT_FALSE(job.moves.front().cutting);
         EXPECT_TRUE(job.moves[2].cutting);
     }},
    {"target-and-collision.nc", hbNCStockKind::Cube, {0, 0, 0}, {80, 50, 30}, 1, 12,
     [](const nctest::HandlingInterpreter& job) {
         // Asserted, because the lines below read element 0.
         ASSERT_EQ(job.targets.size(), 1u);
         EXPECT_EQ(job.targets[0].gougeThreshold, -0.05f);
         EXPECT_EQ(job.targets[0].excessThreshold, 0.05f);
         ASSERT_TRUE(job.targets[0].mesh);
         // A plain box has 12 triangles, two for each of its six faces, so 20 shows that a
         // different shape was read.
         EXPECT_EQ(job.targets[0].mesh->GetTriangleCount(), 20u);
         EXPECT_EQ(job.targets[0].mesh->GetBoundingBox().max, (Point{80, 50, 25}));
         ASSERT_EQ(job.collisionMeshes.size(), 1u);
         EXPECT_EQ(job.collisionMeshes[0]->GetTriangleCount(), 12u);
         // The mesh begins at x -20, outside the stock, whose box starts at x 0.
         EXPECT_EQ(job.collisionMeshes[0]->GetBoundingBox().min, (Point{-20, 10, 0}));
     }},
};

TEST(SampleJobs, EachSampleInterpretsToItsStockToolsAndMoves) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.file);
        nctest::HandlingInterpreter job;
        try {
            // The two numbers are the default gouge and excess thresholds for targets that give
            // none of their own.
            ASSERT_TRUE(job.ParseFile(SamplePath(sample.file), -0.1f, 0.1f, false));
        } catch (const misc::hbException& e) {
            // FAIL leaves the whole test, so samples after the one that raised the error are not
            // read.
            FAIL() << misc::WideToNarrow(e.GetFullMessage().GetText());
        }
        EXPECT_EQ(job.stockKind, sample.stock);
        ExpectNear(job.stockBoxMin, sample.boxMin);
        ExpectNear(job.stockBoxMax, sample.boxMax);
        // These have to stay ASSERTs placed before the check call, which indexes tools and moves
        // without testing their sizes.
        ASSERT_EQ(job.tools.size(), sample.tools);
        ASSERT_EQ(job.moves.size(), sample.moves);
        for (const hbNCMoveRecord& move : job.moves)
            EXPECT_GE(move.toolIndex, 0) << "every move has a tool";
        sample.check(job);
    }
}

TEST(SampleJobs, MeshesAreFoundRelativeToTheSampleFromAnotherWorkingFolder) {
    // The sample names its meshes relative to its own folder, whatever the working folder is.
    nctest::HandlingInterpreter job;
    const std::string elsewhere = nctest::MakeTempFolder();
    // The working folder belongs to the whole process. It is put back on the normal path and on
    // the error path, or later tests would run in the temporary folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere);
    try {
        job.ParseFile(SamplePath("target-and-collision.nc"), -0.1f, 0.1f, false);
    } catch (...) {
        std::filesystem::current_path(before);
        // Rethrown so that the test framework still reports the error once the folder is restored.
        throw;
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(job.targets.size(), 1u);
    EXPECT_EQ(job.collisionMeshes.size(), 1u);
}

} // namespace
