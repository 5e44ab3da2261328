// The overlay pass and the scene content's mesh handlers: the section-plane squares (their
// geometry, the engine's planes read in order, the translucent grey over the frame), the
// collision meshes (without depth test under transparency) and the target meshes (only when
// the application draws the stock); the refine notifier the view makes at its first update.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/hbZPSRefineNotifier.h"
#include "render/hbkMeshHandlerMap.h"
#include "view/hbSectionPlaneQuad.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Calls = std::vector<std::string>;
using Point = cadcam::hbTPoint3d<float>;
using Pixel = CalvexTest::hbColourImage::Pixel;

// ---- the square's geometry ----

struct QuadCase {
    const char* name;
    Point normal;
    float shift;
    Point boxMin, boxMax;
    Point centre;  // of the corners
    Point u;       // the first in-plane axis
};

class SectionPlaneQuadGeometry : public ::testing::TestWithParam<QuadCase> {};

TEST_P(SectionPlaneQuadGeometry, SquareBehindThePlaneAroundTheFootOfTheBoxCentre) {
    const QuadCase& c = GetParam();
    const std::optional<hbSectionPlaneQuad> quad = ComputeSectionPlaneQuad(c.normal, c.shift, c.boxMin, c.boxMax);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->normal, -c.normal);
    const float r = cadcam::Length(c.boxMax - c.boxMin) / 2;
    const Point v = cadcam::Cross(c.normal, c.u);
    const Point expected[4] = {c.centre - r * c.u - r * v, c.centre + r * c.u - r * v, c.centre + r * c.u + r * v,
                               c.centre - r * c.u + r * v};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad->corners[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(quad->corners[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_NEAR(quad->corners[i].z, expected[i].z, 1e-4f) << i;
        // Every corner 0.1 behind the plane normal . x = shift.
        EXPECT_NEAR(cadcam::Dot(c.normal, quad->corners[i]), c.shift - 0.1f, 1e-4f) << i;
    }
}

const float kNearlyUp = 1.0f / std::sqrt(1.0f + 1e-6f);
const float kTilted = 1.0f / std::sqrt(1.0f + 0.01f);

INSTANTIATE_TEST_SUITE_P(
    Planes, SectionPlaneQuadGeometry,
    ::testing::Values(
        // Vertical normals take their axes from (1, 0, 0).
        QuadCase{"Up", {0, 0, 1}, 10, {-50, -50, -50}, {50, 50, 50}, {0, 0, 9.9f}, {0, 1, 0}},
        QuadCase{"Down", {0, 0, -1}, 2, {-50, -50, -50}, {50, 50, 50}, {0, 0, -1.9f}, {0, -1, 0}},
        QuadCase{"NearlyUp", {1e-3f * kNearlyUp, 0, kNearlyUp}, 0, {-1, -1, -1}, {1, 1, 1},
                 {-1e-4f * kNearlyUp, 0, -0.1f * kNearlyUp}, {0, 1, 0}},
        // All others from (0, 0, 1); the centre is the box centre's foot on the square's plane.
        QuadCase{"AlongX", {1, 0, 0}, 5, {0, 0, 0}, {10, 10, 10}, {4.9f, 5, 5}, {0, -1, 0}},
        QuadCase{"Tilted", {0.1f * kTilted, 0, kTilted}, 0, {-1, -1, -1}, {1, 1, 1},
                 {-0.01f * kTilted, 0, -0.1f * kTilted}, {0, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectionPlaneQuad, NoSquareForABoxWithoutExtent) {
    EXPECT_FALSE(ComputeSectionPlaneQuad({0, 0, 1}, 0, {3, 3, 3}, {3, 3, 3}));
}

TEST(SectionPlaneQuad, AZeroNormalIsRefused) {
    try {
        ComputeSectionPlaneQuad({0, 0, 0}, 0, {-1, -1, -1}, {1, 1, 1});
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetCode(), 2189);
    }
}

// ---- the overlay pass on the headless context ----

misc::hbAutoPointer<CalvexUtil::hbkMeshHandler::Mesh> Square(float half, float z) {
    using Mesh = CalvexUtil::hbkMeshHandler::Mesh;
    Mesh::PointVector points{{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    Mesh::TriangleVector triangles(2);
    triangles[0].vertexIndices[0] = 0, triangles[0].vertexIndices[1] = 1, triangles[0].vertexIndices[2] = 2;
    triangles[1].vertexIndices[0] = 0, triangles[1].vertexIndices[1] = 2, triangles[1].vertexIndices[2] = 3;
    // Tilted a little from the line of sight, so that the specular highlight stays off.
    triangles[0].normal = triangles[1].normal = {0, 0.28735f, 0.95783f};
    return misc::hbAutoPointer<Mesh>(new Mesh(points, triangles, measures::metric));
}

class OverlayPass : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        view->showAxes = false;
        // Looking down on the origin from 150 above; the scene box +-50.
        Document().viewer.eyePosition = {0, 0, 150};
        Document().viewer.sceneCenter = {0, 0, 0};
        Document().viewer.upDirection = {0, 1, 0};
    }
    void TearDown() override {
        A().MakeCurrent();
        {
            CalvexUtil::hbGLContextWrapper lock;
            Document().targetMeshHandlers.Reset();
            Document().collisionMeshHandlers.Reset();
        }
        ViewTest::TearDown();
    }
    // A map of one square mesh (half size, depth) in colour.
    misc::hbAutoPointer<CalvexUtil::hbkMeshHandlerMap> Meshes(float half, float z, CalvexUtil::hbkColor color) {
        auto map = misc::hbAutoPointer<CalvexUtil::hbkMeshHandlerMap>(new CalvexUtil::hbkMeshHandlerMap);
        (*map)[0] = misc::hbAutoPointer<CalvexUtil::hbkMeshHandler>(
            new CalvexUtil::hbkMeshHandler(Square(half, z), color, &Document().meshResources));
        return map;
    }
    Pixel Centre(const CalvexTest::hbColourImage& image) { return image.At(image.width / 2, image.height / 2); }
    Pixel Corner(const CalvexTest::hbColourImage& image) { return image.At(2, 2); }
    static bool Reddish(const Pixel& p) { return p.r > 100 && p.g < 60 && p.b < 60; }
    static bool Bluish(const Pixel& p) { return p.b > 100 && p.r < 60 && p.g < 60; }
};

const Pixel kWhite{255, 255, 255, 255};

TEST_F(OverlayPass, AnEnabledPlaneIsATranslucentGreySquareOverTheFrame) {
    engine.AnswerOutputs("GetPrimarySectionPlane", Point(0, 0, 2), 10.0f, true);  // normalised
    engine.AnswerOutputs("GetSecondarySectionPlane", Point(1, 0, 0), 0.0f, false);
    engine.ClearCalls();
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_overlay_section_plane");
    const Calls calls = engine.GetCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "GetPrimarySectionPlane()");
    EXPECT_EQ(calls.back(), "GetSecondarySectionPlane()");
    // 0.2 of grey 0.5 over the white background, everywhere: the square is larger than the view.
    for (const Pixel& p : {Centre(image), Corner(image)}) {
        EXPECT_NEAR(p.r, 229, 2);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
    }

    // Seen from aside, over a smaller scene box: the plane x = 0 as a parallelogram with its
    // darker outline, the frame's corners untouched.
    Document().sceneBoxMin = {-10, -10, -10};
    Document().sceneBoxMax = {10, 10, 10};
    Document().viewer.eyePosition = {60, -60, 40};
    Document().viewer.upDirection = {0, 0, 1};
    engine.AnswerOutputs("GetPrimarySectionPlane", Point(1, 0, 0), 0.0f, true);
    engine.AnswerOutputs("GetSecondarySectionPlane", Point(1, 0, 0), 0.0f, false);
    const CalvexTest::hbColourImage aside = Paint();
    CalvexTest::SaveFramePng(aside, "view_overlay_section_plane_aside");
    EXPECT_NEAR(Centre(aside).r, 229, 2);
    EXPECT_EQ(Corner(aside), kWhite);
    int outline = 0;  // opaque grey 0.5
    for (int y = 0; y < aside.height; ++y)
        for (int x = 0; x < aside.width; ++x)
            outline += aside.At(x, y).r >= 125 && aside.At(x, y).r <= 130 ? 1 : 0;
    EXPECT_GT(outline, 100);
}

TEST_F(OverlayPass, TheSecondaryPlaneShowsOnlyWithThePrimaryOne) {
    struct Case {
        bool primary, secondary;
        int secondaryReads;
        int greyCorners;  // of the four image corners covered by a square
    };
    // The secondary plane x = 0 stands edge-on in the middle: only its outline would show, so
    // the corners tell whether the primary's square is drawn.
    for (const Case& c : {Case{false, true, 0, 0}, Case{true, false, 1, 4}, Case{true, true, 1, 4}}) {
        engine.AnswerOutputs("GetPrimarySectionPlane", Point(0, 0, 1), 0.0f, c.primary);
        if (c.primary)  // read only then: no answer is left over for the next case
            engine.AnswerOutputs("GetSecondarySectionPlane", Point(1, 0, 0), 0.0f, c.secondary);
        const int before = engine.Count("GetSecondarySectionPlane");
        const CalvexTest::hbColourImage image = Paint();
        EXPECT_EQ(engine.Count("GetSecondarySectionPlane") - before, c.secondaryReads) << c.primary << c.secondary;
        int grey = 0;
        for (const Pixel& p : {image.At(1, 1), image.At(image.width - 2, 1), image.At(1, image.height - 2),
                               image.At(image.width - 2, image.height - 2)})
            grey += p.r < 240 ? 1 : 0;
        EXPECT_EQ(grey, c.greyCorners) << c.primary << c.secondary;
        if (!c.primary) {
            EXPECT_EQ(Centre(image), kWhite);
        }
    }
}

TEST_F(OverlayPass, AnEnabledPlaneWithoutNormalIsReportedAndADisabledOneIsNotLookedAt) {
    engine.AnswerOutputs("GetPrimarySectionPlane", Point(0, 0, 0), 0.0f, false);
    Paint();
    EXPECT_TRUE(prompt.shown.empty());
    engine.AnswerOutputs("GetPrimarySectionPlane", Point(0, 0, 0), 0.0f, true);
    prompt.Expect(L"normalize", hbPromptAnswer::Cancel);
    Paint();
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST_F(OverlayPass, CollisionMeshesShowWhenSwitchedOnAndThroughTheStockUnderTransparency) {
    // The target (kind 1) a blue square at z 10 in front of the red collision mesh at z 0.
    view->rendererKind = 1;
    Document().showTarget = true;
    Document().targetMeshHandlers = Meshes(10, 10, CalvexUtil::hbkColor(0.0f, 0.0f, 1.0f));
    Document().collisionMeshHandlers = Meshes(20, 0, CalvexUtil::hbkColor(1.0f, 0.0f, 0.0f));
    auto ring = [](const CalvexTest::hbColourImage& image) {  // inside the collision mesh, outside the target
        return image.At(image.width / 2 + 17, image.height / 2);
    };

    const CalvexTest::hbColourImage off = Paint();
    EXPECT_TRUE(Bluish(Centre(off)));
    EXPECT_EQ(ring(off), kWhite);

    Document().showCollisionMeshes = true;
    const CalvexTest::hbColourImage on = Paint();
    CalvexTest::SaveFramePng(on, "view_overlay_collision_mesh");
    EXPECT_TRUE(Bluish(Centre(on)));  // hidden behind the target by the depth test
    EXPECT_TRUE(Reddish(ring(on)));

    Document().useTransparency = true;
    const CalvexTest::hbColourImage transparent = Paint();
    CalvexTest::SaveFramePng(transparent, "view_overlay_collision_mesh_transparency");
    EXPECT_TRUE(Reddish(Centre(transparent)));  // drawn without depth test over the target
}

TEST_F(OverlayPass, TargetMeshesAreTheApplicationsOnlyOutsideKindZero) {
    Document().targetMeshHandlers = Meshes(10, 10, CalvexUtil::hbkColor(0.0f, 0.0f, 1.0f));
    struct Case {
        int32_t kind;
        bool showTarget;
        bool drawn;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, true, true}, Case{2, false, false}}) {
        view->rendererKind = c.kind;
        Document().showTarget = c.showTarget;
        const CalvexTest::hbColourImage image = Paint();
        EXPECT_EQ(Bluish(Centre(image)), c.drawn) << c.kind << c.showTarget;
    }
}

// ---- the refine notifier ----

class RecordingWindows : public hbRefineWindows {
public:
    void PostRepaint() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++repaints;
        threads.push_back(std::this_thread::get_id());
    }
    void PostStatusText(const misc::hbString& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(text.GetText());
    }
    int Repaints() {
        std::lock_guard<std::mutex> lock(mutex);
        return repaints;
    }
    std::mutex mutex;
    int repaints = 0;
    std::vector<std::thread::id> threads;
    std::vector<std::wstring> texts;
};

