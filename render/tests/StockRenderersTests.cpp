// The four stock renderers side by side: the same groups pushed through each interface draw
// the same picture, and each follows the one group contract of the renderer interfaces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/calvex/tests/CalvexLibrary.h"
#include "foundation/hbException.h"
#include "render/hbGLBufferRenderer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLListsRenderer.h"
#include "render/hbGLResourceManager.h"
#include "render/hbOldGLBufferRenderer.h"
#include "render/hbOldGLListsRenderer.h"
#include "render/tests/StockGroups.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "render/tests/support/hbStockDrawing.h"

using CalvexTest::hbColourImage;
using CalvexTest::hbDepthImage;
using CalvexTest::PixelX;
using CalvexTest::PixelY;
using CalvexTest::Quad;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbkRenderLine;

namespace {

// Deriving gives the tests one short name for both the loaded entry points (gl.glGetError) and the
// constants (GL::GL_NO_ERROR).
class GL : public CalvexUtil::hbGLFunctions {};

// Pushing into the indexed interface: shared quads as 4 vertices with indices, others as their
// 6 corners without; lines as their ends without indices.
void PushQuads(CalvexUtil::hbkIndexedAbstractRenderer& renderer, int32_t id, const std::vector<Quad>& quads,
               bool shared) {
    std::vector<CalvexUtil::hbkRenderVertex> vertices;
    std::vector<uint32_t> indices;
    for (const Quad& quad : quads) {
        // Taken before this quad's vertices are appended, so its indices count from its own first
        // corner: 0 for the first shared quad, 4 for the second. Taken later, the indices would
        // point past the quad.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (const auto& v : shared ? CalvexTest::QuadVertices(quad) : CalvexTest::QuadCorners(quad))
            vertices.push_back(v);
        if (shared)
            for (uint32_t index : CalvexTest::kQuadIndices)
                indices.push_back(base + index);
    }
    // With no quads both counts are 0, which is the empty update that the scene and the contract
    // cases rely on. The shared flag is passed on even then.
    renderer.UpdateTriangleGroup(id, vertices.data(), vertices.size(), shared, indices.data(), indices.size(), 0);
}
void PushLines(CalvexUtil::hbkIndexedAbstractRenderer& renderer, int32_t id, const std::vector<hbkRenderLine>& lines) {
    std::vector<CalvexUtil::hbkRenderLineVertex> vertices;
    for (const hbkRenderLine& line : lines)
        for (const auto& v : CalvexTest::LineVertices(line))
            vertices.push_back(v);
    // Line groups go in without indices: each line brings its own end vertices, in the order the
    // lines are given.
    renderer.UpdateLineGroup(id, vertices.data(), vertices.size(), false, nullptr, 0);
}

// Pushing into the non-indexed interface: shared quads carry vertex ids, others -1.
void PushQuads(CalvexUtil::hbkAbstractRenderer& renderer, int32_t id, const std::vector<Quad>& quads, bool shared) {
    std::vector<CalvexUtil::hbkRenderTriangle> triangles;
    // Vertex ids tell the renderer which corners are the same vertex. They advance by 4 per quad,
    // so a second quad starts at 1004 and two quads of one group have no ids in common. The
    // numbering restarts with each push.
    int32_t nextId = 1000;
    for (const Quad& quad : quads) {
        for (const auto& t : CalvexTest::QuadTriangles(quad, shared ? nextId : -1))
            triangles.push_back(t);
        nextId += 4;
    }
    // An empty quad list arrives here as a count of 0, the same empty update as in the indexed
    // overload.
    renderer.UpdateTriangleGroup(id, triangles.data(), triangles.size(), 0);
}
void PushLines(CalvexUtil::hbkAbstractRenderer& renderer, int32_t id, const std::vector<hbkRenderLine>& lines) {
    renderer.UpdateLineGroup(id, lines.data(), lines.size());
}

// One of the four renderers with its resource manager, seen through the operations the tests
// need.
class StockRenderer {
public:
    // Virtual because the tests own the renderers through unique_ptr to this base, and the derived
    // destructor has to run to clear the groups.
    virtual ~StockRenderer() = default;
    // The interface common to all four renderers; the tests reach visibility, deletion, the
    // visitor and the engine's Draw through it.
    virtual CalvexUtil::hbkAbstractRendererBase& Base() = 0;
    virtual void Quads(int32_t id, const std::vector<Quad>& quads, bool shared) = 0;
    virtual void Lines(int32_t id, const std::vector<hbkRenderLine>& lines) = 0;
    virtual void Draw() = 0;
    virtual void Clear() = 0;
    // Whether the id is held as a triangle (or line) group, holds GL objects, is shown.
    virtual bool Holds(int32_t id, bool lines) = 0;
    // The id must already be held in the map asked about, here and in Visible; otherwise the
    // lookup throws std::out_of_range. Holds can be asked about any id.
    virtual bool HasObjects(int32_t id, bool lines) = 0;
    virtual bool Visible(int32_t id, bool lines) = 0;
    virtual bool IgnoresUnknownVisibility() const = 0;

