/*
 * Uploads triangle and line groups through the old and the new buffer renderer and checks the
 * group record, the buffer contents read back from GL and the pixels of drawn frames. The old
 * renderer takes triangles with vertex ids and merges equal ids into indices itself, while the new
 * one is handed vertices and ready indices. Both use one resource manager, whose buffer count
 * shows whether an update made or dropped a buffer. Tests that leave context A end by selecting it
 * again for the teardown.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLBufferRenderer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLResourceManager.h"
#include "render/hbOldGLBufferRenderer.h"
#include "render/tests/StockGroups.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "render/tests/support/hbStockDrawing.h"

using CalvexTest::hbColourImage;
using CalvexTest::Quad;
using CalvexUtil::hbGLBufferManager;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbkRenderLineVertex;
using CalvexUtil::hbkRenderTriangle;
using CalvexUtil::hbkRenderVertex;

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

constexpr hbColourImage::Pixel kBackground{26, 26, 26, 255};
const Quad kLeft{-3.0f, -2.0f, -1.0f, 2.0f, -5.0f, {1, 0, 0, 1}};
const Quad kRight{1.0f, -2.0f, 3.0f, 2.0f, -5.0f, {0, 0, 1, 1}};

class BufferRenderer : public CalvexTest::hbGLTestFixture {
protected:
    // The order matters: a wrapper selects the context that is current when it is made, so A has
    // to be current before emplace. Sharing one manager lets GetBufferCount cover the buffers of
    // both renderers.
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        A().MakeCurrent();
        selected.emplace();
        oldRenderer.SetResourceManager(&manager);
        renderer.SetResourceManager(&manager);
    }
    // Runs the steps of SetUp backwards: the renderers give up their groups while A is still
    // selected, then the selection ends, and the base fixture comes last.
    void TearDown() override {
        oldRenderer.Clear();
        renderer.Clear();
        selected.reset();
        CalvexTest::hbGLTestFixture::TearDown();
    }

    // Leaves GL_ARRAY_BUFFER unbound. T has to match the stored layout, and count * sizeof(T) must
    // not exceed the buffer's size, or GL sets GL_INVALID_VALUE and copies nothing.
    template <typename T>
    std::vector<T> ReadBuffer(const CalvexUtil::hbGLBuffer& buffer, std::size_t count) {
        std::vector<T> data(count);
        gl.glBindBuffer(GL::GL_ARRAY_BUFFER, buffer.GetName());
        gl.glGetBufferSubData(GL::GL_ARRAY_BUFFER, 0, static_cast<GL::GLsizeiptr>(count * sizeof(T)), data.data());
        gl.glBindBuffer(GL::GL_ARRAY_BUFFER, 0);
        return data;
    }

    // The pixels are read from A, so A must be current here; the foreign context test repeats the
    // steps by hand to read B. The PNG is saved before the caller checks a pixel, so a failing
    // test leaves its picture behind.
    hbColourImage Draw(const CalvexUtil::hbBasicGLBufferRenderer& drawn, const std::string& frame) {
        view.Begin(false);
        CalvexTest::DrawStockGroups(drawn);
        view.End();
        hbColourImage image = A().ReadColour();
        CalvexTest::SaveFramePng(image, frame);
        return image;
    }

    // Declared before the renderers that are given its address, so it is destroyed after them.
    CalvexUtil::hbGLResourceManager manager;
    std::optional<hbGLContextWrapper> selected;
    CalvexUtil::hbOldGLBufferRenderer oldRenderer;
    CalvexUtil::hbGLBufferRenderer renderer;
    CalvexTest::StockView view;
    GL gl;
};

// Returns the text of the misc::hbException the action throws, or a marker that matches no
// expected message, so that the caller's comparison fails. Other exceptions pass through.
std::wstring MessageOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"(no exception)";
}

// Right triangle in the plane z = -5 with corners (shift, 0), (shift + 1, 0) and (shift, 1). Its
// corners share one colour, which tells from which triangle a merged vertex was taken.
hbkRenderTriangle TriangleWithIds(float shift, std::array<int32_t, 3> ids, std::array<float, 4> colour) {
    hbkRenderVertex a{{colour[0], colour[1], colour[2], colour[3]}, {shift, 0, -5}, {0, 0, 1}};
    hbkRenderVertex b = a, c = a;
    b.position[0] += 1;
    c.position[1] += 1;
    return CalvexTest::Triangle(a, b, c, ids);
}

} // namespace

// Two triangles with the vertex ids (7, 8, 9) and (9, 8, 10) in the forms the engine may number
// them: dense, sparse (the id lookup then needs a hash map) and shifted far from 0.
struct SharedIdsCase {
    const char* name;
    std::array<int32_t, 4> ids;  // the ids standing for 7, 8, 9, 10
};

class OldBufferRendererSharing : public BufferRenderer, public testing::WithParamInterface<SharedIdsCase> {};

// Ids are numbered in the order they are met: 7, 8, 9 become 0, 1, 2, then 9 and 8 are found again
// as 2 and 1, and 10 becomes 3. The values of the ids play no part, so all the cases expect the
// same indices.
TEST_P(OldBufferRendererSharing, SharedIdsBecomeOneVertexEachWithTheFirstCornersAttributes) {
    auto [i7, i8, i9, i10] = GetParam().ids;
    std::vector<hbkRenderTriangle> triangles = {TriangleWithIds(0, {i7, i8, i9}, {1, 0, 0, 1}),
                                                TriangleWithIds(5, {i9, i8, i10}, {0, 1, 0, 1})};
    oldRenderer.UpdateTriangleGroup(3, triangles.data(), triangles.size(), 0);

    const hbGLBufferManager::BufferGroup* group = oldRenderer.FindGroup(3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count, 6u);
    EXPECT_EQ(group->vertexCount, 4u);
    EXPECT_TRUE(group->indexed);
    EXPECT_FALSE(group->indexBuffer.IsEmpty());
    std::vector<uint32_t> indices = ReadBuffer<uint32_t>(group->indexBuffer, 6);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    std::vector<hbkRenderVertex> vertices = ReadBuffer<hbkRenderVertex>(group->vertexBuffer, 4);
    // Vertex 2 (id 9) is corner 2 of the first triangle, not corner 0 of the second.
    EXPECT_EQ(vertices[2].color[0], 1.0f);
    EXPECT_EQ(vertices[2].color[1], 0.0f);
    EXPECT_EQ(vertices[2].position[0], 0.0f);
    EXPECT_EQ(vertices[2].position[1], 1.0f);
    // Compared from the address of the vertex, not of its colour, so this also holds the colour to
    // the start of the layout; 16 bytes are its four floats.
    EXPECT_EQ(std::memcmp(&vertices[0], triangles[0].colors[0], 16), 0);
    EXPECT_EQ(vertices[3].position[0], 5.0f);  // id 10: corner 2 of the second triangle
    EXPECT_EQ(vertices[3].position[1], 1.0f);
    EXPECT_EQ(vertices[3].color[1], 1.0f);
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}

// Sparse moves one id about 900 million away from the others, farFromZero keeps the four adjacent
// but large, and descending meets the largest id first, which would expose a numbering by value
// instead of by first use.
INSTANTIATE_TEST_SUITE_P(Ids, OldBufferRendererSharing,
                         testing::Values(SharedIdsCase{"dense", {7, 8, 9, 10}},
                                         SharedIdsCase{"sparse", {7, 8, 900000000, 10}},
                                         SharedIdsCase{"farFromZero", {2000000007, 2000000008, 2000000009, 2000000010}},
                                         SharedIdsCase{"descending", {10, 9, 8, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A -1 as the very first id turns sharing off for the whole update: 2 triangles give 2 * 3 = 6
// vertices, although 8 and 9 occur twice. In a later corner, as in the next test, it does not.
TEST_F(BufferRenderer, OldRendererWithFirstIdMinusOneMakesSixVerticesAndNoIndexBuffer) {
    std::vector<hbkRenderTriangle> triangles = {TriangleWithIds(0, {-1, 8, 9}, {1, 0, 0, 1}),
                                                TriangleWithIds(5, {9, 8, 10}, {0, 1, 0, 1})};
    oldRenderer.UpdateTriangleGroup(3, triangles.data(), triangles.size(), 0);
    const hbGLBufferManager::BufferGroup* group = oldRenderer.FindGroup(3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count, 6u);
    EXPECT_FALSE(group->indexed);
    EXPECT_TRUE(group->indexBuffer.IsEmpty());
    EXPECT_EQ(manager.GetBufferCount(), 1u);
    std::vector<hbkRenderVertex> vertices = ReadBuffer<hbkRenderVertex>(group->vertexBuffer, 6);
    // Vertex k is corner k % 3 of triangle k / 3, so vertex 4 is corner 1 of the second triangle.
    // The sizes are four floats of colour and three each of position and normal.
    for (std::size_t k = 0; k < 6; ++k) {
        const hbkRenderTriangle& t = triangles[k / 3];
        std::size_t c = k % 3;
        EXPECT_EQ(std::memcmp(vertices[k].color, t.colors[c], 16), 0) << k;
        EXPECT_EQ(std::memcmp(vertices[k].position, t.positions[c], 12), 0) << k;
        EXPECT_EQ(std::memcmp(vertices[k].normal, t.normals[c], 12), 0) << k;
    }
}

// Each -1 gets a new vertex: 4, 5, -1 become 0, 1, 2 and -1, 5, 6 become 3, 1, 4. Five vertices
// result, where merging the two -1 corners would give four.
TEST_F(BufferRenderer, ANegativeIdInASharedGroupIsACornerOfItsOwn) {
    std::vector<hbkRenderTriangle> triangles = {TriangleWithIds(0, {4, 5, -1}, {1, 0, 0, 1}),
                                                TriangleWithIds(5, {-1, 5, 6}, {0, 1, 0, 1})};
    ASSERT_TRUE(oldRenderer.ConvertTriangles(triangles.data(), triangles.size()));
    EXPECT_EQ(oldRenderer.GetVertices().size(), 5u);
    EXPECT_EQ(oldRenderer.GetTriangleIndices(),
              (std::vector<std::array<uint32_t, 3>>{{0, 1, 2}, {3, 1, 4}}));
}

TEST_F(BufferRenderer, OldRendererLinesAreTwoVerticesPerLineWithoutIndices) {
    std::vector<CalvexUtil::hbkRenderLine> lines = {
        CalvexTest::Line({-3, 0.025f, -5}, {3, 0.025f, -5}, {1, 1, 0, 1}),
        CalvexTest::Line({0.025f, -2, -5}, {0.025f, 2, -5}, {0, 1, 1, 1})};
    // Makes the end of the second line differ from its start, so vertices 2 and 3 below show that
    // start and end colours are not mixed up.
    lines[1].endColor[0] = 0.5f;
    oldRenderer.UpdateLineGroup(4, lines.data(), lines.size());
    const hbGLBufferManager::BufferGroup* group = oldRenderer.FindGroup(4);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count, 4u);
    EXPECT_TRUE(group->indexBuffer.IsEmpty());
    std::vector<hbkRenderLineVertex> vertices = ReadBuffer<hbkRenderLineVertex>(group->vertexBuffer, 4);
    EXPECT_EQ(vertices[1].position[0], 3.0f);
    EXPECT_EQ(vertices[3].color[0], 0.5f);
    EXPECT_EQ(vertices[2].color[0], 0.0f);

    hbColourImage image = Draw(oldRenderer, "buffer_old_lines");
    EXPECT_EQ(image.At(CalvexTest::PixelX(-2), CalvexTest::PixelY(0.025f)), (hbColourImage::Pixel{255, 255, 0, 255}));
    EXPECT_EQ(image.At(CalvexTest::PixelX(0.025f), CalvexTest::PixelY(-1.9f)).g, 255);
    EXPECT_EQ(image.At(CalvexTest::PixelX(-2), CalvexTest::PixelY(1)), kBackground);
}

TEST_F(BufferRenderer, AGroupSwitchingBetweenIndexedAndPlainFormDrawsWhatItWasLastGiven) {
    std::vector<hbkRenderVertex> left = CalvexTest::QuadVertices(kLeft);
    std::vector<hbkRenderVertex> rightTriangle = CalvexTest::QuadCorners(kRight);
    rightTriangle.resize(3);  // the lower right triangle of kRight: corners (x0, y0), (x1, y0), (x0, y1)
    // The triangle's slanted side runs from (3, -2) to (1, 2), passing y = 1 at x = 1.5 and y = -1
    // at x = 2.5. So (1.5, -1.5) lies inside it and (2.5, 1.5) in the other half of the quad.
    const int leftX = CalvexTest::PixelX(-2), rightX = CalvexTest::PixelX(2.5f), lowY = CalvexTest::PixelY(-1.5f),
              highY = CalvexTest::PixelY(1.5f), rightLowX = CalvexTest::PixelX(1.5f);
    const hbColourImage::Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};

    renderer.UpdateTriangleGroup(1, left.data(), left.size(), true, CalvexTest::kQuadIndices.data(), 6, 0);
    hbColourImage indexed = Draw(renderer, "buffer_form_1_indexed");
    EXPECT_EQ(indexed.At(leftX, lowY), red);
    EXPECT_EQ(indexed.At(leftX, highY), red);
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);

    // Plain form: 3 vertices; the index buffer of 6 indices must not stay.
    renderer.UpdateTriangleGroup(1, rightTriangle.data(), 3, false, nullptr, 0, 0);
    EXPECT_TRUE(renderer.FindGroup(1)->indexBuffer.IsEmpty());
    EXPECT_EQ(manager.GetBufferCount(), 1u);
    hbColourImage plain = Draw(renderer, "buffer_form_2_plain");
    EXPECT_EQ(plain.At(leftX, lowY), kBackground);
    EXPECT_EQ(plain.At(rightLowX, lowY), blue);
    EXPECT_EQ(plain.At(rightX, highY), kBackground);  // the upper right half is not in the triangle
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);

    // Indexed again, on a group that is not empty: an index buffer is made for it.
    std::vector<hbkRenderVertex> right = CalvexTest::QuadVertices(kRight);
    renderer.UpdateTriangleGroup(1, right.data(), right.size(), true, CalvexTest::kQuadIndices.data(), 6, 0);
    EXPECT_FALSE(renderer.FindGroup(1)->indexBuffer.IsEmpty());
    EXPECT_EQ(manager.GetBufferCount(), 2u);
    hbColourImage again = Draw(renderer, "buffer_form_3_indexed");
    EXPECT_EQ(again.At(rightX, highY), blue);
    EXPECT_EQ(again.At(rightLowX, lowY), blue);
    EXPECT_EQ(again.At(leftX, lowY), kBackground);
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}

// The six leading vertices are copies of one point and are not indexed; they push the quad to
// positions 6 to 9. A range taken from the count of 6 indices would end at 5 and miss the quad.
TEST_F(BufferRenderer, IndicesMayReferToVerticesBeyondTheIndexCount) {
    // Ten vertices, the quad in the last four: the draw's index range covers the vertices.
    std::vector<hbkRenderVertex> vertices(6, CalvexTest::QuadVertices(kRight)[0]);
    for (const hbkRenderVertex& v : CalvexTest::QuadVertices(kLeft))
        vertices.push_back(v);
    std::vector<uint32_t> indices = {6, 7, 8, 8, 7, 9};
    renderer.UpdateTriangleGroup(2, vertices.data(), vertices.size(), true, indices.data(), indices.size(), 0);
    hbColourImage image = Draw(renderer, "buffer_high_indices");
    EXPECT_EQ(image.At(CalvexTest::PixelX(-2), CalvexTest::PixelY(0)), (hbColourImage::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}

TEST_F(BufferRenderer, AGroupWhoseBuffersAreUnknownInTheSelectedContextIsNotDrawn) {
    std::wostringstream out;
    manager.GetErrorHandler().SetMode(CalvexUtil::hbErrorHandler::kLog);
    manager.GetErrorHandler().SetOutputStream(&out);
    std::vector<hbkRenderVertex> left = CalvexTest::QuadVertices(kLeft);
    renderer.UpdateTriangleGroup(1, left.data(), left.size(), true, CalvexTest::kQuadIndices.data(), 6, 0);
    selected.reset();

    B().MakeCurrent();
    {
        hbGLContextWrapper b;
        view.Begin(false);
        CalvexTest::DrawStockGroups(renderer);
        view.End();
        EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
        hbColourImage image = B().ReadColour();
        CalvexTest::SaveFramePng(image, "buffer_foreign_context");
        EXPECT_EQ(image.At(CalvexTest::PixelX(-2), CalvexTest::PixelY(0)), kBackground);
    }
    EXPECT_EQ(out.str(), L"Error! Cannot bind invalid hbGLBuffer\n");
    // The stream is local to the test while the manager lives on into TearDown, where a report
    // would otherwise reach a destroyed stream.
    manager.GetErrorHandler().SetOutputStream(nullptr);
    // TearDown clears the renderers, so the context in which their buffers were made has to be
    // current and selected again.
    A().MakeCurrent();
    selected.emplace();
}

// After four refused updates neither the groups nor a buffer exist, so a bad argument must be
// found before anything is created.
TEST_F(BufferRenderer, BadUpdatesThrowAndChangeNothing) {
    std::vector<hbkRenderVertex> left = CalvexTest::QuadVertices(kLeft);
    // Four vertices allow indices 0 to 3, so the last entry, 4 at position 5, is the one reported.
    std::vector<uint32_t> outOfRange = {0, 1, 2, 2, 1, 4};
    EXPECT_EQ(MessageOf([&] { renderer.updateGroup(1, 2, 4, 40, left.data(), 0, 4, nullptr); }),
              L"CalvexUtil::hbGLBufferManager::updateGroup: Unknown primitives type");
    EXPECT_EQ(MessageOf([&] { renderer.UpdateTriangleGroup(1, left.data(), 4, true, outOfRange.data(), 6, 0); }),
              L"CalvexUtil::hbGLBufferManager::updateGroup: group 1: index 5 is 4, beyond the last of 4 vertices");
    EXPECT_EQ(MessageOf([&] { renderer.UpdateLineGroup(1, nullptr, 2, false, nullptr, 0); }),
              L"CalvexUtil::hbGLBufferManager::updateGroup: group 1: no vertex array for 2 vertices");
    EXPECT_EQ(MessageOf([&] { oldRenderer.UpdateTriangleGroup(9, nullptr, 1, 0); }),
              L"CalvexUtil::hbOldGLBufferRenderer::UpdateTriangleGroup: group 9: no array for 1 triangles");
    EXPECT_EQ(renderer.FindGroup(1), nullptr);
    EXPECT_EQ(oldRenderer.FindGroup(9), nullptr);
    EXPECT_EQ(manager.GetBufferCount(), 0u);
}

TEST_F(BufferRenderer, UnknownIdsAreIgnored) {
    EXPECT_NO_THROW(renderer.UpdateGroupVisibility(42, false));
    EXPECT_NO_THROW(oldRenderer.DeleteGroup(42));
    EXPECT_TRUE(renderer.GetTriangleGroups().empty());
    EXPECT_TRUE(oldRenderer.GetLineGroups().empty());
}

// Without a context GL hands out no buffer names. The update still records the group, but with
// empty buffers that the manager does not count; a later update with a context fills them in.
TEST_F(BufferRenderer, BuffersThatGotNoNameAreLeftUnboundAndTheNextUpdateMakesThem) {
    std::vector<hbkRenderVertex> left = CalvexTest::QuadVertices(kLeft);
    selected.reset();
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    renderer.UpdateTriangleGroup(1, left.data(), left.size(), true, CalvexTest::kQuadIndices.data(), 6, 0);
    const hbGLBufferManager::BufferGroup* group = renderer.FindGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->vertexBuffer.IsEmpty());
    EXPECT_TRUE(group->indexBuffer.IsEmpty());
    EXPECT_EQ(manager.GetBufferCount(), 0u);

    A().MakeCurrent();
    selected.emplace();
    // Drawn before the retry, the group has nothing to bind and is skipped.
    hbColourImage skipped = Draw(renderer, "buffer_unnamed_skipped");
    EXPECT_EQ(skipped.At(CalvexTest::PixelX(-2), CalvexTest::PixelY(0)), kBackground);
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);

    // The same call as before now finds a context and makes both buffers, so the group needs no
    // deletion first.
    renderer.UpdateTriangleGroup(1, left.data(), left.size(), true, CalvexTest::kQuadIndices.data(), 6, 0);
    EXPECT_EQ(manager.GetBufferCount(), 2u);
    hbColourImage drawn = Draw(renderer, "buffer_unnamed_retried");
    EXPECT_EQ(drawn.At(CalvexTest::PixelX(-2), CalvexTest::PixelY(0)), (hbColourImage::Pixel{255, 0, 0, 255}));
}
