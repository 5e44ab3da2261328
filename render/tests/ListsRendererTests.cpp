/*
 * Feeds triangle and line groups to the two list renderers, draws the compiled display lists
 * through a stock view and checks single pixels of the frame. Both renderers share one resource
 * manager, whose error handler logs into a string, so the tests can compare the reports word for
 * word as well as the number of lists. Other tests cover the failures: an unknown group, no
 * current context, a list that belongs to another context, and bad input arrays. Updates that
 * compile need the right context current and held by a wrapper.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLListsRenderer.h"
#include "render/hbGLResourceManager.h"
#include "render/hbOldGLListsRenderer.h"
#include "render/tests/StockGroups.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "render/tests/support/hbStockDrawing.h"

using CalvexTest::hbColourImage;
using CalvexTest::PixelX;
using CalvexTest::PixelY;
using CalvexTest::Quad;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbkRenderVertex;

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

constexpr hbColourImage::Pixel kBackground{26, 26, 26, 255};
constexpr hbColourImage::Pixel kRed{255, 0, 0, 255};
const Quad kQuad{-2.0f, -2.0f, 2.0f, 2.0f, -5.0f, {1, 0, 0, 1}};

class ListsRenderer : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        // The manager has an error handler of its own, apart from the one behind Reports(), so its
        // messages are collected separately.
        manager.GetErrorHandler().SetMode(CalvexUtil::hbErrorHandler::kLog);
        manager.GetErrorHandler().SetOutputStream(&managerReports);
        renderer.SetResourceManager(&manager);
        oldRenderer.SetResourceManager(&manager);
    }
    void TearDown() override {
        // A test may end with another context current or none. The lists were made in A, so A has
        // to be current and held while the renderers give them up.
        A().MakeCurrent();
        {
            hbGLContextWrapper a;
            renderer.Clear();
            oldRenderer.Clear();
        }
        // Detaches the string stream, so that the handler no longer writes to it.
        manager.GetErrorHandler().SetOutputStream(nullptr);
        CalvexTest::hbGLTestFixture::TearDown();
    }

    // The context must already be current and held by a wrapper: it is not made current here, just
    // read from once the view has ended.
    hbColourImage Draw(CalvexTest::hbHeadlessGLContext& context, const CalvexUtil::hbGLListsManager& drawn,
                       const std::string& frame) {
        view.Begin(false);
        CalvexTest::DrawStockGroups(drawn);
        view.End();
        hbColourImage image = context.ReadColour();
        CalvexTest::SaveFramePng(image, frame);
        return image;
    }

    // Members are destroyed in reverse order, so the manager outlives both renderers that point to
    // it, and the stream outlives the manager.
    std::wostringstream managerReports;
    CalvexUtil::hbGLResourceManager manager;
    CalvexUtil::hbGLListsRenderer renderer;
    CalvexUtil::hbOldGLListsRenderer oldRenderer;
    CalvexTest::StockView view;
    GL gl;
};

// Returns the text of the hbException that the action throws. An action that throws nothing gives
// a text no test expects, so the comparison fails; an exception of another type passes through to
// the test framework.
std::wstring MessageOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"(no exception)";
}

const std::wstring kNotFound = L"CalvexUtil::hbGLListsManager::UpdateGroupVisibility: Group not found in the container!";

} // namespace

TEST_F(ListsRenderer, TheIndexedFlagChoosesBetweenIndicesAndVerticesInOrder) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    std::vector<hbkRenderVertex> vertices = CalvexTest::QuadVertices(kQuad);
    // The quad reaches from -2 to 2, so both points are inside it, one on each side of the
    // diagonal that divides its two triangles.
    const int lowerLeftX = PixelX(-1.5f), lowerLeftY = PixelY(-1.5f), upperRightX = PixelX(1.5f),
              upperRightY = PixelY(1.5f);

    // Six indices give two triangles, so both sample points are red.
    renderer.UpdateTriangleGroup(1, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6, 0);
    hbColourImage byIndex = Draw(A(), renderer, "lists_indexed_true");
    EXPECT_EQ(byIndex.At(lowerLeftX, lowerLeftY), kRed);
    EXPECT_EQ(byIndex.At(upperRightX, upperRightY), kRed);

    // Not indexed: vertices 0, 1, 2 make the lower left triangle; vertex 3 is left over.
    renderer.UpdateTriangleGroup(1, vertices.data(), 4, false, CalvexTest::kQuadIndices.data(), 6, 0);
    hbColourImage inOrder = Draw(A(), renderer, "lists_indexed_false");
    EXPECT_EQ(inOrder.At(lowerLeftX, lowerLeftY), kRed);
    EXPECT_EQ(inOrder.At(upperRightX, upperRightY), kBackground);
    EXPECT_EQ(manager.GetListCount(), 1u);  // the list is reused
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
    EXPECT_EQ(managerReports.str(), L"");
}

TEST_F(ListsRenderer, OldRendererCompilesCornersAndLineEnds) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    std::vector<CalvexUtil::hbkRenderTriangle> triangles = CalvexTest::QuadTriangles(kQuad, 7);
    oldRenderer.UpdateTriangleGroup(2, triangles.data(), triangles.size(), 0);
    // A line from (-3.5, -2.5) red to (3.5, -2.5) blue: the colour runs from red to blue.
    std::vector<CalvexUtil::hbkRenderLine> lines = {
        CalvexTest::Line({-3.5f, -2.475f, -3}, {3.5f, -2.475f, -3}, {1, 0, 0, 1})};
    // The end colour becomes (0, 0, 1), while the start keeps the red it was made with.
    lines[0].endColor[0] = 0;
    lines[0].endColor[2] = 1;
    oldRenderer.UpdateLineGroup(2, lines.data(), lines.size());
    hbColourImage image = Draw(A(), oldRenderer, "lists_old_quad_and_line");
    EXPECT_EQ(image.At(PixelX(1.5f), PixelY(1.5f)), kRed);
    hbColourImage::Pixel start = image.At(PixelX(-3.4f), PixelY(-2.475f));
    hbColourImage::Pixel end = image.At(PixelX(3.4f), PixelY(-2.475f));
    EXPECT_GT(start.r, 240);
    EXPECT_LT(start.b, 15);
    EXPECT_LT(end.r, 15);
    EXPECT_GT(end.b, 240);
    // The triangle group and the line group share id 2 but have a list each.
    EXPECT_EQ(manager.GetListCount(), 2u);
}

TEST_F(ListsRenderer, VisibilityOfAnUnknownIdThrowsAndALineGroupIdSetsTheLineGroup) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    EXPECT_EQ(MessageOf([&] { renderer.UpdateGroupVisibility(5, false); }), kNotFound);
    EXPECT_EQ(MessageOf([&] { oldRenderer.UpdateGroupVisibility(5, true); }), kNotFound);

    std::vector<CalvexUtil::hbkRenderLine> lines = {CalvexTest::Line({0, 0, -5}, {1, 0, -5}, {1, 1, 1, 1})};
    oldRenderer.UpdateLineGroup(5, lines.data(), 1);
    // Id 5 now exists as a line group alone. The call must find it there and must not add a
    // triangle group under the same id, which the last check confirms.
    oldRenderer.UpdateGroupVisibility(5, false);
    EXPECT_FALSE(oldRenderer.GetLineGroups().at(5).visible);
    EXPECT_TRUE(oldRenderer.GetTriangleGroups().empty());
}

TEST_F(ListsRenderer, AListThatGotNoNameIsLeftUnboundAndTheNextUpdateMakesOne) {
    std::vector<hbkRenderVertex> vertices = CalvexTest::QuadVertices(kQuad);
    // No context at all: no name can be made and nothing may be compiled.
    renderer.UpdateTriangleGroup(1, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6, 0);
    // The group is stored even though its list has no name. This reference is used again after the
    // second update, which fills the list of the same group instead of replacing the group.
    const CalvexUtil::hbGLList& list = renderer.GetTriangleGroups().at(1).list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(manager.GetListCount(), 0u);

    A().MakeCurrent();
    hbGLContextWrapper a;
    // Drops what the attempt without a context may have logged, so the final check covers the
    // second update and the drawing.
    managerReports.str(L"");
    EXPECT_NO_THROW(renderer.UpdateTriangleGroup(1, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6, 0));
    EXPECT_NE(list.GetName(), 0u);
    EXPECT_EQ(Draw(A(), renderer, "lists_retried").At(PixelX(1.5f), PixelY(1.5f)), kRed);
    EXPECT_EQ(managerReports.str(), L"");
}

TEST_F(ListsRenderer, AListThatCannotBeOpenedSendsNoVertexIntoTheFrame) {
    std::vector<hbkRenderVertex> vertices = CalvexTest::QuadVertices(kQuad);
    {
        // A's wrapper closes with this block, before B is made current and gets a wrapper of its
        // own.
        A().MakeCurrent();
        hbGLContextWrapper a;
        renderer.UpdateTriangleGroup(1, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6, 0);
    }
    B().MakeCurrent();
    {
        hbGLContextWrapper b;
        // The view is begun before the update, so vertices sent outside a list would land in this
        // frame and colour its middle red.
        view.Begin(false);
        // The group's list belongs to A: B does not know its name, so nothing is compiled, and
        // nothing may be drawn in immediate mode either.
        renderer.UpdateTriangleGroup(1, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6, 0);
        // Called directly, because the name is unknown to B and the call itself has to be refused
        // and reported.
        renderer.GetTriangleGroups().at(1).list.Call();
        view.End();
        // The refusal must come before OpenGL sees the foreign name, so no error flag may be set.
        EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
        hbColourImage image = B().ReadColour();
        CalvexTest::SaveFramePng(image, "lists_foreign_context");
        EXPECT_EQ(image.At(PixelX(0), PixelY(0)), kBackground);
    }
    // The whole log is compared, so an extra, missing or reordered report fails the test.
    EXPECT_EQ(managerReports.str(), L"Error! Cannot compile invalid hbGLList\nError! Cannot call invalid hbGLList\n"
                                    L"Error! GL List is CRITICALLY invalid\n");
    // Back in A the list still holds the first compile.
    A().MakeCurrent();
    hbGLContextWrapper a;
    EXPECT_EQ(Draw(A(), renderer, "lists_home_context").At(PixelX(0), PixelY(0)), kRed);
}

TEST_F(ListsRenderer, IndicesBeyondTheVerticesThrowBeforeAnythingIsCompiled) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    std::vector<hbkRenderVertex> vertices = CalvexTest::QuadVertices(kQuad);
    // Four vertices allow the indices 0 to 3. The last entry, at position 5, is 4, the smallest
    // value out of range, and the message names both position and value.
    std::vector<uint32_t> indices = {0, 1, 2, 2, 1, 4};
    EXPECT_EQ(MessageOf([&] { renderer.UpdateTriangleGroup(3, vertices.data(), 4, true, indices.data(), 6, 0); }),
              L"CalvexUtil::hbGLListsRenderer::UpdateTriangleGroup: group 3: index 5 is 4, beyond the last of 4 "
              L"vertices");
    // Not indexed, the same indices are not read.
    EXPECT_NO_THROW(renderer.UpdateTriangleGroup(3, vertices.data(), 4, false, indices.data(), 6, 0));
    // A null array is refused because the count says 2; the message again names the group and the
    // count.
    EXPECT_EQ(MessageOf([&] { oldRenderer.UpdateLineGroup(3, nullptr, 2); }),
              L"CalvexUtil::hbOldGLListsRenderer::UpdateLineGroup: group 3: no array for 2 lines");
    // Neither the refused updates nor the accepted one may leave an OpenGL error behind.
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}