    // Lives in the base class so that it is destroyed after the derived class's renderer, which
    // keeps a pointer to it. The tests also read its buffer and list counts to see whether GL
    // objects were really released.
    CalvexUtil::hbGLResourceManager manager;
};

// Adapts one concrete renderer to the interface above. Renderer decides which PushQuads and
// PushLines overloads are taken; Buffers has to match how that renderer stores a group, because it
// selects the group fields that HasObjects reads.
template <typename Renderer, bool Buffers>
class StockRendererOf : public StockRenderer {
public:
    StockRendererOf() { renderer.SetResourceManager(&manager); }
    // Clears the groups while the manager still exists and, since the tests hold renderers as
    // locals, before TearDown gives up the selected context.
    ~StockRendererOf() override { renderer.Clear(); }
    CalvexUtil::hbkAbstractRendererBase& Base() override { return renderer; }
    void Quads(int32_t id, const std::vector<Quad>& quads, bool shared) override {
        // Overload resolution picks the indexed or the non-indexed push from the base class of the
        // renderer, so this adapter needs no case of its own.
        PushQuads(renderer, id, quads, shared);
    }
    void Lines(int32_t id, const std::vector<hbkRenderLine>& lines) override { PushLines(renderer, id, lines); }
    void Draw() override { CalvexTest::DrawStockGroups(renderer); }
    void Clear() override { renderer.Clear(); }
    // Being held is not the same as being filled: an emptied or deleted group keeps its map entry
    // and still counts here.
    bool Holds(int32_t id, bool lines) override { return Groups(lines).count(id) != 0; }
    bool HasObjects(int32_t id, bool lines) override {
        const auto& group = Groups(lines).at(id);
        // The branch not taken is discarded at compile time, so a list group needs no vertexBuffer
        // and a buffer group needs no list. For buffers one leftover is enough to answer true;
        // false means both buffers are empty and the count is 0.
        if constexpr (Buffers)
            return !group.vertexBuffer.IsEmpty() || !group.indexBuffer.IsEmpty() || group.count != 0;
        else
            return group.list.GetName() != 0;
    }
    bool Visible(int32_t id, bool lines) override { return Groups(lines).at(id).visible; }
    // The one point where the two families differ by contract: buffer renderers ignore a
    // visibility change for an unknown id, list renderers throw.
    bool IgnoresUnknownVisibility() const override { return Buffers; }

