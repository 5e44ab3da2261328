// The section planes in the view's frame, with the recording engine: the scene content draws the
// stock through the document's section plane handler (five draws, the plane quads) when the
// application draws the stock and the primary plane is enabled, and the section outlines of a
// scripted polyline tree under every kind: green and blue by nesting depth, fading along each
// contour, the marked points red, all groups of a frame in one display list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlays/hbkSectionPlaneHandler.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Point = cadcam::hbTPoint3d<float>;
using Pixel = CalvexTest::hbColourImage::Pixel;
const Pixel kWhite{255, 255, 255, 255};

// A closed square contour of half size h at height z: (-h, -h), (h, -h), (h, h), (-h, h) and
// back; segment 1 is its right edge, 2 its top edge.
hbkPolyLineTreeNode Square(float h, float z, std::vector<hbkPolyLineTreeNode> children = {}) {
    hbkPolyLineTreeNode node;
    for (const Point& p : {Point(-h, -h, z), Point(h, -h, z), Point(h, h, z), Point(-h, h, z), Point(-h, -h, z)})
        node.polyLine.GetPoints().push_back(p);
    node.children = std::move(children);
    return node;
}

misc::hbAutoPointer<hbkPolyLineTree> Tree(std::vector<hbkPolyLineGroup> groups) {
    return misc::hbAutoPointer<hbkPolyLineTree>(new hbkPolyLineTree(std::move(groups)));
}

// "g51" for (0, 51, 0), "b102" for (0, 0, 102), "red", "black", "white", else "other".
std::string Kind(const Pixel& p) {
    if (p == kWhite)
        return "white";
    if (p.r == 0 && p.g == 0 && p.b == 0)
        return "black";
    if (p.r == 255 && p.g == 0 && p.b == 0)
        return "red";
    if (p.r == 0 && p.b == 0)
        return "g" + std::to_string(p.g);
    if (p.r == 0 && p.g == 0)
        return "b" + std::to_string(p.b);
    return "other";
}

// The kinds met along a line of pixels from (x, y) by (dx, dy), each run once, white left out.
std::vector<std::string> Walk(const CalvexTest::hbColourImage& image, int x, int y, int dx, int dy) {
    std::vector<std::string> kinds;
    std::string last = "white";
    for (; x >= 0 && y >= 0 && x < image.width && y < image.height; x += dx, y += dy) {
        const std::string kind = Kind(image.At(x, y));
        if (kind != last && kind != "white")
            kinds.push_back(kind);
        last = kind;
    }
    return kinds;
}

int Count(const CalvexTest::hbColourImage& image, const std::string& kind) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += Kind(image.At(x, y)) == kind;
    return count;
}

std::string Join(const std::vector<std::string>& kinds) {
    std::string text;
    for (const std::string& kind : kinds)
        text += kind + " ";
    return text;
}

class SectionView : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        view->showAxes = false;
        // Looking down on the origin from 150 above, x to the right, y up; the scene box +-50.
        Document().viewer.eyePosition = {0, 0, 150};
        Document().viewer.sceneCenter = {0, 0, 0};
        Document().viewer.upDirection = {0, 1, 0};
        MakeStockHandler();
        Document().sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(Document().stockHandler));
        Handler().SetPrimaryPlane({0, 0, 1}, 0);
        Handler().PrimaryPlane().enabled = true;
    }
    CalvexUtil::hbkSectionPlaneHandler& Handler() { return *Document().sectionPlaneHandler; }
    // The marked point a at the origin, no second point.
    void AnswerTree(const misc::hbAutoPointer<hbkPolyLineTree>& tree, const Point& a = {0, 0, 0},
                    float t = -3e38f) {
        engine.Answer("GetPolyLineTree", tree);
        engine.AnswerOutputs("GetPolyLineTreeNode", a, t);
    }
    static constexpr int cx = kWidth / 2, cy = kHeight / 2;
};

