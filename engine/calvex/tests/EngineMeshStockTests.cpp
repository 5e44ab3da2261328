// Mesh stocks, meshes united with and taken from the stock, and the memory load, through the
// library.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "MeshTools.h"
#include "mesh/hbTMesh.h"

namespace calvex_test {
namespace {

class CalvexMeshStockTest : public CalvexEngineTest {
protected:
    void SetUp() override { engine.SetPrecision(0.25f); }
};

TEST_F(CalvexMeshStockTest, AMeshStockHasTheMeshsVolumeAndBox) {
    struct Case {
        const char* name;
        hbkMeshPointer mesh;
        hbkPoint3f min, max;
    };
    const std::vector<Case> cases = {
        {"millimetres", BoxMesh({0, 0, 0}, {10, 20, 5}), {0, 0, 0}, {10, 20, 5}},
        // 10 x 5 x 2.5 mm given in inches (25.4 mm each).
        {"inches", BoxMesh({0, 0, 0}, {10 / 25.4f, 5 / 25.4f, 2.5f / 25.4f}, measures::inch), {0, 0, 0}, {10, 5, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetMeshStock(c.mesh, 3.0e38f, {}, {});
        EXPECT_TRUE(engine.HasWorkpiece());
        const double exact = double(c.max.x) * c.max.y * c.max.z;
        EXPECT_NEAR(engine.GetInitialVolume(), exact, exact * 2e-3);
        EXPECT_EQ(engine.GetCurrentVolume(), engine.GetInitialVolume());
        hbkPoint3f min, max;
        engine.GetStockBoundingBox(min, max);
        EXPECT_NEAR(max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(max.y, c.max.y, 1e-4f);
        EXPECT_NEAR(max.z, c.max.z, 1e-4f);
        EXPECT_EQ(min.x, c.min.x);
    }
}

TEST_F(CalvexMeshStockTest, SubtractAndCombineActAfterTheMovesHandedOverBefore) {
    // A 100 x 50 x 20 box stock; a slot of a flat tool of radius 3 along y = 25, 5 deep; then
    // a 10 x 10 x 10 pocket taken away beside the slot, then the slot's volume filled back.
    engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    engine.SimulateLinearMove(At(-10, 25, 15), At(110, 25, 15));
    engine.SubtractMesh(BoxMesh({10, 2, 10}, {20, 12, 20}));
    const double slot = 6.0 * 5 * 100, pocket = 1000;
    EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), slot + pocket, (slot + pocket) * 1e-4);
    engine.CombineWithMesh(BoxMesh({0, 22, 15}, {100, 28, 20}));
    EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), pocket, pocket * 1e-3);
}

TEST_F(CalvexMeshStockTest, BadMeshesAreRefusedAndTheStockStays) {
    engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    const float volume = engine.GetCurrentVolume();
    struct Case {
        const char* name;
        std::function<void()> action;
        int32_t code;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"a null mesh stock", [&] { engine.SetMeshStock(hbkMeshPointer(), 3.0e38f, {}, {}); }, 20003, L"the mesh"},
        {"an empty mesh stock", [&] { engine.SetMeshStock(hbkMeshPointer(new Mesh(measures::metric)), 3.0e38f, {}, {}); },
         20002, L"no triangles"},
        {"an open mesh stock", [&] { engine.SetMeshStock(BoxMesh({0, 0, 0}, {5, 5, 5}, measures::metric, true), 0, {}, {}); },
         0, L"edge"},
        {"a mesh combined outside the stock", [&] { engine.CombineWithMesh(BoxMesh({90, 40, 10}, {110, 45, 30})); },
         20002, L"reaches outside the stock's box"},
        {"a mode other than 0", [&] { engine.SubtractMesh(BoxMesh({0, 0, 0}, {5, 5, 5}), 1); }, 20002, L"mode 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error error = ErrorOf(c.action);
        if (c.code != 0)
            EXPECT_EQ(error.code, c.code);
        else
            EXPECT_NE(error.code, -1);
        EXPECT_NE(error.message.find(c.says), std::wstring::npos)
            << std::string(error.message.begin(), error.message.end());
        EXPECT_EQ(engine.GetCurrentVolume(), volume);
    }
    engine.ResetSimulation();
    const Error noStock = ErrorOf([&] { engine.CombineWithMesh(BoxMesh({0, 0, 0}, {5, 5, 5})); });
    EXPECT_EQ(noStock.code, 20002);
}

TEST_F(CalvexMeshStockTest, AStockOverTheMemoryLoadIsRefusedBeforeItIsBuilt) {
    engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    // A millionth of a percent of the free memory holds no stock of a million rays.
    engine.SetMemoryLoad(1e-6f);
    EXPECT_EQ(engine.GetMemoryLoad(), 1e-6f);
    const Error error = ErrorOf([&] { engine.SetBoxStock({0, 0, 0}, {100, 100, 100}, {}, {}); });
    EXPECT_EQ(error.code, 9999);
    EXPECT_NE(error.message.find(L"Memory requirements exceeded available memory."), std::wstring::npos);
    // The previous stock stays.
    EXPECT_NEAR(engine.GetInitialVolume(), 1000.0f, 1e-2f);
    // Back to no bound of its own: the stock is built.
    engine.SetMemoryLoad(0);
    engine.SetBoxStock({0, 0, 0}, {100, 100, 100}, {}, {});
    EXPECT_NEAR(engine.GetInitialVolume(), 1e6f, 10.0f);
    for (const float bad : {-1.0f, 100.5f, std::nanf("")})
        EXPECT_EQ(ErrorOf([&] { engine.SetMemoryLoad(bad); }).code, 20002) << bad;
}

} // namespace
} // namespace calvex_test