    Renderer renderer;

private:
    const auto& Groups(bool lines) const { return lines ? renderer.GetLineGroups() : renderer.GetTriangleGroups(); }
};

enum class Kind { OldBuffer, Buffer, OldLists, Lists };

// Each call makes a fresh renderer with its own manager, so no groups or object counts carry over
// from one kind or case to the next. The second template argument must be true exactly for the
// buffer renderers.
std::unique_ptr<StockRenderer> MakeRenderer(Kind kind) {
    switch (kind) {
    case Kind::OldBuffer:
        return std::make_unique<StockRendererOf<CalvexUtil::hbOldGLBufferRenderer, true>>();
    case Kind::Buffer:
        return std::make_unique<StockRendererOf<CalvexUtil::hbGLBufferRenderer, true>>();
    case Kind::OldLists:
        return std::make_unique<StockRendererOf<CalvexUtil::hbOldGLListsRenderer, false>>();
    case Kind::Lists:
        return std::make_unique<StockRendererOf<CalvexUtil::hbGLListsRenderer, false>>();
    }
    // Reached only for a value outside the enumeration; the tests pass entries of kKinds, which
    // are all handled above.
    return nullptr;
}

const char* NameOf(Kind kind) {
    switch (kind) {
    case Kind::OldBuffer:
        return "OldBuffer";
    case Kind::Buffer:
        return "Buffer";
    case Kind::OldLists:
        return "OldLists";
    case Kind::Lists:
        return "Lists";
    }
    return "?";
}

// The order matters to the picture test: the first entry supplies the reference frames and the
// other three are compared with it.
constexpr Kind kKinds[] = {Kind::OldBuffer, Kind::Buffer, Kind::OldLists, Kind::Lists};
// The colour expected wherever nothing is drawn. In the probes it goes together with depth 1, the
// far end of the depth range.
constexpr hbColourImage::Pixel kBackground{26, 26, 26, 255};

// The scene: what the engine pushes, as steps on a renderer.
const Quad kRedShared{-3.5f, 0.5f, -1.5f, 2.5f, -5.0f, {1, 0, 0, 1}};
// The normal has unit length (0.36 + 0.64 = 1) but leans away from the viewer's axis, which shows
// only in the lit frame.
const Quad kGreenTilted{-1.0f, 0.5f, 1.0f, 2.5f, -5.0f, {0, 1, 0, 1}, {0.0f, 0.6f, 0.8f}};
const Quad kBlueHidden{1.5f, 0.5f, 3.5f, 2.5f, -5.0f, {0, 0, 1, 1}};
const Quad kYellowEmptied{-3.5f, -2.5f, -1.5f, -0.5f, -5.0f, {1, 1, 0, 1}};
const Quad kMagentaDeleted{-1.0f, -2.5f, 1.0f, -0.5f, -5.0f, {1, 0, 1, 1}};
const Quad kCyanBehind{-0.5f, -2.5f, 3.5f, -0.5f, -9.0f, {0, 1, 1, 1}};
// Covers only y from -2 to -1 of the cyan quad, so cyan stays visible at y = -2.25 and one group
// pair tests both the overlap and its edge.
const Quad kWhiteInFront{1.5f, -2.0f, 3.5f, -1.0f, -4.0f, {1, 1, 1, 1}};
const Quad kGreyBeside{-3.9f, -0.3f, -3.6f, 0.3f, -5.0f, {0.5f, 0.5f, 0.5f, 1}};

// Leaves triangle groups 1, 2, 6 and 7 and line group 1 to be seen; 3 and line group 8 are hidden,
// 4 is emptied and 5 is deleted. A renderer that mishandles one of these steps shows a quad or
// line that a probe finds.
void PushScene(StockRenderer& r) {
    r.Quads(1, {kRedShared}, true);
    r.Quads(2, {kGreenTilted}, false);
    r.Quads(3, {kBlueHidden}, true);
    r.Base().UpdateGroupVisibility(3, false);
    r.Quads(4, {kYellowEmptied}, true);
    // Replaces the filled group with nothing, so the yellow quad pushed just before has to
    // disappear.
    r.Quads(4, {}, true);
    r.Quads(5, {kMagentaDeleted}, true);
    r.Base().DeleteGroup(5);
    r.Quads(6, {kCyanBehind, kGreyBeside}, true);  // two quads in one group
    r.Quads(7, {kWhiteInFront}, false);
    // Reuses id 1 of the red quad: triangle and line groups are kept in separate maps, so neither
    // replaces the other.
    r.Lines(1, {CalvexTest::Line({-3.5f, -2.875f, -3}, {3.5f, -2.875f, -3}, {1, 0.5f, 0, 1})});
    r.Lines(8, {CalvexTest::Line({-3.5f, 2.875f, -3}, {3.5f, 2.875f, -3}, {1, 1, 1, 1})});
    // Id 8 exists only as a line group, so this call has to reach the line map.
    r.Base().UpdateGroupVisibility(8, false);
}

// One place in the scene with the colour and window depth expected there. The position is in scene
// units and is turned into a pixel by PixelX and PixelY.
struct Probe {
    const char* what;
    float x, y;
    hbColourImage::Pixel colour;
    float depth;
};

// Colours here are compared exactly. The visible orange line is missing from the table because its
// half-intensity green is allowed to differ by one, so the test checks it separately.
const std::vector<Probe> kProbes = {
    {"shared red quad", -2.5f, 1.5f, {255, 0, 0, 255}, CalvexTest::WindowDepth(-5)},
    {"unshared green quad", 0.0f, 1.5f, {0, 255, 0, 255}, CalvexTest::WindowDepth(-5)},
    {"hidden blue quad", 2.5f, 1.5f, kBackground, 1.0f},
    {"emptied yellow quad", -2.5f, -1.5f, kBackground, 1.0f},
    {"deleted magenta quad, nothing behind", -0.75f, -1.5f, kBackground, 1.0f},
    {"cyan quad behind the deleted one", 0.0f, -1.5f, {0, 255, 255, 255}, CalvexTest::WindowDepth(-9)},
    {"white quad in front of cyan", 2.5f, -1.5f, {255, 255, 255, 255}, CalvexTest::WindowDepth(-4)},
    {"cyan beside the white quad", 2.5f, -2.25f, {0, 255, 255, 255}, CalvexTest::WindowDepth(-9)},
    {"second quad of the cyan group", -3.75f, 0.0f, {128, 128, 128, 255}, CalvexTest::WindowDepth(-5)},
    {"hidden line group", 0.0f, 2.875f, kBackground, 1.0f},
};

class StockRenderers : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        // A has to be current before the wrapper is made, because the wrapper is given no context
        // of its own.
        A().MakeCurrent();
        selected.emplace();
    }
    void TearDown() override {
        // Reverse order of SetUp: the selection ends before the base fixture is torn down.
        selected.reset();
        CalvexTest::hbGLTestFixture::TearDown();
    }

    struct Frame {
        hbColourImage colour;
        hbDepthImage depth;
    };
    // Reads both buffers back from A once the view has ended, and saves the colour image under the
    // given name so a failing picture can be looked at.
    Frame Draw(StockRenderer& r, bool lit, const std::string& name) {
        view.Begin(lit);
        r.Draw();
        view.End();
        Frame frame{A().ReadColour(), A().ReadDepth()};
        CalvexTest::SaveFramePng(frame.colour, name);
        return frame;
    }

    // Optional so that its lifetime runs from SetUp to TearDown instead of from the fixture's
    // construction, when A is not yet current.
    std::optional<hbGLContextWrapper> selected;
    CalvexTest::StockView view;
    GL gl;
};