TEST_F(SectionView, OutlinesAlternateGreenAndBlueByDepthAndFadeAlongEachContour) {
    // Depth 0 half 40, depth 1 half 25, depth 2 half 10.
    AnswerTree(Tree({{Square(40, 0, {Square(25, 0, {Square(10, 0)})})}}));
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_section_outlines_nested");
    // Right edges (segment 1 of 5 points: 1/5 of the colour), top edges (2/5), bottom edges
    // (segment 0: black), from the red marked point at the centre outwards.
    EXPECT_EQ(Join(Walk(image, cx + 8, cy, 1, 0)), "g51 b51 g51 ");
    EXPECT_EQ(Join(Walk(image, cx, cy + 8, 0, 1)), "g102 b102 g102 ");
    EXPECT_EQ(Join(Walk(image, cx, cy - 8, 0, -1)), "black black black ");
    EXPECT_EQ(Kind(image.At(cx, cy)), "red");
    const std::vector<std::string> calls = engine.GetCalls({"GetPolyLineTree", "GetPolyLineTreeNode"});
    using CalvexTesting::FormatArgument;
    const std::string n = FormatArgument(Point(0, 0, 1)), s = FormatArgument(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"GetPolyLineTree(" + n + ", [1])",
                                               "GetPolyLineTreeNode(" + n + ", " + s + ", [1])"}));
}

TEST_F(SectionView, ANodeWithoutPointsStillDrawsItsChildren) {
    hbkPolyLineTreeNode empty;
    empty.children = {Square(25, 0)};
    AnswerTree(Tree({{empty}}));
    const CalvexTest::hbColourImage image = Paint();
    EXPECT_EQ(Join(Walk(image, cx + 8, cy, 1, 0)), "b51 ");
}

TEST_F(SectionView, TheMarkedPointsAreAAndAMinusTheNormalTimesTOrOnePointWithoutT) {
    // The primary plane x = 0: b = a - (1, 0, 0) t.
    Handler().SetPrimaryPlane({1, 0, 0}, 0);
    Handler().PrimaryPlane().enabled = true;
    AnswerTree(Tree({{Square(45, 0)}}), {20, 20, 0}, 40);
    const CalvexTest::hbColourImage two = Paint();
    CalvexTest::SaveFramePng(two, "view_section_outlines_marked_points");
    AnswerTree(Tree({{Square(45, 0)}}), {20, 20, 0}, -3e38f);
    const CalvexTest::hbColourImage one = Paint();
    // a at (20, 20), b at (-20, 20): the line between them crosses the centre column.
    const int redOne = Count(one, "red"), redTwo = Count(two, "red");
    EXPECT_GE(redOne, 90) << "one point of size 10";
    EXPECT_LE(redOne, 110);
    EXPECT_GT(redTwo, 2 * redOne) << "two points and the line between them";
    EXPECT_EQ(Walk(two, cx, 0, 0, 1).size(), Walk(one, cx, 0, 0, 1).size() + 1) << "the line crosses the centre column";
}

TEST_F(SectionView, AnEmptyOrMissingTreeDrawsNothing) {
    for (const auto& tree : {Tree({}), misc::hbAutoPointer<hbkPolyLineTree>()}) {
        engine.Answer("GetPolyLineTree", tree);
        const int before = engine.Count("GetPolyLineTreeNode");
        const CalvexTest::hbColourImage image = Paint();
        EXPECT_EQ(engine.Count("GetPolyLineTreeNode"), before);
        EXPECT_EQ(Count(image, "white"), kWidth * kHeight);
        EXPECT_FALSE(Document().toolPathLists.valid[CCalvexApplicationSampleView::kSectionOutlinesList]);
    }
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(SectionView, WithoutThePrimaryPlaneNoOutlinesAreAskedFor) {
    Handler().PrimaryPlane().enabled = false;
    Handler().SecondaryPlane().enabled = true;
    Paint();
    EXPECT_EQ(engine.Count("GetPolyLineTree"), 0);
}

TEST_F(SectionView, TheTracesFollowTheGroupsAndNodes) {
    AnswerTree(Tree({{Square(40, 0, {Square(20, 0)})}, {}}));
    testing::internal::CaptureStderr();
    Paint();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ZPS: DrawPolyLineTree begin\n"
              "ZPS: DrawPolyLineTreeNode begin 0\n"
              "ZPS: DrawPolyLineTreeNode begin 1\n"
              "ZPS: DrawPolyLineTreeNode end 1\n"
              "ZPS: DrawPolyLineTreeNode end 0\n"
              "ZPS: DrawPolyLineTree end\n"
              "ZPS: DrawPolyLineTree begin\n"
              "ZPS: DrawPolyLineTree end\n");
}

