// Frames of the view over the engine library (libhbCalvex.so, loaded as the program loads it)
// with a box stock: the stock covers the middle of the window in every renderer the
// application draws with, the background shows at the corners, and a slot cut shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "engine/calvex/tests/CalvexLibrary.h"
#include "engine/calvex/tests/EngineTools.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "overlays/hbkToolManager.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbEndMill.h"
#include "render/hbkStockHandler.h"
#include "view/tests/ShadowTextureProbe.h"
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
            Document().toolManager.reset();
            Document().labelHandler.reset();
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

TEST_F(RealEngineFrame, APlaneAtShift12Point5CutsAwayTheSamePixelsInKindsZeroAndOne) {
    // What the stock covers: the pixels with depth (the plane quads and squares write none).
    auto covered = [&] {
        const CalvexTest::hbDepthImage depth = A().ReadDepth();
        std::vector<bool> stock;
        for (float d : depth.depth)
            stock.push_back(d < 1.0f);
        return stock;
    };
    auto count = [](const std::vector<bool>& a, const std::vector<bool>& b, bool differ) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += differ ? a[i] != b[i] : (!a[i] && b[i]);
        return n;
    };
    view->showAxes = false;
    view->rendererKind = 1;
    Paint();
    const std::vector<bool> uncut = covered();
    {
        A().MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        Document().sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(Document().stockHandler));
    }
    // The box x -20 .. 20 keeps x <= 12.5.
    Document().sectionPlaneHandler->SetPrimaryPlane({1, 0, 0}, 12.5f);
    Document().sectionPlaneHandler->PrimaryPlane().enabled = true;
    CalvexTest::SaveFramePng(Paint(), "view_section_kind1");
    const std::vector<bool> handler = covered();
    view->rendererKind = 0;
    view->SyncSectionPlanes();
    CalvexTest::SaveFramePng(Paint(), "view_section_kind0");
    const std::vector<bool> engine = covered();
    EXPECT_TRUE(prompt.shown.empty());
    const int removed = count(handler, uncut, false);
    EXPECT_GT(removed, kWidth * kHeight / 100) << "the plane cuts the stock";
    EXPECT_LE(count(handler, engine, true), removed / 50) << "pixels cut away by one kind and not the other";
}

// A point label placed directly (the engine library does not pick surface points yet), with a
// fixed text.
class PlacedLabels : public ZpsLabelHandler {
public:
    using ZpsLabelHandler::ZpsLabelHandler;
    void Place(const hbkPoint3f& position, const hbkPoint3f& normal) {
        CalvexUtil::hbkPointLabel label{};
        label.position = position;
        label.normal = normal;
        selectedPoints.GetLabels().push_back(label);
        labelOrder.PushFront(CalvexUtil::hbkPointLabelKind, static_cast<int32_t>(selectedPoints.GetLabels().size() - 1));
    }
    misc::hbString GetPointLabelText(const CalvexUtil::hbkPointLabel&) override {
        return misc::hbString(L"Tool 1;Z 10.000;");
    }
};

// Counts the pixels of the image where r - b exceeds by (flute, yellow) or b - r exceeds by
// (holder, blue).
int CountTinted(const CalvexTest::hbColourImage& image, int redOverBlue) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Pixel p = image.At(x, y);
            count += redOverBlue > 0 ? p.r - p.b > redOverBlue : p.b - p.r > -redOverBlue;
        }
    return count;
}

