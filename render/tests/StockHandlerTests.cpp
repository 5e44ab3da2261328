// The stock handler with a recording engine whose Draw pushes scripted groups: the picture in
// each renderer mode, the triangle and vertex-buffer switches, back-to-front order while
// blending, the GL state around Draw, Reset and the view's mode change; and the engine
// library as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "engine/calvex/tests/CalvexLibrary.h"
#include "foundation/hbException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLLoader.h"
#include "render/hbkStockHandler.h"
#include "render/tests/StockGroups.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexTest::PixelX;
using CalvexTest::PixelY;
using CalvexTest::Quad;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbkRendererMode;
using CalvexUtil::hbkStockHandler;

namespace {

// GL state read back in the tests (not among the layer's constants).
constexpr unsigned kPolygonMode = 0x0B40;
constexpr unsigned kDepthWritemask = 0x0B72;
constexpr unsigned kDepthFunc = 0x0B74;
constexpr unsigned kStencilFail = 0x0B94;
constexpr unsigned kStencilPassDepthFail = 0x0B95;
constexpr unsigned kStencilPassDepthPass = 0x0B96;
constexpr unsigned kAttribStackDepth = 0x0BB0;
constexpr unsigned kPolygonOffsetFactor = 0x8038;
constexpr unsigned kPolygonOffsetUnits = 0x2A00;

const cadcam::hb3dBoundingBox<float> kBox(cadcam::hbTPoint3d<float>(-4, -3, -10), cadcam::hbTPoint3d<float>(4, 3, 0));

const hbkRendererMode kModes[] = {hbkRendererMode::OldGLBuffer, hbkRendererMode::GLBuffer,
                                  hbkRendererMode::OldGLLists, hbkRendererMode::GLLists};
std::string NameOf(hbkRendererMode mode) {
    const char* names[] = {"old_buffer", "buffer", "old_lists", "lists"};
    return names[static_cast<int>(mode)];
}

// What the scripted engine does to the renderer it is given: push quads as a triangle group
// (indexed renderers get shared vertices with indices, others triangle records), push a line
// group, change visibility or delete.
struct Push {
    enum Kind { Triangles, Lines, Visibility, Delete } kind;
    int32_t id;
    std::vector<Quad> quads = {};
    std::vector<CalvexUtil::hbkRenderLine> lines = {};
    bool visible = true;
};

void Apply(CalvexUtil::hbkAbstractRendererBase* renderer, const Push& push) {
    auto* indexed = dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(renderer);
    auto* plain = dynamic_cast<CalvexUtil::hbkAbstractRenderer*>(renderer);
    ASSERT_TRUE(indexed != nullptr || plain != nullptr);
    switch (push.kind) {
    case Push::Triangles:
        if (indexed) {
            std::vector<CalvexUtil::hbkRenderVertex> vertices;
            std::vector<uint32_t> indices;
            for (const Quad& quad : push.quads) {
                const uint32_t base = static_cast<uint32_t>(vertices.size());
                for (const auto& v : CalvexTest::QuadVertices(quad))
                    vertices.push_back(v);
                for (uint32_t index : CalvexTest::kQuadIndices)
                    indices.push_back(base + index);
            }
            indexed->UpdateTriangleGroup(push.id, vertices.data(), vertices.size(), true, indices.data(),
                                         indices.size(), 0);
        } else {
            std::vector<CalvexUtil::hbkRenderTriangle> triangles;
            for (const Quad& quad : push.quads)
                for (const auto& t : CalvexTest::QuadTriangles(quad, -1))
                    triangles.push_back(t);
            plain->UpdateTriangleGroup(push.id, triangles.data(), triangles.size(), 0);
        }
        break;
    case Push::Lines:
        if (indexed) {
            std::vector<CalvexUtil::hbkRenderLineVertex> vertices;
            for (const auto& line : push.lines)
                for (const auto& v : CalvexTest::LineVertices(line))
                    vertices.push_back(v);
            indexed->UpdateLineGroup(push.id, vertices.data(), vertices.size(), false, nullptr, 0);
        } else {
            plain->UpdateLineGroup(push.id, push.lines.data(), push.lines.size());
        }
        break;
    case Push::Visibility: renderer->UpdateGroupVisibility(push.id, push.visible); break;
    case Push::Delete: renderer->DeleteGroup(push.id); break;
    }
}

// An engine that keeps a stock of pushes and sends all of them on the first Draw into a new
// renderer and after InvalidateWorkpiece, and nothing otherwise, as the engine sends only
// changes; Next pushes are sent once by the next Draw.
struct ScriptedEngine {
    CalvexTesting::RecordingEngine engine;
    std::vector<Push> stock;
    std::vector<Push> next;
    const void* lastRenderer = nullptr;
    int invalidations = 0;