// Steps through the images four bytes at a time, so a pixel counts once however many of its
// channels differ. The loop runs over the size of a, hence b must be at least as large.
std::size_t DifferingPixels(const hbColourImage& a, const hbColourImage& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        differing += !std::equal(a.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                 a.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                 b.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return differing;
}

} // namespace

TEST_F(StockRenderers, OneSceneThroughEachRendererGivesTheSamePicture) {
    // Filled by the first renderer and left unchanged afterwards, so all later ones are measured
    // against the same pair of frames.
    std::optional<Frame> reference, litReference;
    for (Kind kind : kKinds) {
        SCOPED_TRACE(NameOf(kind));
        std::unique_ptr<StockRenderer> r = MakeRenderer(kind);
        PushScene(*r);
        Frame frame = Draw(*r, false, std::string("stock_scene_") + NameOf(kind));
        for (const Probe& probe : kProbes) {
            EXPECT_EQ(frame.colour.At(PixelX(probe.x), PixelY(probe.y)), probe.colour) << probe.what;
            EXPECT_NEAR(frame.depth.At(PixelX(probe.x), PixelY(probe.y)), probe.depth, 1e-6f) << probe.what;
        }
        // Line group 1 is hit in the middle: red is full, blue is zero, and green at 0.5 may round
        // to either side of 128.
        hbColourImage::Pixel line = frame.colour.At(PixelX(0), PixelY(-2.875f));
        EXPECT_EQ(line.r, 255);
        EXPECT_NEAR(line.g, 128, 1);
        EXPECT_EQ(line.b, 0);
        EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);

        // Lit, the tilted normal of the green quad darkens it against the red one facing the
        // light: normals arrive with their corners.
        Frame lit = Draw(*r, true, std::string("stock_scene_lit_") + NameOf(kind));
        // Both quads have full intensity in their own channel, so green's g and red's r compare
        // directly. The margin asks for a difference of at least 21 levels, more than rounding
        // could give.
        EXPECT_LT(lit.colour.At(PixelX(0), PixelY(1.5f)).g + 20, lit.colour.At(PixelX(-2.5f), PixelY(1.5f)).r);

        // The first renderer has nothing to be compared with; its own correctness rests on the
        // probes above.
        if (!reference) {
            reference = frame;
            litReference = lit;
            continue;
        }
        EXPECT_EQ(DifferingPixels(frame.colour, reference->colour), 0u);
        EXPECT_EQ(DifferingPixels(lit.colour, litReference->colour), 0u);
        // Compares the depth values exactly, without the tolerance the probes allow. Wrapped in a
        // plain condition, so a failure prints the short message and not the whole buffers.
        EXPECT_TRUE(frame.depth.depth == reference->depth.depth) << "depth buffers differ";
    }
}