TEST_F(RealEngineFrame, TheToolShowsAtItsPoseInItsPartColoursAndALabelOverTheStock) {
    view->rendererKind = 2;
    // Diameter 6, flute 4, length 8, on an arbor 8 x 4 and a holder 12 x 6: 18 mm in all.
    const cadcam::hbHolderDefinition<double> holder = cadcam::CreateCylindricalHolder(12, 6, 1);
    const cadcam::hbArborDefinition<double> arbor = cadcam::CreateCylindricalArbor(8, 4, 1);
    realEngine->SetMoveTool({{misc::hbAutoPointer<cadcam::hbTool>(new cadcam::hbEndMill(6, holder, 8, 4, arbor, 1)), 0}});
    A().MakeCurrent();
    {
        CalvexUtil::hbGLContextWrapper lock;
        Document().toolManager =
            std::make_shared<CalvexUtil::hbkToolManager>(std::vector<hbMotraxCalvex*>{realEngine.get()},
                                                         &Document().meshResources);
    }
    realEngine->SimulateLinearMove(calvex_test::At(-10, 0, 8), calvex_test::At(5, 0, 8));
    EXPECT_EQ(Document().toolManager->GetTools().at(realEngine.get())->pose.position[0], 5.0f);
    const CalvexTest::hbColourImage without = Paint();
    Document().showTool = true;
    const CalvexTest::hbColourImage with = Paint();
    CalvexTest::SaveFramePng(with, "view_tool_over_stock");
    EXPECT_TRUE(prompt.shown.empty());
    // The flute's yellow and the holder's blue appear, lit, where the picture without the
    // tool had none.
    EXPECT_GT(CountTinted(with, 40), CountTinted(without, 40) + 20);
    EXPECT_GT(CountTinted(with, -40), CountTinted(without, -40) + 20);

    auto labels = std::make_shared<PlacedLabels>(realEngine.get());
    labels->Place({-15, -15, 10}, {0, 0, 1});
    Document().labelHandler = labels;
    const CalvexTest::hbColourImage labelled = Paint();
    CalvexTest::SaveFramePng(labelled, "view_tool_and_label_over_stock");
    EXPECT_TRUE(prompt.shown.empty());
    const CalvexUtil::hbkPointLabel& label = labels->GetPointLabels().at(0);
    ASSERT_LT(label.boxMin.x, label.boxMax.x);
    // Inside the box's right margin: white at alpha 51 over the scene is at least 0.8 white.
    const Pixel fill = labelled.At(static_cast<int>(label.boxMax.x) - 3,
                                   static_cast<int>((label.boxMin.y + label.boxMax.y) / 2));
    EXPECT_GE(fill.r, 204);
    EXPECT_GE(fill.g, 204);
    EXPECT_GE(fill.b, 204);
}

TEST_F(RealEngineFrame, TheFloorShadowOfTheBoxStockIsBlackInsideAndWhiteBeside) {
    // The capture spans x from -60 to 20: the engine's box (-20 to 20) is the right half.
    // A frame first: the stock pass hands the engine its display switches.
    Paint();
    Document().stockBoxMin = {-60, -20, -10};
    Document().stockBoxMax = {20, 20, 10};
    {
        A().MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        view->RenderFloorShadowTexture();
    }
    const Pixel inside = ReadShadowTexel(A(), view->shadowTexture, 48, 32);
    EXPECT_EQ(inside.r + inside.g + inside.b, 0);
    EXPECT_EQ(ReadShadowTexel(A(), view->shadowTexture, 60, 2).r, 0);
    const Pixel beside = ReadShadowTexel(A(), view->shadowTexture, 16, 32);
    EXPECT_EQ(beside.r + beside.g + beside.b, 3 * 255);
    // Drawn on the floor beside and below the stock, with the mirror image.
    Document().stockBoxMin = {-20, -20, -10};
    Document().sceneBoxMin = {-20, -20, -10};
    Document().sceneBoxMax = {20, 20, 30};
    view->showFloorShadow = true;
    Document().useFloorReflection = true;
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_stock_floor_shadow_reflection");
    const Pixel corner = image.At(2, kHeight - 3);
    EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255);
}

// The box cut through its whole height along y = 0: two chunks, the near one (y < 0) lower in
// the picture. Returns a pixel of each (GL rows, y up) in the frame drawn afterwards.
class TwoChunks : public RealEngineFrame {
protected:
    void SetUp() override {
        RealEngineFrame::SetUp();
        view->rendererKind = 2;
        realEngine->SetMoveTool({{calvex_test::FlatTool(4, 40), 0}});
        realEngine->SimulateLinearMove(calvex_test::At(-30, 0, -15), calvex_test::At(30, 0, -15));
        realEngine->FlushMoves();
    }
    // A window pixel (y down) from a GL row.
    static int WindowY(int glY) { return kHeight - 1 - glY; }
    // The middle of the first run of seven stock pixels up the middle column from the bottom,
    // and of the first one down from the top: one on each chunk.
    static std::pair<int, int> ChunkRows(const CalvexTest::hbColourImage& image) {
        const auto stockRun = [&](int y, int step) {
            for (int i = 0; i < 7; ++i)
                if (y + i * step < 0 || y + i * step >= kHeight || image.At(kWidth / 2, y + i * step) == kWhite)
                    return false;
            return true;
        };
        int low = 0, high = kHeight - 1;
        while (low < kHeight && !stockRun(low, 1))
            ++low;
        while (high >= 0 && !stockRun(high, -1))
            --high;
        return {low + 3, high - 3};
    }
};