    ScriptedEngine() {
        engine.SetDrawer([this](CalvexUtil::hbkAbstractRendererBase* renderer) {
            const int invalidated = engine.Count("InvalidateWorkpiece");
            if (renderer != lastRenderer || invalidated != invalidations) {
                for (const Push& push : stock)
                    Apply(renderer, push);
                lastRenderer = renderer;
                invalidations = invalidated;
            }
            std::vector<Push> pushes;
            pushes.swap(next);
            for (const Push& push : pushes)
                Apply(renderer, push);
            return true;
        });
    }
};

// The scene: a red quad (group 1) and a green quad (group 2) side by side, a blue quad
// (group 3) hidden after its push, a white edge (line group 4) across both quads in their
// plane, and a yellow edge (line group 5) hidden.
std::vector<Push> Scene() {
    return {
        {Push::Triangles, 1, {{-3.5f, -2, -0.5f, 2, -5, {1, 0, 0, 1}}}},
        {Push::Triangles, 2, {{0.5f, -2, 3.5f, 2, -5, {0, 1, 0, 1}}}},
        {Push::Triangles, 3, {{-1, -2.75f, 1, -2.25f, -5, {0, 0, 1, 1}}}},
        {Push::Visibility, 3, {}, {}, false},
        {Push::Lines, 4, {}, {CalvexTest::Line({-3.5f, 1.025f, -5}, {3.5f, 1.025f, -5}, {1, 1, 1, 1})}},
        {Push::Lines, 5, {}, {CalvexTest::Line({-3.5f, -0.975f, -5}, {3.5f, -0.975f, -5}, {1, 1, 0, 1})}},
        {Push::Visibility, 5, {}, {}, false},
    };
}

struct GLState {
    bool lighting, colourMaterial, offsetFill, blend, depthTest, stencilTest, cullFace;
    int depthFunc, depthMask, polygonMode, stencil[3], attribDepth;
    float offsetFactor, offsetUnits;
    bool operator==(const GLState&) const = default;
};

class StockHandler : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    void TearDown() override {
        CalvexUtil::SetGLSymbolLookup({});
        CalvexTest::hbGLTestFixture::TearDown();
    }
    GLState State() const {
        GLState s{};
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
        s.offsetFill = glIsEnabled(GL_POLYGON_OFFSET_FILL);
        s.blend = glIsEnabled(GL_BLEND);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.stencilTest = glIsEnabled(GL_STENCIL_TEST);
        s.cullFace = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(kDepthFunc, &s.depthFunc);
        glGetIntegerv(kDepthWritemask, &s.depthMask);
        int modes[2] = {};
        glGetIntegerv(kPolygonMode, modes);
        s.polygonMode = modes[0];
        glGetIntegerv(kStencilFail, &s.stencil[0]);
        glGetIntegerv(kStencilPassDepthFail, &s.stencil[1]);
        glGetIntegerv(kStencilPassDepthPass, &s.stencil[2]);
        glGetIntegerv(kAttribStackDepth, &s.attribDepth);
        glGetFloatv(kPolygonOffsetFactor, &s.offsetFactor);
        glGetFloatv(kPolygonOffsetUnits, &s.offsetUnits);
        return s;
    }
    std::string Pixel(const CalvexTest::hbColourImage& image, float x, float y) const {
        auto p = image.At(PixelX(x), PixelY(y));
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
    // One frame of the handler in the lit stock view.
    CalvexTest::hbColourImage Frame(hbkStockHandler& handler, const std::string& name) {
        view.Begin(true);
        handler.Draw();
        view.End();
        auto frame = A().ReadColour();
        CalvexTest::SaveFramePng(frame, name);
        return frame;
    }
    CalvexTest::StockView view;
};

const char* kBackground = "26,26,26";
const char* kRed = "204,0,0";  // lit: 0.8 of the colour
const char* kGreen = "0,204,0";
const char* kWhite = "255,255,255";  // edges are drawn without lighting

TEST_F(StockHandler, TheModeAtConstructionFollowsTheGLLevel) {
    static const char* version = nullptr;
    CalvexUtil::SetGLSymbolLookup([](const char* name) -> CalvexUtil::hbGLProc {
        if (std::strcmp(name, "glGetString") == 0)
            return reinterpret_cast<CalvexUtil::hbGLProc>(+[](unsigned which) -> const unsigned char* {
                return reinterpret_cast<const unsigned char*>(which == GL_VERSION ? version : nullptr);
            });
        return CalvexUtil::DefaultGLSymbolLookup(name);
    });
    CalvexTesting::RecordingEngine engine;
    const struct {
        const char* version;
        hbkRendererMode mode;
    } cases[] = {{"1.3", hbkRendererMode::GLLists},
                 {"1.4", hbkRendererMode::GLBuffer},
                 {"4.5 (Compatibility Profile) Mesa", hbkRendererMode::GLBuffer},
                 {nullptr, hbkRendererMode::GLLists}};
    A().MakeCurrent();
    for (const auto& c : cases) {
        version = c.version;
        hbkStockHandler handler(&engine, kBox);
        EXPECT_EQ(handler.rendererMode, c.mode) << (c.version ? c.version : "no version");
        EXPECT_TRUE(handler.drawTriangles);
        EXPECT_TRUE(handler.drawVertexBuffers);
        // What the section-plane renderer places its planes by.
        const CalvexUtil::hbkSectionPlaneRenderable& renderable = handler;
        EXPECT_EQ(renderable.boundingBox.min, kBox.min);
        EXPECT_EQ(renderable.boundingBox.max, kBox.max);
    }
    EXPECT_THROW(hbkStockHandler(nullptr, kBox), misc::hbException);
}

TEST_F(StockHandler, EachModeDrawsTheShownGroupsWithEdgesOnTop) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    for (hbkRendererMode mode : kModes) {
        SCOPED_TRACE(NameOf(mode));
        ScriptedEngine scripted;
        scripted.stock = Scene();
        hbkStockHandler handler(&scripted.engine, kBox);
        handler.rendererMode = mode;
        const auto frame = Frame(handler, "stock_handler_" + NameOf(mode));
        EXPECT_EQ(Pixel(frame, -2, 0), kRed);
        EXPECT_EQ(Pixel(frame, 2, 0), kGreen);
        EXPECT_EQ(Pixel(frame, 0, 0), kBackground);
        EXPECT_EQ(Pixel(frame, 0, -2.5f), kBackground);  // the hidden blue quad
        EXPECT_EQ(Pixel(frame, -2, 1.025f), kWhite);          // the edge, in the quads' plane
        EXPECT_EQ(Pixel(frame, 2, 1.025f), kWhite);
        EXPECT_EQ(Pixel(frame, -2, -0.975f), kRed);           // the hidden yellow edge
        auto depth = A().ReadDepth();
        EXPECT_NEAR(depth.At(PixelX(-2), PixelY(0)), CalvexTest::WindowDepth(-5), 1e-4f);
        std::vector<int32_t> order = handler.GetGroupOrder();
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int32_t>{1, 2}));

        // The engine sends nothing new: the renderer's groups draw the same picture.
        const auto again = Frame(handler, "stock_handler_again_" + NameOf(mode));
        EXPECT_EQ(again.rgba, frame.rgba);
        EXPECT_EQ(scripted.engine.Count("Draw"), 2);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StockHandler, TheTriangleAndVertexBufferSwitches) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    const struct {
        const char* name;
        bool triangles, vertexBuffers;
        bool buffersDraw[2];  // quads, edges in the buffer modes
        bool listsDraw[2];    // quads, edges in the list modes
    } cases[] = {
        {"triangles off: edges only", false, true, {false, true}, {false, true}},
        {"vertex buffers off: nothing in the buffer modes", true, false, {false, false}, {true, true}},
    };
    for (const auto& c : cases)
        for (hbkRendererMode mode : kModes) {
            SCOPED_TRACE(std::string(c.name) + " " + NameOf(mode));
            ScriptedEngine scripted;
            scripted.stock = Scene();
            hbkStockHandler handler(&scripted.engine, kBox);
            handler.rendererMode = mode;
            handler.drawTriangles = c.triangles;
            handler.drawVertexBuffers = c.vertexBuffers;
            const auto frame = Frame(handler, "stock_handler_switch_" + NameOf(mode));
            const bool* draws = static_cast<int>(mode) < 2 ? c.buffersDraw : c.listsDraw;
            EXPECT_EQ(Pixel(frame, -2, 0), draws[0] ? kRed : kBackground);
            EXPECT_EQ(Pixel(frame, 2, 1.025f), draws[1] ? kWhite : (draws[0] ? kGreen : kBackground));
            // The engine still fills the renderer.
            std::size_t held = 0;
            switch (mode) {
            case hbkRendererMode::OldGLBuffer: held = handler.GetOldBufferRenderer().GetTriangleGroups().size(); break;
            case hbkRendererMode::GLBuffer: held = handler.GetBufferRenderer().GetTriangleGroups().size(); break;
            case hbkRendererMode::OldGLLists: held = handler.GetOldListsRenderer().GetTriangleGroups().size(); break;
            case hbkRendererMode::GLLists: held = handler.GetListsRenderer().GetTriangleGroups().size(); break;
            }
            EXPECT_EQ(held, 3u);
        }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StockHandler, WithBlendingTheFarthestGroupIsDrawnFirst) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    for (hbkRendererMode mode : kModes) {
        SCOPED_TRACE(NameOf(mode));
        ScriptedEngine scripted;
        // Half transparent: green near (group 1), red far (group 2), overlapping in x [-1, 1].
        scripted.stock = {{Push::Triangles, 1, {{-1, -1, 3, 1, -3, {0, 1, 0, 0.5f}}}},
                          {Push::Triangles, 2, {{-3, -1, 1, 1, -9, {1, 0, 0, 0.5f}}}}};
        hbkStockHandler handler(&scripted.engine, kBox);
        handler.rendererMode = mode;
        view.Begin(true);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        handler.Draw();
        glDisable(GL_BLEND);
        view.End();
        const auto frame = A().ReadColour();
        CalvexTest::SaveFramePng(frame, "stock_handler_blended_" + NameOf(mode));
        EXPECT_EQ(handler.GetGroupOrder(), (std::vector<int32_t>{2, 1}));
        // Back to front: the near green over the far red over the background. Front to back,
        // the depth test would have dropped the red.
        const auto overlap = frame.At(PixelX(0), PixelY(0));
        // Lit, each quad gives 0.8 of its colour: red 204 over 26, then green 204 over that.
        EXPECT_NEAR(overlap.r, 0.5 * (0.5 * 204 + 0.5 * 26), 2.0);
        EXPECT_NEAR(overlap.g, 0.5 * 204 + 0.5 * (0.5 * 26), 2.0);
    }
}