TEST_F(SectionView, EveryGroupOfAFrameIsInTheOneOutlineList) {
    hbkPolyLineTreeNode left = Square(10, 0), right = Square(10, 0);
    for (Point& p : left.polyLine.GetPoints())
        p.x -= 30;
    for (Point& p : right.polyLine.GetPoints())
        p.x += 30;
    AnswerTree(Tree({{left}, {right}}), {0, 40, 0});
    Paint();
    const CalvexUtil::hbToolPathDisplayLists& lists = Document().toolPathLists;
    constexpr int k = CCalvexApplicationSampleView::kSectionOutlinesList;
    ASSERT_TRUE(lists.valid[k]);
    // The list replayed alone, over x -50 .. 50 and y -40 .. 40, shows both groups.
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    view->glViewport(0, 0, kWidth, kHeight);
    view->glMatrixMode(CalvexUtil::hbGLFunctions::GL_PROJECTION);
    view->glLoadIdentity();
    view->glOrtho(-50, 50, -40, 40, -100, 100);
    view->glMatrixMode(CalvexUtil::hbGLFunctions::GL_MODELVIEW);
    view->glLoadIdentity();
    view->glClearColor(1, 1, 1, 1);
    view->glClear(CalvexUtil::hbGLFunctions::GL_COLOR_BUFFER_BIT | CalvexUtil::hbGLFunctions::GL_DEPTH_BUFFER_BIT);
    view->glCallList(lists.id[k]);
    view->glFinish();
    const CalvexTest::hbColourImage replay = A().ReadColour();
    CalvexTest::SaveFramePng(replay, "view_section_outlines_list_replayed");
    // Left (3/5 of green) and right edges (1/5) of both squares on the centre row.
    EXPECT_EQ(Join(Walk(replay, 0, cy, 1, 0)), "g153 g51 g153 g51 ") << "both groups";
    // A second frame replaces the list.
    const auto first = lists.id[k];
    AnswerTree(Tree({{right}}));
    Paint();
    EXPECT_TRUE(lists.valid[k]);
    EXPECT_TRUE(lists.id[k] == first || !view->glIsList(first)) << "the old list is deleted";
}

TEST_F(SectionView, TheApplicationsKindsDrawTheStockCutAndThePlaneQuadsKindZeroLeavesItToTheEngine) {
    struct Case {
        int32_t kind;
        bool primary;
        int draws, displays;
        bool quad;
    };
    const Case cases[] = {{1, true, 5, 0, true}, {2, true, 5, 0, true}, {1, false, 1, 0, false},
                          {0, true, 0, 1, false}};
    for (const Case& c : cases) {
        view->rendererKind = c.kind;
        Handler().PrimaryPlane().enabled = c.primary;
        const int draws = engine.Count("Draw"), displays = engine.Count("UpdateDisplay");
        const CalvexTest::hbColourImage image = Paint();
        EXPECT_EQ(engine.Count("Draw") - draws, c.draws) << c.kind << c.primary;
        EXPECT_EQ(engine.Count("UpdateDisplay") - displays, c.displays) << c.kind << c.primary;
        // The handler's quad (the plane z = 0, grey 127 at alpha 0.2) over the white frame.
        EXPECT_NEAR(image.At(cx, cy + 20).r, c.quad ? 229 : 255, 2) << c.kind << c.primary;
    }
}

} // namespace
} // namespace viewtest