TEST_F(TwoChunks, ADoubleClickInPointsModePutsALabelAtTheClickedPoint) {
    auto labels = std::make_shared<ZpsLabelHandler>(realEngine.get());
    Document().labelHandler = labels;
    realEngine->SetSelectionMode(1);
    const CalvexTest::hbColourImage before = Paint();
    const int far = ChunkRows(before).second;
    view->OnLButtonDblClk(kWidth / 2, WindowY(far));
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(labels->GetPointLabels().size(), 1u);
    // The label's point lies on the far chunk's top (y > 0, z = 10).
    const hbkPoint3f point = labels->GetPointLabels()[0].position;
    EXPECT_GT(point.y, 0);
    EXPECT_NEAR(point.z, 10, 0.5);
    const CalvexTest::hbColourImage labelled = Paint();
    CalvexTest::SaveFramePng(labelled, "view_double_click_point_label");
    int changed = 0;
    for (std::size_t i = 0; i < before.rgba.size(); i += 4)
        changed += before.rgba[i] != labelled.rgba[i] || before.rgba[i + 1] != labelled.rgba[i + 1] ||
                   before.rgba[i + 2] != labelled.rgba[i + 2];
    EXPECT_GT(changed, 100) << "the label shows";
    // A second double click on the label's box removes it again, without the engine's pick.
    const CalvexUtil::hbkPointLabel& label = labels->GetPointLabels()[0];
    view->OnLButtonDblClk(static_cast<int>((label.boxMin.x + label.boxMax.x) / 2),
                          WindowY(static_cast<int>((label.boxMin.y + label.boxMax.y) / 2)));
    EXPECT_TRUE(labels->GetPointLabels().empty());
}

TEST_F(TwoChunks, ADoubleClickInVisibilityModeHidesTheChunkUnderTheCursorAndUShowsItAgain) {
    Document().visibilityMode = true;
    const CalvexTest::hbColourImage before = Paint();
    const auto [nearRow, farRow] = ChunkRows(before);
    ASSERT_LT(nearRow, farRow);
    ASSERT_NE(before.At(kWidth / 2, nearRow), kWhite);
    ASSERT_NE(before.At(kWidth / 2, farRow), kWhite);
    // The near chunk goes: its pixel shows the background, the far chunk's stays.
    view->OnLButtonDblClk(kWidth / 2, WindowY(nearRow));
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_TRUE(frame.statusTexts.back().starts_with(L"Switched visibility for part ") &&
                frame.statusTexts.back().ends_with(L" to hidden. Press 'u' to undo"))
        << misc::hbString(frame.statusTexts.back()).ToNarrow();
    const CalvexTest::hbColourImage hidden = Paint();
    CalvexTest::SaveFramePng(hidden, "view_double_click_near_chunk_hidden");
    EXPECT_EQ(hidden.At(kWidth / 2, nearRow), kWhite);
    EXPECT_EQ(hidden.At(kWidth / 2, farRow), before.At(kWidth / 2, farRow));
    // 'u' shows it again.
    view->OnChar(L'u');
    const CalvexTest::hbColourImage shown = Paint();
    CalvexTest::SaveFramePng(shown, "view_double_click_near_chunk_shown_again");
    EXPECT_EQ(shown.At(kWidth / 2, nearRow), before.At(kWidth / 2, nearRow));
    // The far chunk goes the same way.
    view->OnLButtonDblClk(kWidth / 2, WindowY(farRow));
    const CalvexTest::hbColourImage farHidden = Paint();
    CalvexTest::SaveFramePng(farHidden, "view_double_click_far_chunk_hidden");
    EXPECT_EQ(farHidden.At(kWidth / 2, farRow), kWhite);
    EXPECT_EQ(farHidden.At(kWidth / 2, nearRow), before.At(kWidth / 2, nearRow));
}

} // namespace
} // namespace viewtest