TEST_F(StockHandler, DrawLeavesTheGLStateAsFoundAlsoWhenItThrows) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    const struct {
        const char* name;
        bool lighting, colourMaterial;
    } states[] = {{"lighting and colour material off", false, false}, {"both on", true, true},
                  {"lighting only", true, false}};
    for (hbkRendererMode mode : kModes)
        for (const auto& s : states) {
            SCOPED_TRACE(NameOf(mode) + " " + s.name);
            ScriptedEngine scripted;
            scripted.stock = Scene();
            hbkStockHandler handler(&scripted.engine, kBox);
            handler.rendererMode = mode;
            view.Begin(s.lighting);
            if (!s.colourMaterial)
                glDisable(GL_COLOR_MATERIAL);
            glEnable(GL_STENCIL_TEST);
            glStencilOp(GL_REPLACE, GL_INCR, GL_DECR);
            glDepthFunc(GL_LEQUAL);
            glPolygonOffset(3.0f, 4.0f);
            glEnable(GL_CULL_FACE);
            const GLState before = State();
            handler.Draw();
            EXPECT_EQ(State(), before);

            // A renderer that throws inside the engine's Draw: a list renderer refuses the
            // visibility of a group it does not hold, a buffer renderer an index past its
            // vertices.
            CalvexUtil::hbkRenderVertex vertex{};
            const uint32_t badIndices[3] = {0, 0, 7};
            scripted.engine.SetDrawer([&](CalvexUtil::hbkAbstractRendererBase* renderer) {
                if (static_cast<int>(mode) >= 2)
                    renderer->UpdateGroupVisibility(99, false);
                else if (auto* indexed = dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(renderer))
                    indexed->UpdateTriangleGroup(9, &vertex, 1, true, badIndices, 3, 0);
                else
                    throw misc::hbException(0, L"engine failure");
                return true;
            });
            EXPECT_THROW(handler.Draw(), misc::hbException);
            EXPECT_EQ(State(), before);
            // A pending GL error stops Draw at the view ray, before the engine is asked.
            const int draws = scripted.engine.Count("Draw");
            glMatrixMode(0x1234);  // GL_INVALID_ENUM
            EXPECT_THROW(handler.Draw(), misc::hbException);
            EXPECT_EQ(scripted.engine.Count("Draw"), draws);
            EXPECT_EQ(State(), before);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_CULL_FACE);
            glPolygonOffset(0.0f, 0.0f);
        }
}

