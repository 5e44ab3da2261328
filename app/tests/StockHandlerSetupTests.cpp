/*
 * Checks which handlers the document makes while it sets up the engine, and which it keeps on a
 * repeated set-up. The fixture supplies the document, a scripted engine that counts its calls and
 * views that count context runs and syncs. ScriptedOverlays is plugged into the document as the
 * source of section-plane handlers and tool managers. A test runs a set-up step twice and compares
 * pointers and counts between the runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/EngineSetUpFixture.h"

namespace {

using setuptest::EngineSetUp;

// Makes plain section-plane handlers and counts the tool managers asked for.
class ScriptedOverlays : public hbSceneOverlays {
public:
    misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> CreateSectionPlaneHandler(
        const misc::hbAutoPointer<CalvexUtil::hbkStockHandler>& stock, hbMotraxCalvex&) override {
        ++sectionPlaneHandlers;
        misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> handler(new CalvexUtil::hbkSectionPlaneHandler(stock));
        // Both planes leave here enabled, so the test can see that the document itself switches
        // them off after the handler is made.
        handler->PrimaryPlane().enabled = true;
        handler->SecondaryPlane().enabled = true;
        return handler;
    }
    std::shared_ptr<CalvexUtil::hbkToolManager> CreateToolManager(const std::vector<hbMotraxCalvex*>& engines) override {
        toolManagerEngines.push_back(engines);
        // The empty pointer is enough, because the test looks only at the engine list recorded
        // above.
        return {};
    }

    int sectionPlaneHandlers = 0;
    std::vector<std::vector<hbMotraxCalvex*>> toolManagerEngines;
};

TEST_F(EngineSetUp, WithoutAnActiveViewNoStockHandlerIsMade) {
    views.active = false;
    document.CreateStockHandler();
    // The document has to notice the missing view before it asks the engine for anything, so even
    // the bounding box is not requested.
    EXPECT_TRUE(engine.GetCalls().empty());
    EXPECT_FALSE(document.stockHandler);
    EXPECT_EQ(views.syncs, 0);
}

TEST_F(EngineSetUp, TheSectionPlaneHandlerIsMadeOnceThenPointedAtEachNewStockHandler) {
    ScriptedOverlays overlays;
    document.sceneOverlays = &overlays;
    views.active = true;
    // The engine's box comes with its corners mixed: it is sorted per coordinate.
    engine.AnswerOutputs("GetStockBoundingBox", hbkPoint3f{10, -5, 3}, hbkPoint3f{-10, 5, -3});
    document.CreateStockHandler();
    ASSERT_TRUE(document.stockHandler);
    EXPECT_EQ(document.stockHandler->boundingBox.min, cadcam::hbTPoint3d<float>(-10, -5, -3));
    EXPECT_EQ(document.stockHandler->boundingBox.max, cadcam::hbTPoint3d<float>(10, 5, 3));
    ASSERT_TRUE(document.sectionPlaneHandler);
    EXPECT_FALSE(document.sectionPlaneHandler->PrimaryPlane().enabled);
    EXPECT_FALSE(document.sectionPlaneHandler->SecondaryPlane().enabled);
    EXPECT_EQ(views.controllers.size(), 1u);
    EXPECT_EQ(views.syncs, 1);

    auto* firstHandler = document.sectionPlaneHandler.get();
    // Switched on by hand as a marker: it is still on after the second CreateStockHandler, which
    // shows that planes are switched off only when the handler is made and a user's choice
    // survives.
    document.sectionPlaneHandler->PrimaryPlane().enabled = true;
    document.CreateStockHandler();
    EXPECT_EQ(overlays.sectionPlaneHandlers, 1);
    EXPECT_EQ(document.sectionPlaneHandler.get(), firstHandler);
    // The kept section-plane handler has to follow the new stock handler, or it would go on
    // cutting the previous one.
    EXPECT_EQ(document.sectionPlaneHandler->GetRenderable().get(), document.stockHandler.get());
    EXPECT_TRUE(document.sectionPlaneHandler->PrimaryPlane().enabled);
    EXPECT_EQ(views.controllers.size(), 1u);
    EXPECT_EQ(views.syncs, 2);
    EXPECT_EQ(views.contextRuns, 2);

    document.CreateToolManager();
    ASSERT_EQ(overlays.toolManagerEngines.size(), 1u);
    EXPECT_EQ(overlays.toolManagerEngines[0], std::vector<hbMotraxCalvex*>{&engine});
}

TEST_F(EngineSetUp, TheInitialisationMakesTheStockHandlerOnceThenResetsItInTheViewsContext) {
    views.active = true;
    document.InitSimulation();
    ASSERT_TRUE(document.stockHandler);
    EXPECT_EQ(engine.Count("GetStockBoundingBox"), 1);
    // The first initialisation has context runs of its own, so the second is measured from this
    // count.
    const int runs = views.contextRuns;
    auto* made = document.stockHandler.get();
    document.InitSimulation();
    EXPECT_EQ(document.stockHandler.get(), made);
    // Still one request: the box is fetched when the stock handler is made, not when it is reset.
    EXPECT_EQ(engine.Count("GetStockBoundingBox"), 1);
    // The reset of the initialisation and the one of ResetEngine.
    EXPECT_EQ(views.contextRuns, runs + 2);
}

} // namespace
