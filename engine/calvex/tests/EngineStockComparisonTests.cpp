// CompareWithStock through the library: a slotted box against its own stock file and against
// stocks cut a little deeper, at other tolerances and another precision; refused input.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "platform/tests/TestFolder.h"

namespace calvex_test {
namespace {

using testsupport::TestFolder;

class CalvexStockComparisonTest : public CalvexEngineTest {
protected:
    TestFolder folder;
    const std::string stored = folder / "slot.wp";

    // A 20 mm box at precision 0.5 with a slot of a 2 mm radius flat tool along y at depth.
    void Slot(hbMotraxCalvex& e, float depth, float precision = 0.5f) {
        e.SetPrecision(precision);
        e.SetBoxStock({0, 0, 0}, {20, 20, 20}, {}, {});
        e.SetMoveTool({{FlatTool(2, 10), 0}});
        e.SimulateLinearMove(At(8, -5, 20 - depth), At(8, 25, 20 - depth));
    }
    bool Compare(const hbkTestSettings& settings, bool report = false) {
        bool equal = false;
        engine.CompareWithStock(equal, misc::hbString(stored), settings, report);
        return equal;
    }
};

TEST_F(CalvexStockComparisonTest, AStockEqualsItsOwnFileAndDiffersFromOtherCuts) {
    const auto writer = library.Create();
    Slot(*writer, 3);
    writer->SaveSimulationExtra(misc::hbString(stored));
    hbkTestSettings loose;
    loose.relativeNailTolerance = 0.01f;  // 0.35 mm of the 34.6 mm diagonal
    loose.normalAngleTolerance = 0.01f;
    struct Case {
        const char* what;
        float depth, precision;
        hbkTestSettings settings;
        bool equal;
    };
    const Case cases[] = {
        {"the same cut", 3, 0.5f, hbkTestSettings(), true},
        {"0.05 mm deeper", 3.05f, 0.5f, hbkTestSettings(), false},
        {"0.05 mm deeper, loose", 3.05f, 0.5f, loose, true},
        {"0.5 mm deeper, loose", 3.5f, 0.5f, loose, false},
        {"another precision", 3, 0.25f, loose, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slot(engine, c.depth, c.precision);
        EXPECT_EQ(Compare(c.settings), c.equal);
        // the moves of the slot are removed by the comparison: a second one agrees
        EXPECT_EQ(Compare(c.settings), c.equal);
    }
}

TEST_F(CalvexStockComparisonTest, TheReportNamesTheFirstDifferingRays) {
    const auto writer = library.Create();
    Slot(*writer, 3);
    writer->SaveSimulationExtra(misc::hbString(stored));
    Slot(engine, 3);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Compare(hbkTestSettings(), true));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("slot.wp\": equal"), std::string::npos) << log;
    engine.SimulateLinearMove(At(15, 10, 18), At(15, 10, 18.5f));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Compare(hbkTestSettings(), true));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("slot.wp\": differs ("), std::string::npos) << log;
    // the plunge at x = 15, y = 10 splits the x rays at z = 18.25 (the first ones in grid order)
    // and leaves the z rays under it 2 mm shorter (not among the first ten)
    EXPECT_NE(log.find("grid x ray (16, 36): 3 segments"), std::string::npos) << log;
    EXPECT_EQ(log.find("grid z ray"), std::string::npos) << log;
    // without report nothing is written
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Compare(hbkTestSettings()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CalvexStockComparisonTest, RefusedInput) {
    const auto writer = library.Create();
    Slot(*writer, 3);
    writer->SaveSimulationExtra(misc::hbString(stored));
    writer->SaveSimulation(misc::hbString(folder / "whole.bin"));
    bool equal = true;
    const auto compare = [&](const std::string& path, const hbkTestSettings& settings) {
        return ErrorOf([&] { engine.CompareWithStock(equal, misc::hbString(path), settings, true); }).code;
    };
    EXPECT_EQ(compare(stored, hbkTestSettings()), 20002);  // no workpiece yet
    Slot(engine, 3);
    hbkTestSettings negative;
    negative.relativeNailTolerance = -1;
    hbkTestSettings notANumber;
    notANumber.normalAngleTolerance = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(compare(stored, negative), 20002);
    EXPECT_EQ(compare(stored, notANumber), 20002);
    EXPECT_EQ(compare(folder / "missing.wp", hbkTestSettings()), 20006);
    EXPECT_EQ(compare(folder / "whole.bin", hbkTestSettings()), 20005);  // a simulation, not a stock
    EXPECT_TRUE(equal);  // left as it was
}

} // namespace
} // namespace calvex_test
