// Box and cylinder stocks on the tri-dexel core: whether there is a workpiece, its box and its
// volumes, the precision they are built at, and what a reset leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

void ExpectBox(hbMotraxCalvex& engine, hbkPoint3f min, hbkPoint3f max, float tolerance = 0) {
    hbkPoint3f lower, upper;
    engine.GetStockBoundingBox(lower, upper);
    EXPECT_NEAR(lower.x, min.x, tolerance);
    EXPECT_NEAR(lower.y, min.y, tolerance);
    EXPECT_NEAR(lower.z, min.z, tolerance);
    EXPECT_NEAR(upper.x, max.x, tolerance);
    EXPECT_NEAR(upper.y, max.y, tolerance);
    EXPECT_NEAR(upper.z, max.z, tolerance);
    float scene[2][3];
    engine.GetTargetBoundingBox(scene[0], scene[1]);
    EXPECT_EQ(scene[0][0], lower.x);
    EXPECT_EQ(scene[1][2], upper.z);
}

TEST_F(CalvexEngineTest, ABoxStockIsTheWorkpieceWithItsBoxAndVolume) {
    engine.SetPrecision(0.5f);
    engine.SetBoxStock({-10, 0, 5}, {90, 50, 25}, {}, {});
    EXPECT_TRUE(engine.HasWorkpiece());
    EXPECT_FALSE(engine.CanSimulate());
    ExpectBox(engine, {-10, 0, 5}, {90, 50, 25});
    // Faces on cell boundaries: every grid holds the box exactly.
    EXPECT_FLOAT_EQ(engine.GetInitialVolume(), 100.0f * 50 * 20);
    EXPECT_FLOAT_EQ(engine.GetCurrentVolume(), 100.0f * 50 * 20);
}

TEST_F(CalvexEngineTest, ACylinderStockHasItsExactBoxAndItsVolumeWithinTheSampling) {
    struct Case {
        const char* name;
        hbkPoint3f base, axis, min, max;
    };
    // Height 40, radius 10.
    const std::vector<Case> cases = {
        {"along +z", {0, 0, 0}, {0, 0, 1}, {-10, -10, 0}, {10, 10, 40}},
        {"along -z", {5, 5, 0}, {0, 0, -3}, {-5, -5, -40}, {15, 15, 0}},
        {"along +x", {0, 0, 0}, {2, 0, 0}, {0, -10, -10}, {40, 10, 10}},
        {"tilted in xz", {0, 0, 0}, {1, 0, 1}, {-7.0710678f, -10, -7.0710678f}, {35.355339f, 10, 35.355339f}},
    };
    engine.SetPrecision(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetCylinderStock(40, 10, c.base, c.axis, {}, {});
        EXPECT_TRUE(engine.HasWorkpiece());
        ExpectBox(engine, c.min, c.max, 1e-4f);
        const double exact = std::numbers::pi * 10 * 10 * 40;
        EXPECT_NEAR(engine.GetInitialVolume(), exact, exact * 2e-3);
        EXPECT_EQ(engine.GetCurrentVolume(), engine.GetInitialVolume());
    }
}

TEST_F(CalvexEngineTest, BadStocksAreRefusedAndTheWorkpieceStays) {
    engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    const float nan = std::nanf("");
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"an empty box", [&] { engine.SetBoxStock({0, 0, 0}, {10, 0, 10}, {}, {}); }},
        {"a box with its corners swapped", [&] { engine.SetBoxStock({10, 10, 10}, {0, 0, 0}, {}, {}); }},
        {"a box with a NaN", [&] { engine.SetBoxStock({0, 0, 0}, {10, nan, 10}, {}, {}); }},
        {"a cylinder without height", [&] { engine.SetCylinderStock(0, 10, {}, {0, 0, 1}, {}, {}); }},
        {"a cylinder without radius", [&] { engine.SetCylinderStock(40, -1, {}, {0, 0, 1}, {}, {}); }},
        {"a cylinder without axis", [&] { engine.SetCylinderStock(40, 10, {}, {0, 0, 0}, {}, {}); }},
        {"a cylinder with a NaN base", [&] { engine.SetCylinderStock(40, 10, {nan, 0, 0}, {0, 0, 1}, {}, {}); }},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf(action).code, 20002);
        EXPECT_TRUE(engine.HasWorkpiece());
        ExpectBox(engine, {0, 0, 0}, {10, 10, 10});
    }
}

// The triangles Draw pushes for a 10 mm cube follow the pitch: two for each block's share of a
// face, one block of 16 cells at 1 mm (12 triangles), 7 x 7 x 7 blocks at 0.1 mm (6 x 49 x 2).
std::size_t TrianglesDrawn(hbMotraxCalvex& engine) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    return static_cast<std::size_t>(engine.GetDrawnTriangles());
}

TEST_F(CalvexEngineTest, ThePrecisionIsThePitchOfTheNextStock) {
    engine.SetPrecision(1);
    engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    EXPECT_EQ(TrianglesDrawn(engine), 12u);
    engine.SetPrecision(0.1f);
    EXPECT_EQ(engine.GetPrecision(), 0.1f);
    EXPECT_EQ(TrianglesDrawn(engine), 12u);  // the stock keeps its pitch
    engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    EXPECT_EQ(TrianglesDrawn(engine), 6u * 49 * 2);
}

TEST_F(CalvexEngineTest, ResetLeavesNoWorkpiece) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"reset", [&] { engine.ResetSimulation(); }},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
        ASSERT_TRUE(engine.HasWorkpiece());
        action();
        EXPECT_FALSE(engine.HasWorkpiece());
        ExpectBox(engine, {3e38f, 3e38f, 3e38f}, {-3e38f, -3e38f, -3e38f});
        EXPECT_EQ(engine.GetInitialVolume(), 0.0f);
        EXPECT_EQ(engine.GetCurrentVolume(), 0.0f);
    }
}

} // namespace
} // namespace calvex_test