class RefineNotifierOfTheView : public ViewTest {
protected:
    void InitialUpdate() {
        Document().settingsFilePath = misc::hbString(
            (std::filesystem::path(apptest::MakeTemporaryFolder()) / "CalvexApplicationSample.ini").wstring());
        view->OnInitialUpdate();
    }
    RecordingWindows windows;
};

TEST_F(RefineNotifierOfTheView, TheFirstUpdateGivesTheDocumentANotifierThatPostsToTheViewsWindows) {
    surface->refineWindows = &windows;
    EXPECT_FALSE(Document().refineNotifier);
    InitialUpdate();
    ASSERT_TRUE(Document().refineNotifier);
    Document().refineNotifier->RefineProgress(0.5f, 0.25f);
    EXPECT_EQ(windows.texts, std::vector<std::wstring>{L"Refining (25% | 50%)"});

    // The view updater asks for repaints from its own thread once the view has rested.
    Document().viewUpdater.SetNotifier(Document().refineNotifier);
    Document().viewUpdater.Start(0);
    for (int i = 0; i < 200 && windows.Repaints() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Document().viewUpdater.Stop();
    ASSERT_GT(windows.Repaints(), 0);
    EXPECT_NE(windows.threads.front(), std::this_thread::get_id());
}

TEST_F(RefineNotifierOfTheView, ASecondUpdateOrTheViewsEndLeavesTheOldNotifierSilent) {
    surface->refineWindows = &windows;
    InitialUpdate();
    const misc::hbAutoPointer<CalvexUtil::RefineNotifier> first = Document().refineNotifier;
    InitialUpdate();
    ASSERT_TRUE(Document().refineNotifier);
    EXPECT_NE(Document().refineNotifier.get(), first.get());
    first->Redraw();
    first->RefineStarted();
    EXPECT_EQ(windows.repaints, 0);
    EXPECT_TRUE(windows.texts.empty());

    const misc::hbAutoPointer<CalvexUtil::RefineNotifier> second = Document().refineNotifier;
    second->Redraw();
    EXPECT_EQ(windows.repaints, 1);
    view->OnDestroy();
    second->Redraw();
    second->RefineAborted();
    EXPECT_EQ(windows.repaints, 1);
    EXPECT_TRUE(windows.texts.empty());
}

TEST_F(RefineNotifierOfTheView, AViewWithoutWindowsGetsASilentNotifier) {
    InitialUpdate();
    ASSERT_TRUE(Document().refineNotifier);
    Document().refineNotifier->Redraw();
    Document().refineNotifier->RefineFinished();
}

} // namespace
} // namespace viewtest
