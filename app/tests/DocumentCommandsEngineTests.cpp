// The document's display and analysis commands over the real engine library, loaded as the
// program loads it: what the engine keeps of what the commands send.
#include <gtest/gtest.h>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbCommandFixture.h"
#include "app/tests/support/hbRealEngineApplication.h"
#include "foundation/hbException.h"

namespace {

// The zoom box dialog answers the corners it is given.
class ZoomAnswer : public apptest::NoCommandWindow {
public:
    bool RunZoomBoxDialog(hbkPoint3f& lower, hbkPoint3f& upper) override {
        lower = answerLower;
        upper = answerUpper;
        return true;
    }
    hbkPoint3f answerLower, answerUpper;
};

class DocumentCommandsWithTheEngine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(engine, nullptr); }
    void TearDown() override { program.prompt.VerifyAllShown(); }

    bool Run(int32_t id) {
        hbCommandContext context;
        context.application = &program.app;
        context.window = &window;
        return GetCommandTable().Run(id, context);
    }

    apptest::RealEngineApplication program;
    hbMotraxCalvex* engine = program.app.GetEngine();
    ZoomAnswer window;
};

} // namespace

TEST_F(DocumentCommandsWithTheEngine, TheMoveIdAttributeReadsBackWithBitFiveAndTheOtherBitsKept) {
    EdgeDisplayRecord own;
    own.showEdges = 0;
    own.showColorEdges = 1;
    own.flags = 0x40 | 0x05;
    engine->SetShowColorEdges(own);
    ASSERT_TRUE(Run(33017));  // "Move Id"
    EdgeDisplayRecord back;
    engine->GetEdgeParameters(back);
    EXPECT_EQ(back.flags, 0x40 | 32);
    EXPECT_NE(back.flags & (1 << 5), 0);
    EXPECT_EQ(back.attribute, 32);
    EXPECT_EQ(back.showEdges, 0);
    EXPECT_EQ(back.showColorEdges, 1);
    EXPECT_EQ(program.app.GetDocument()->rendererAttribute, 32);
    // DISABLE clears the low bits only.
    ASSERT_TRUE(Run(33023));
    engine->GetEdgeParameters(back);
    EXPECT_EQ(back.flags, 0x40);
}

TEST_F(DocumentCommandsWithTheEngine, TheZoomBoxOfACutStockIsTakenAndAFlatBoxRefused) {
    CCalvexApplicationSampleDoc* document = apptest::OpenAndCutSlottedBar(program.app);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(engine->HasWorkpiece());
    window.answerLower = {0, 0, 5};
    window.answerUpper = {10, 10, 1};
    ASSERT_TRUE(Run(32861));
    // Lower z above upper z: the corners change places whole.
    EXPECT_EQ(document->zoomBoxLower, hbkPoint3f(10, 10, 1));
    EXPECT_EQ(document->zoomBoxUpper, hbkPoint3f(0, 0, 5));

    window.answerLower = {3, 0, 0};
    window.answerUpper = {3, 20, 10};
    EXPECT_THROW(Run(32861), misc::hbException);
}

TEST_F(DocumentCommandsWithTheEngine, CheckForPartsCountsTheTwoPartsOfTheCutBar) {
    CCalvexApplicationSampleDoc* document = apptest::OpenAndCutSlottedBar(program.app);
    ASSERT_NE(document, nullptr);
    program.prompt.Expect(L"Number of Parts : 2");
    ASSERT_TRUE(Run(32788));
    EXPECT_EQ(document->workpieceColorMode, 7);
}