TEST_F(StockHandler, AThrowWhileTheGroupsAreDrawnStillRestoresTheState) {
    ScriptedEngine scripted;
    scripted.stock = Scene();
    hbkStockHandler handler(&scripted.engine, kBox);
    handler.rendererMode = hbkRendererMode::GLLists;
    {
        A().MakeCurrent();
        hbGLContextWrapper wrapper;
        Frame(handler, "stock_handler_before_throw");
    }
    // Drawn in context B, the lists of context A are invalid: the manager's report, in
    // throwing mode, leaves the triangle pass.
    handler.GetResourceManager().GetErrorHandler().SetMode(2);
    B().MakeCurrent();
    {
        hbGLContextWrapper wrapper;
        view.Begin(false);
        const GLState before = State();
        EXPECT_THROW(handler.Draw(), misc::hbException);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
    handler.GetResourceManager().GetErrorHandler().SetMode(0);
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    handler.Reset();
}

TEST_F(StockHandler, AGroupTheRendererRefusedIsSkipped) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    ScriptedEngine scripted;
    scripted.stock = Scene();
    hbkStockHandler handler(&scripted.engine, kBox);
    handler.rendererMode = hbkRendererMode::GLBuffer;
    Frame(handler, "stock_handler_before_refusal");
    // The sorter records group 9 before the renderer refuses it.
    CalvexUtil::hbkRenderVertex vertex{};
    const uint32_t badIndices[3] = {0, 0, 7};
    scripted.engine.SetDrawer([&](CalvexUtil::hbkAbstractRendererBase* renderer) {
        dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer&>(*renderer).UpdateTriangleGroup(9, &vertex, 1, true,
                                                                                            badIndices, 3, 0);
        return true;
    });
    EXPECT_THROW(Frame(handler, "stock_handler_refusal"), misc::hbException);
    scripted.engine.SetDrawer([](CalvexUtil::hbkAbstractRendererBase*) { return true; });
    const auto frame = Frame(handler, "stock_handler_after_refusal");
    std::vector<int32_t> order = handler.GetGroupOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 9}));
    EXPECT_EQ(Pixel(frame, -2, 0), kRed);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StockHandler, ResetEmptiesEverythingAndTheViewsModeChangeRedrawsTheSamePicture) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    ScriptedEngine scripted;
    scripted.stock = Scene();
    hbkStockHandler handler(&scripted.engine, kBox);
    handler.rendererMode = hbkRendererMode::GLBuffer;
    const auto first = Frame(handler, "stock_handler_mode_before");
    EXPECT_GT(handler.GetResourceManager().GetBufferCount(), 0u);

    // Reset without InvalidateWorkpiece: the engine sends nothing, so nothing is drawn.
    handler.Reset();
    EXPECT_EQ(handler.GetResourceManager().GetBufferCount(), 0u);
    EXPECT_TRUE(handler.GetBufferRenderer().GetTriangleGroups().empty());
    EXPECT_TRUE(handler.GetSorter().GetInternal().GetGroups().empty());
    const auto empty = Frame(handler, "stock_handler_reset");
    EXPECT_EQ(Pixel(empty, -2, 0), kBackground);

    // The view's protocol through every mode and back.
    for (hbkRendererMode mode : {hbkRendererMode::GLLists, hbkRendererMode::OldGLBuffer, hbkRendererMode::OldGLLists,
                                 hbkRendererMode::GLBuffer}) {
        SCOPED_TRACE(NameOf(mode));
        handler.Reset();
        scripted.engine.InvalidateWorkpiece();
        handler.rendererMode = mode;
        const auto frame = Frame(handler, "stock_handler_mode_" + NameOf(mode));
        EXPECT_EQ(frame.rgba, first.rgba);
        EXPECT_EQ(handler.GetResourceManager().GetListCount() > 0, static_cast<int>(mode) >= 2);
        EXPECT_EQ(handler.GetResourceManager().GetBufferCount() > 0, static_cast<int>(mode) < 2);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StockHandler, InvalidModeIsRefusedBeforeAnyGLCall) {
    CalvexTesting::RecordingEngine engine;
    hbkStockHandler handler(&engine, kBox);
    handler.rendererMode = static_cast<hbkRendererMode>(4);
    EXPECT_THROW(handler.Draw(), misc::hbException);
    EXPECT_EQ(engine.Count("Draw"), 0);
}

