// Frames of the view over the engine library (libhbCalvex.so, loaded as the program loads it)
// with a box stock: the stock covers the middle of the window in every renderer the
// application draws with, the background shows at the corners, and a slot cut shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/calvex/tests/CalvexLibrary.h"
#include "engine/calvex/tests/EngineTools.h"
#include "render/hbkStockHandler.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Pixel = CalvexTest::hbColourImage::Pixel;
constexpr Pixel kWhite{255, 255, 255, 255};

class RealEngineFrame : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        realEngine = library.Create();
        realEngine->SetPrecision(0.5f);
        realEngine->SetBoxStock({-20, -20, -10}, {20, 20, 10}, {}, {});
        UseEngine(realEngine.get());
        OpenView();
        MakeStockHandler();
        // Looking down at the box from above and aside, the box filling the middle.
        Document().viewer.eyePosition = {30, -50, 60};
        Document().sceneBoxMin = {-20, -20, -10};
        Document().sceneBoxMax = {20, 20, 10};
    }
    void TearDown() override {
        A().MakeCurrent();
        {
            CalvexUtil::hbGLContextWrapper lock;
            Document().stockHandler.Reset();
        }
        UseEngine(nullptr);
        realEngine.reset();
        ViewTest::TearDown();
    }

    calvex_test::CalvexLibrary library;
    std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> realEngine{nullptr, nullptr};
};

TEST_F(RealEngineFrame, TheBoxStockCoversTheMiddleInEveryApplicationRenderer) {
    struct Case {
        int32_t kind;
        bool lists;
        const char* name;
    };
    for (const Case& c : {Case{1, false, "view_stock_kind1_buffers"}, Case{1, true, "view_stock_kind1_lists"},
                          Case{2, false, "view_stock_kind2_buffers"}, Case{2, true, "view_stock_kind2_lists"}}) {
        view->rendererKind = c.kind;
        view->useDisplayLists = c.lists;
        const CalvexTest::hbColourImage image = Paint();
        CalvexTest::SaveFramePng(image, c.name);
        EXPECT_EQ(image.At(2, 2), kWhite) << c.name;
        EXPECT_EQ(image.At(kWidth - 3, kHeight - 3), kWhite) << c.name;
        const Pixel middle = image.At(kWidth / 2, kHeight / 2);
        EXPECT_NE(middle, kWhite) << c.name;
        EXPECT_EQ(Document().stockHandler->GetGroupOrder().empty(), false) << c.name;
    }
}

TEST_F(RealEngineFrame, TheBackgroundFollowsTheDocumentsColourAndTheViewportTheSize) {
    Document().backgroundRed = 0.0f;
    Document().backgroundGreen = 0.0f;
    Document().backgroundBlue = 1.0f;
    view->rendererKind = 2;
    view->OnSize(kWidth / 2, kHeight / 2);
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_stock_half_viewport");
    EXPECT_EQ(image.At(2, 2), (Pixel{0, 0, 255, 255}));
    EXPECT_NE(image.At(kWidth / 4, kHeight / 4), (Pixel{0, 0, 255, 255}));  // the stock, in the smaller viewport
    // Outside the viewport nothing is drawn but the clear colour.
    EXPECT_EQ(image.At(kWidth - 3, kHeight / 4), (Pixel{0, 0, 255, 255}));
}

TEST_F(RealEngineFrame, ASlotCutThroughTheTopShowsAtTheNextFrame) {
    view->rendererKind = 2;
    const CalvexTest::hbColourImage before = Paint();
    realEngine->SetMoveTool({{calvex_test::FlatTool(4, 30), 0}});
    realEngine->SimulateLinearMove(calvex_test::At(-30, 0, 2), calvex_test::At(30, 0, 2));
    const CalvexTest::hbColourImage after = Paint();
    CalvexTest::SaveFramePng(before, "view_stock_before_slot");
    CalvexTest::SaveFramePng(after, "view_stock_after_slot");
    int changed = 0;
    for (std::size_t i = 0; i < before.rgba.size(); i += 4)
        changed += before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1] ||
                   before.rgba[i + 2] != after.rgba[i + 2];
    EXPECT_GT(changed, kWidth * kHeight / 50);
    EXPECT_EQ(after.At(2, 2), kWhite);
}

TEST_F(RealEngineFrame, KindZeroDrawsTheStockThroughTheEngineOverTheSamePixelsAsTheStockHandler) {
    auto covered = [](const CalvexTest::hbColourImage& image) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += image.At(x, y) != kWhite;
        return count;
    };
    view->rendererKind = 2;
    const CalvexTest::hbColourImage handler = Paint();
    view->rendererKind = 0;
    const CalvexTest::hbColourImage engine = Paint();
    CalvexTest::SaveFramePng(engine, "view_stock_kind0");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_NE(engine.At(kWidth / 2, kHeight / 2), kWhite);
    const int a = covered(handler), b = covered(engine);
    EXPECT_GT(b, kWidth * kHeight / 20);
    EXPECT_NEAR(b, a, a / 100) << "stock pixels: stock handler " << a << ", engine " << b;
}

} // namespace
} // namespace viewtest