// The group contract, for every renderer: what an empty update, DeleteGroup and
// UpdateGroupVisibility do to the groups they find.
struct ContractCase {
    const char* name;
    // Runs first, on an empty renderer; check then looks at the same renderer. Nothing is drawn in
    // between, so the contract is tested on the stored groups alone.
    std::function<void(StockRenderer&)> steps;
    std::function<void(StockRenderer&)> check;
};

const std::vector<ContractCase> kContract = {
    {"an empty update of a new id makes an empty shown group",
     [](StockRenderer& r) { r.Quads(1, {}, true); },
     [](StockRenderer& r) {
         EXPECT_TRUE(r.Holds(1, false));
         EXPECT_FALSE(r.HasObjects(1, false));
         EXPECT_TRUE(r.Visible(1, false));
     }},
    {"an empty update of an empty hidden group changes nothing",
     [](StockRenderer& r) {
         r.Quads(1, {}, true);
         r.Base().UpdateGroupVisibility(1, false);
         // The group has nothing to free, so this second empty update must not touch the hidden
         // flag. The next case shows the opposite for a filled group.
         r.Quads(1, {}, true);
     },
     [](StockRenderer& r) {
         EXPECT_FALSE(r.HasObjects(1, false));
         EXPECT_FALSE(r.Visible(1, false));
     }},
    {"an empty update of a filled hidden group frees it and shows it",
     [](StockRenderer& r) {
         r.Quads(1, {kRedShared}, true);
         r.Base().UpdateGroupVisibility(1, false);
         r.Quads(1, {}, true);
     },
     [](StockRenderer& r) {
         EXPECT_FALSE(r.HasObjects(1, false));
         EXPECT_TRUE(r.Visible(1, false));
         // The manager's counts show that the GL objects were released and not merely dropped from
         // the group. Adding buffers and lists lets one check serve both families.
         EXPECT_EQ(r.manager.GetBufferCount() + r.manager.GetListCount(), 0u);
     }},
    {"an update keeps the hidden flag",
     [](StockRenderer& r) {
         r.Quads(1, {kRedShared}, true);
         r.Base().UpdateGroupVisibility(1, false);
         // Only an update that empties a filled group shows it again; replacing its content with
         // other content leaves it hidden.
         r.Quads(1, {kGreenTilted}, true);
     },
     [](StockRenderer& r) {
         EXPECT_TRUE(r.HasObjects(1, false));
         EXPECT_FALSE(r.Visible(1, false));
     }},
    {"DeleteGroup of an id held in both maps empties only the triangle group",
     [](StockRenderer& r) {
         r.Quads(2, {kRedShared}, true);
         r.Lines(2, {CalvexTest::Line({0, 0, -5}, {1, 0, -5}, {1, 1, 1, 1})});
         r.Base().UpdateGroupVisibility(2, false);  // the triangle group
         r.Base().DeleteGroup(2);
     },
     [](StockRenderer& r) {
         EXPECT_FALSE(r.HasObjects(2, false));
         EXPECT_TRUE(r.Visible(2, false));
         // The line group under the same id keeps its objects and its visibility, so neither call
         // above went on to the line map after finding the triangle group.
         EXPECT_TRUE(r.HasObjects(2, true));
         EXPECT_TRUE(r.Visible(2, true));
     }},
    {"DeleteGroup of an id held only as a line group empties the line group",
     [](StockRenderer& r) {
         r.Lines(3, {CalvexTest::Line({0, 0, -5}, {1, 0, -5}, {1, 1, 1, 1})});
         r.Base().UpdateGroupVisibility(3, false);
         r.Base().DeleteGroup(3);
     },
     [](StockRenderer& r) {
         // The search through the triangle map must not leave an empty entry behind on its way to
         // the line map.
         EXPECT_FALSE(r.Holds(3, false));
         EXPECT_FALSE(r.HasObjects(3, true));
         EXPECT_TRUE(r.Visible(3, true));
         EXPECT_EQ(r.manager.GetBufferCount() + r.manager.GetListCount(), 0u);
     }},
    {"DeleteGroup of a hidden empty group shows it",
     [](StockRenderer& r) {
         r.Quads(4, {}, true);
         r.Base().UpdateGroupVisibility(4, false);
         // Unlike an empty update, DeleteGroup resets the flag even when the group holds nothing.
         r.Base().DeleteGroup(4);
     },
     [](StockRenderer& r) { EXPECT_TRUE(r.Visible(4, false)); }},
    {"a group updated after DeleteGroup is filled again",
     [](StockRenderer& r) {
         r.Quads(5, {kRedShared}, true);
         r.Base().DeleteGroup(5);
         // The deleted entry stays usable: the same id takes new content without any preparation.
         r.Quads(5, {kRedShared}, true);
     },
     [](StockRenderer& r) { EXPECT_TRUE(r.HasObjects(5, false)); }},
    {"DeleteGroup of an unknown id is ignored",
     [](StockRenderer& r) { r.Base().DeleteGroup(6); },
     [](StockRenderer& r) {
         EXPECT_FALSE(r.Holds(6, false));
         EXPECT_FALSE(r.Holds(6, true));
     }},
};