TEST_F(StockHandler, DestructionDeletesTheListsOfItsRenderers) {
    ScriptedEngine scripted;
    scripted.stock = Scene();
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    std::vector<uint32_t> names;
    {
        hbkStockHandler handler(&scripted.engine, kBox);
        handler.rendererMode = hbkRendererMode::GLLists;
        Frame(handler, "stock_handler_destroyed");
        for (const auto* groups : {&handler.GetListsRenderer().GetTriangleGroups(),
                                   &handler.GetListsRenderer().GetLineGroups()})
            for (const auto& [id, group] : *groups)
                names.push_back(group.list.GetName());
    }
    ASSERT_EQ(names.size(), 5u);
    for (uint32_t name : names)
        EXPECT_FALSE(glIsList(name)) << name;
    EXPECT_TRUE(Reports().empty());
}

// The engine library as it stands holds no stock: its Draw pushes nothing, so the handler draws
// nothing in either mode, without error, and the mode change changes nothing.
TEST_F(StockHandler, TheEngineLibrarysDrawGoesThroughEachModeWithoutError) {
    calvex_test::CalvexLibrary library;
    auto engine = library.Create();
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    hbkStockHandler handler(engine.get(), kBox);
    for (hbkRendererMode mode : {hbkRendererMode::GLBuffer, hbkRendererMode::GLLists}) {
        SCOPED_TRACE(NameOf(mode));
        handler.Reset();
        engine->InvalidateWorkpiece();
        handler.rendererMode = mode;
        const auto frame = Frame(handler, "stock_handler_engine_" + NameOf(mode));
        EXPECT_EQ(Pixel(frame, 0, 0), kBackground);
        EXPECT_TRUE(handler.GetGroupOrder().empty());
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
    EXPECT_TRUE(Reports().empty());
}

} // namespace