TEST_F(StockRenderers, EveryRendererFollowsTheGroupContract) {
    for (Kind kind : kKinds)
        for (const ContractCase& c : kContract) {
            SCOPED_TRACE(std::string(NameOf(kind)) + ": " + c.name);
            // A new renderer for each case, because the cases reuse ids and some expect object
            // counts of 0.
            std::unique_ptr<StockRenderer> r = MakeRenderer(kind);
            c.steps(*r);
            c.check(*r);
            EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
        }
}

TEST_F(StockRenderers, VisibilityOfAnUnknownIdIsIgnoredByBufferRenderersAndRefusedByListRenderers) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(NameOf(kind));
        std::unique_ptr<StockRenderer> r = MakeRenderer(kind);
        if (r->IgnoresUnknownVisibility())
            EXPECT_NO_THROW(r->Base().UpdateGroupVisibility(9, false));
        else
            EXPECT_THROW(r->Base().UpdateGroupVisibility(9, false), misc::hbException);
    }
}

namespace {

// Records which of the three calls the renderer chose. The string stays empty if none is made,
// which fails the comparison as well.
struct KindVisitor : CalvexUtil::hbkRendererVisitor {
    void VisitIndexedRenderer(CalvexUtil::hbkIndexedAbstractRenderer&) override { visited = "indexed"; }
    void VisitRenderer(CalvexUtil::hbkAbstractRenderer&) override { visited = "non-indexed"; }
    void VisitRendererBase(CalvexUtil::hbkAbstractRendererBase&) override { visited = "base"; }
    std::string visited;
};

} // namespace

TEST_F(StockRenderers, TheVisitorLearnsEachRenderersKind) {
    for (Kind kind : kKinds) {
        std::unique_ptr<StockRenderer> r = MakeRenderer(kind);
        KindVisitor visitor;
        r->Base().AcceptRendererVisitor(visitor);
        // The two old renderers take whole triangles and lines; the other two take vertices with
        // optional indices.
        bool indexed = kind == Kind::Buffer || kind == Kind::Lists;
        EXPECT_EQ(visitor.visited, indexed ? "indexed" : "non-indexed") << NameOf(kind);
    }
}

// The engine library as the program loads it. It holds no stock yet, so its Draw pushes no
// group: each renderer stays empty, draws nothing and leaves no GL error.
TEST_F(StockRenderers, TheEngineLibrarysDrawPushesIntoEachRendererWithoutError) {
    // Declared before the engine so that it is destroyed after it; an engine must not outlive the
    // library it came from.
    calvex_test::CalvexLibrary library;
    auto engine = library.Create();
    for (Kind kind : kKinds) {
        SCOPED_TRACE(NameOf(kind));
        std::unique_ptr<StockRenderer> r = MakeRenderer(kind);
        engine->InvalidateWorkpiece();
        EXPECT_FALSE(engine->Draw(&r->Base()));
        // Checked on the maps before drawing, since an empty group would leave no trace in the
        // picture.
        for (int32_t id = 0; id < 4; ++id)
            EXPECT_FALSE(r->Holds(id, false) || r->Holds(id, true));
        Frame frame = Draw(*r, true, std::string("stock_engine_") + NameOf(kind));
        EXPECT_EQ(frame.colour.At(80, 60), kBackground);
        EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
    }
}
