// The render-group sorter: what its proxies record and pass on, the orders it gives, and the
// view ray it sorts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGetViewRay.h"
#include "render/hbRenderGroupSorter.h"
#include "render/tests/StockGroups.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexTest::Quad;
using CalvexUtil::hbkAbstractRendererBase;
using CalvexUtil::hbkRenderLine;
using CalvexUtil::hbkRenderLineVertex;
using CalvexUtil::hbkRenderTriangle;
using CalvexUtil::hbkRenderVertex;
using CalvexUtil::hbRendering::RenderGroupSorter;
using CalvexUtil::hbRendering::ViewRay;

namespace {

// Renderers that log what reaches them.
struct Log {
    std::vector<std::string> calls;
};

// Writes one text entry per call and stores nothing else. Arguments that are left out of an entry,
// such as the triangle pointer, are not checked by comparisons of the log.
class LoggingRenderer : public CalvexUtil::hbkAbstractRenderer {
public:
    explicit LoggingRenderer(Log& log) : m_log(log) {}
    void UpdateTriangleGroup(int32_t id, const hbkRenderTriangle*, uint64_t count, uint64_t reserved) override {
        // Id, triangle count and reserved count, in that order: "Update 4 2 77" is group 4 with 2
        // triangles and 77 reserved.
        m_log.calls.push_back("Update " + std::to_string(id) + " " + std::to_string(count) + " " +
                              std::to_string(reserved));
    }
    void PrepareTriangleGroup(int32_t id, const hbkRenderTriangle*, uint64_t, uint64_t) override {
        m_log.calls.push_back("Prepare " + std::to_string(id));
    }
    void UpdateLineGroup(int32_t id, const hbkRenderLine*, uint64_t count) override {
        m_log.calls.push_back("Lines " + std::to_string(id) + " " + std::to_string(count));
    }
    void DeleteGroup(int32_t id) override { m_log.calls.push_back("Delete " + std::to_string(id)); }
    void UpdateGroupVisibility(int32_t id, bool visible) override {
        m_log.calls.push_back("Visibility " + std::to_string(id) + (visible ? " shown" : " hidden"));
    }
    void SetIdentifier(int32_t id) override { m_log.calls.push_back("Identifier " + std::to_string(id)); }

private:
    // Held by reference, so the Log has to outlive the renderer. Several renderers may write into
    // one Log, which then shows their calls in the order they came.
    Log& m_log;
};

class LoggingIndexedRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    explicit LoggingIndexedRenderer(Log& log) : m_log(log) {}
    void UpdateTriangleGroup(int32_t id, const hbkRenderVertex*, uint64_t count, bool indexed, const uint32_t*,
                             uint64_t indexCount, uint64_t reserved) override {
        // The letter tells whether the indexed flag was set, and the number after it is the index
        // count: 4 vertices with 6 indices and 77 reserved for group 4 read "Update 4 4 i6 77".
        m_log.calls.push_back("Update " + std::to_string(id) + " " + std::to_string(count) + (indexed ? " i" : " n") +
                              std::to_string(indexCount) + " " + std::to_string(reserved));
    }
    void PrepareTriangleGroup(int32_t id, const hbkRenderVertex*, uint64_t count, bool indexed, const uint32_t*,
                              uint64_t indexCount) override {
        m_log.calls.push_back("Prepare " + std::to_string(id) + " " + std::to_string(count) + (indexed ? " i" : " n") +
                              std::to_string(indexCount));
    }
    void UpdateLineGroup(int32_t id, const hbkRenderLineVertex*, uint64_t count, bool, const uint32_t*,
                         uint64_t) override {
        m_log.calls.push_back("Lines " + std::to_string(id) + " " + std::to_string(count));
    }
    void DeleteGroup(int32_t id) override { m_log.calls.push_back("Delete " + std::to_string(id)); }
    void UpdateGroupVisibility(int32_t id, bool visible) override {
        m_log.calls.push_back("Visibility " + std::to_string(id) + (visible ? " shown" : " hidden"));
    }
    void SetIdentifier(int32_t id) override { m_log.calls.push_back("Identifier " + std::to_string(id)); }

private:
    Log& m_log;
};

// Pushes a quad as a triangle group through whichever kind of proxy the sorter holds.
void PushQuad(hbkAbstractRendererBase& proxy, int32_t id, const Quad& quad) {
    // The pointer cast gives null for a proxy of the other kind and so picks the branch; the
    // reference cast in the else branch throws std::bad_cast if the proxy is neither kind.
    if (auto* indexed = dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(&proxy)) {
        auto vertices = CalvexTest::QuadVertices(quad);
        indexed->UpdateTriangleGroup(id, vertices.data(), vertices.size(), true, CalvexTest::kQuadIndices.data(),
                                     CalvexTest::kQuadIndices.size(), 0);
    } else {
        auto triangles = CalvexTest::QuadTriangles(quad, -1);
        dynamic_cast<CalvexUtil::hbkAbstractRenderer&>(proxy).UpdateTriangleGroup(id, triangles.data(),
                                                                                  triangles.size(), 0);
    }
}
void PushEmpty(hbkAbstractRendererBase& proxy, int32_t id) {
    // Count 0 with null arrays is a permitted update; null with a count above 0 is the refused
    // case tested further down.
    if (auto* indexed = dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(&proxy))
        indexed->UpdateTriangleGroup(id, nullptr, 0, false, nullptr, 0, 0);
    else
        dynamic_cast<CalvexUtil::hbkAbstractRenderer&>(proxy).UpdateTriangleGroup(id, nullptr, 0, 0);
}

// A unit square quad centred at (x, y, z).
Quad QuadAt(float x, float y, float z) { return {x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f, z, {1, 1, 1, 1}}; }

std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A sorter over a logging renderer of either kind.
struct SorterCase {
    const char* name;
    bool indexed;
};
const SorterCase kSorterCases[] = {{"non-indexed", false}, {"indexed", true}};

// Bundles a log, one renderer of each kind and a sorter wired to one of them. Members are
// destroyed in reverse order of declaration, so the sorter goes first, then the renderers it was
// given by pointer, then the log they refer to; reordering the members would break this.
struct LoggedSorter {
    Log log;
    LoggingRenderer renderer{log};
    LoggingIndexedRenderer indexedRenderer{log};
    RenderGroupSorter sorter;

    explicit LoggedSorter(bool indexed) {
        if (indexed)
            sorter.SetRenderer(&indexedRenderer);
        else
            sorter.SetRenderer(&renderer);
    }
    hbkAbstractRendererBase& Proxy() { return *sorter.GetRenderer(); }
    // Ids from GetGroupOrder are sorted here because the tests expect only which groups are
    // listed, not in what sequence.
    std::vector<int32_t> Order() {
        std::vector<int32_t> ids;
        sorter.GetGroupOrder(ids);
        return Sorted(ids);
    }
    std::vector<int32_t> SortedOrder() {
        std::vector<int32_t> ids;
        sorter.GetSortedGroupOrder(ids);
        return ids;
    }
};

TEST(RenderGroupSorter, WithBlendingTheFarthestGroupComesFirstOtherwiseEveryShownGroupOnce) {
    for (const auto& c : kSorterCases) {
        SCOPED_TRACE(c.name);
        LoggedSorter s(c.indexed);
        ViewRay ray;
        ray.origin = {10, 0, 0};
        ray.direction = {0, 0, 1};  // takes no part
        s.sorter.SetViewRay(ray);
        PushQuad(s.Proxy(), 7, QuadAt(10, 0, -1));  // distance 1
        PushQuad(s.Proxy(), 3, QuadAt(10, 3, 0));   // distance 3
        PushQuad(s.Proxy(), 5, QuadAt(8, 0, 0));    // distance 2
        // Distances 3, 2 and 1 give 3, 5, 7. That is also ascending id order, so the move below,
        // which puts 7 in front, is what separates sorting by distance from sorting by id.
        EXPECT_EQ(s.SortedOrder(), (std::vector<int32_t>{3, 5, 7}));
        EXPECT_EQ(s.Order(), (std::vector<int32_t>{3, 5, 7}));

        // The centre is that of the box of the positions, not of their mean.
        const auto& info = s.sorter.GetInternal().GetGroups().at(3);
        EXPECT_EQ(info.id, 3);
        EXPECT_EQ(info.centre, cadcam::hbTPoint3d<float>(10, 3, 0));
        EXPECT_TRUE(info.visible);

        // Moving a group moves it in the order.
        PushQuad(s.Proxy(), 7, QuadAt(10, 0, -5));
        // Group 7 is now 5 away, against 3 for group 3 and 2 for group 5; the second update
        // replaced its centre instead of adding a record.
        EXPECT_EQ(s.SortedOrder(), (std::vector<int32_t>{7, 3, 5}));
    }
}

TEST(RenderGroupSorter, EmptyUpdatesVisibilityAndDeletionChangeTheRecords) {
    for (const auto& c : kSorterCases) {
        SCOPED_TRACE(c.name);
        LoggedSorter s(c.indexed);
        // A first update without triangles makes no record, but still reaches the renderer.
        PushEmpty(s.Proxy(), 1);
        EXPECT_TRUE(s.Order().empty());
        EXPECT_FALSE(s.log.calls.empty());

        PushQuad(s.Proxy(), 1, QuadAt(1, 2, 3));
        PushQuad(s.Proxy(), 2, QuadAt(0, 0, 0));
        s.Proxy().UpdateGroupVisibility(1, false);
        EXPECT_EQ(s.Order(), (std::vector<int32_t>{2}));
        EXPECT_EQ(s.SortedOrder(), (std::vector<int32_t>{2}));
        // An empty update keeps the old record as it was, hidden flag included.
        PushEmpty(s.Proxy(), 1);
        EXPECT_EQ(s.Order(), (std::vector<int32_t>{2}));
        // The centre stays (1, 2, 3): with no positions there is no box to take a centre from, so
        // the old value stands.
        EXPECT_EQ(s.sorter.GetInternal().GetGroups().at(1).centre, cadcam::hbTPoint3d<float>(1, 2, 3));
        // An update with triangles shows the group again.
        PushQuad(s.Proxy(), 1, QuadAt(1, 2, 3));
        EXPECT_EQ(s.Order(), (std::vector<int32_t>{1, 2}));
        // Visibility of an id without a record makes none.
        s.Proxy().UpdateGroupVisibility(9, true);
        EXPECT_EQ(s.Order(), (std::vector<int32_t>{1, 2}));
        // Deletion drops the record for good: showing the id does not bring it back.
        s.Proxy().DeleteGroup(2);
        s.Proxy().UpdateGroupVisibility(2, true);
        EXPECT_EQ(s.Order(), (std::vector<int32_t>{1}));
        // Checked in the map itself, since a hidden record would be missing from the order just as
        // a deleted one is.
        EXPECT_EQ(s.sorter.GetInternal().GetGroups().count(2), 0u);
        // Reset drops every record and keeps the view ray.
        ViewRay ray;
        ray.origin = {1, 1, 1};
        s.sorter.SetViewRay(ray);
        s.sorter.Reset();
        EXPECT_TRUE(s.Order().empty());
        EXPECT_EQ(s.sorter.GetViewRay().origin, cadcam::hbTPoint3d<float>(1, 1, 1));
    }
}

TEST(RenderGroupSorter, ProxiesRecordThenForwardEveryCallOfTheirKind) {
    {
        LoggedSorter s(false);
        auto& proxy = dynamic_cast<CalvexUtil::hbkAbstractRenderer&>(s.Proxy());
        auto triangles = CalvexTest::QuadTriangles(QuadAt(0, 0, 0), -1);
        const hbkRenderLine line = CalvexTest::Line({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1});
        // The non-indexed proxy takes this call without passing it on: the expected log starts
        // with the update, although LoggingRenderer would have logged a Prepare entry. The indexed
        // proxy in the second block does forward it.
        proxy.PrepareTriangleGroup(4, triangles.data(), 2, 0);
        proxy.UpdateTriangleGroup(4, triangles.data(), 2, 77);
        proxy.UpdateLineGroup(4, &line, 1);
        proxy.UpdateGroupVisibility(4, false);
        proxy.DeleteGroup(4);
        proxy.SetIdentifier(12);
        EXPECT_EQ(s.log.calls, (std::vector<std::string>{"Update 4 2 77", "Lines 4 1", "Visibility 4 hidden",
                                                         "Delete 4"}));
        // The identifier is kept by the proxy: it reads back as 12, and the log has no Identifier
        // entry, so the wrapped renderer was not told.
        EXPECT_EQ(proxy.GetIdentifier(), 12);
        EXPECT_EQ(s.renderer.GetIdentifier(), -1);
    }
    {
        LoggedSorter s(true);
        auto& proxy = dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer&>(s.Proxy());
        auto vertices = CalvexTest::QuadVertices(QuadAt(0, 0, 0));
        auto lineVertices = CalvexTest::LineVertices(CalvexTest::Line({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}));
        proxy.PrepareTriangleGroup(4, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6);
        proxy.UpdateTriangleGroup(4, vertices.data(), 4, true, CalvexTest::kQuadIndices.data(), 6, 77);
        proxy.UpdateLineGroup(4, lineVertices.data(), 2, false, nullptr, 0);
        proxy.UpdateGroupVisibility(4, true);
        proxy.DeleteGroup(4);
        proxy.SetIdentifier(12);
        EXPECT_EQ(s.log.calls, (std::vector<std::string>{"Prepare 4 4 i6", "Update 4 4 i6 77", "Lines 4 2",
                                                         "Visibility 4 shown", "Delete 4"}));
        EXPECT_EQ(proxy.GetIdentifier(), 12);
    }
}

// The visitor gets the proxy's own kind through the matching visit method; a call to the base one
// would leave "base" and fail the comparison with the case name.
TEST(RenderGroupSorter, TheVisitorLearnsTheProxysKind) {
    struct KindVisitor : CalvexUtil::hbkRendererVisitor {
        void VisitIndexedRenderer(CalvexUtil::hbkIndexedAbstractRenderer&) override { visited = "indexed"; }
        void VisitRenderer(CalvexUtil::hbkAbstractRenderer&) override { visited = "non-indexed"; }
        void VisitRendererBase(hbkAbstractRendererBase&) override { visited = "base"; }
        std::string visited;
    };
    for (const auto& c : kSorterCases) {
        LoggedSorter s(c.indexed);
        KindVisitor visitor;
        s.Proxy().AcceptRendererVisitor(visitor);
        EXPECT_EQ(visitor.visited, c.name);
        EXPECT_TRUE(s.log.calls.empty());
    }
}

TEST(RenderGroupSorter, ChangingTheRendererReplacesTheProxyAndKeepsTheRecords) {
    Log log;
    LoggingRenderer renderer(log), other(log);
    LoggingIndexedRenderer indexed(log);
    RenderGroupSorter sorter;
    EXPECT_EQ(sorter.GetRenderer(), nullptr);
    sorter.SetRenderer(&renderer);
    hbkAbstractRendererBase* proxy = sorter.GetRenderer();
    ASSERT_NE(proxy, nullptr);
    PushQuad(*proxy, 1, QuadAt(0, 0, 0));
    // Setting the same renderer again keeps the proxy object, so pointers to it stay usable. After
    // a change to another renderer the old pointer must not be used; the code below asks
    // GetRenderer again.
    sorter.SetRenderer(&renderer);
    EXPECT_EQ(sorter.GetRenderer(), proxy);

    sorter.SetRenderer(&indexed);
    ASSERT_NE(dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(sorter.GetRenderer()), nullptr);
    PushQuad(*sorter.GetRenderer(), 2, QuadAt(0, 0, 0));
    std::vector<int32_t> ids;
    sorter.GetGroupOrder(ids);
    EXPECT_EQ(Sorted(ids), (std::vector<int32_t>{1, 2}));

    sorter.SetRenderer(&other);
    log.calls.clear();
    PushQuad(*sorter.GetRenderer(), 3, QuadAt(0, 0, 0));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Update 3 2 0"}));
    // ids still holds 1 and 2 from the call above, yet the result has each id once, so
    // GetGroupOrder replaces the contents of the vector instead of appending.
    sorter.GetGroupOrder(ids);
    EXPECT_EQ(Sorted(ids), (std::vector<int32_t>{1, 2, 3}));

    // A sorter made with an indexed renderer wraps it at once.
    RenderGroupSorter made(&indexed);
    EXPECT_NE(dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer*>(made.GetRenderer()), nullptr);
}

TEST(RenderGroupSorter, AProxyWithoutRendererOnlyRecords) {
    RenderGroupSorter sorter;
    // SetRenderer is overloaded for both kinds, so a bare nullptr would be ambiguous; the cast
    // picks the non-indexed overload.
    sorter.SetRenderer(static_cast<CalvexUtil::hbkAbstractRenderer*>(nullptr));
    EXPECT_EQ(sorter.GetRenderer(), nullptr);  // null of the same kind as the start: nothing made
    Log log;
    LoggingIndexedRenderer indexed(log);
    sorter.SetRenderer(&indexed);
    // Null of the other kind is a change, so a proxy is made with no renderer behind it. It goes
    // on recording, while the earlier indexed renderer gets no further calls.
    sorter.SetRenderer(static_cast<CalvexUtil::hbkAbstractRenderer*>(nullptr));
    ASSERT_NE(sorter.GetRenderer(), nullptr);
    PushQuad(*sorter.GetRenderer(), 1, QuadAt(0, 0, 0));
    sorter.GetRenderer()->UpdateGroupVisibility(1, false);
    sorter.GetRenderer()->DeleteGroup(5);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(sorter.GetInternal().GetGroups().at(1).visible);
}

TEST(RenderGroupSorter, AnArrayMissingForItsCountIsRefusedBeforeAnythingChanges) {
    for (const auto& c : kSorterCases) {
        SCOPED_TRACE(c.name);
        LoggedSorter s(c.indexed);
        // Three vertices or triangles are claimed while the pointer is null, which must throw
        // instead of being read.
        if (c.indexed)
            EXPECT_THROW(dynamic_cast<CalvexUtil::hbkIndexedAbstractRenderer&>(s.Proxy())
                             .UpdateTriangleGroup(1, nullptr, 3, false, nullptr, 0, 0),
                         misc::hbException);
        else
            EXPECT_THROW(dynamic_cast<CalvexUtil::hbkAbstractRenderer&>(s.Proxy()).UpdateTriangleGroup(1, nullptr, 3, 0),
                         misc::hbException);
        // The check runs before both the record and the forwarding: had either come first, the log
        // or the order would not be empty.
        EXPECT_TRUE(s.log.calls.empty());
        EXPECT_TRUE(s.Order().empty());
    }
}

TEST(RenderGroupSorter, EqualDistancesAndANonNumberCentreKeepEveryGroup) {
    LoggedSorter s(false);
    // Odd ids sit at x = 1 and even ids at x = -1, both 1 away from (0, 0, 0), which makes fifty
    // ties. A container keyed by distance alone would drop groups here.
    for (int32_t id = 0; id < 50; ++id)
        PushQuad(s.Proxy(), id, QuadAt(id % 2 ? 1.0f : -1.0f, 0, 0));
    // Corners at -inf and +inf give a centre that is not a number.
    Quad bad = QuadAt(0, 0, 0);
    bad.x0 = -INFINITY;
    bad.x1 = INFINITY;
    PushQuad(s.Proxy(), 50, bad);
    std::vector<int32_t> ids = s.SortedOrder();
    ASSERT_EQ(ids.size(), 51u);
    // Comparisons with a distance that is not a number are false in both directions, which breaks
    // the ordering a sort relies on, so such a group needs a fixed place: the front.
    EXPECT_EQ(ids.front(), 50);
    EXPECT_EQ(Sorted(ids), Sorted(s.Order()));
}

// ---- GetViewRay, on a headless context ----

class ViewRayTest : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {};

TEST_F(ViewRayTest, TheRayStartsOnTheNearPlaneUnderTheViewportCentre) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper wrapper;
    const struct {
        const char* name;
        int x, y, width, height;
        float originX, originY;
    } cases[] = {
        {"viewport at the origin", 0, 0, 160, 120, 0.0f, 0.0f},
        // With an offset viewport the centre is x + width / 2: the same ray.
        {"offset viewport", 40, 30, 80, 60, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glViewport(c.x, c.y, c.width, c.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // A symmetric box with the near plane at 1, so the viewport centre maps to (0, 0, -1) in
        // eye space.
        glOrtho(-4, 4, -3, 3, 1, 21);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Moves the model by (1, 2, 0), so going back from eye to model space subtracts it: (0, 0,
        // -1) becomes the origin (-1, -2, -1). The direction is unaffected by a shift.
        glTranslatef(1, 2, 0);
        ViewRay ray = CalvexUtil::hbRendering::GetViewRay();
        EXPECT_NEAR(ray.origin.x, -1.0f, 1e-5f);
        EXPECT_NEAR(ray.origin.y, -2.0f, 1e-5f);
        EXPECT_NEAR(ray.origin.z, -1.0f, 1e-5f);
        EXPECT_NEAR(ray.direction.x, 0.0f, 1e-6f);
        EXPECT_NEAR(ray.direction.y, 0.0f, 1e-6f);
        EXPECT_NEAR(ray.direction.z, -1.0f, 1e-6f);
    }
    // A perspective view: the origin on the near plane, the direction along the view axis.
    glViewport(0, 0, 160, 120);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near plane at 2: with the eye at x = 10 looking towards the origin, the ray starts at 10 - 2
    // = 8 and points to -x.
    gluPerspective(60, 4.0 / 3.0, 2, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(10, 0, 0, 0, 0, 0, 0, 0, 1);
    ViewRay ray = CalvexUtil::hbRendering::GetViewRay();
    EXPECT_NEAR(ray.origin.x, 8.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ray.direction.x, -1.0f, 1e-5f);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ViewRayTest, ASingularViewGivesAZeroRayWithoutError) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper wrapper;
    glViewport(0, 0, 160, 120);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Scaling z by 0 makes the matrix non-invertible, so a window point has no single point in
    // model space to go back to. The result is a zero direction, which a caller can test for.
    glScalef(1, 1, 0);
    ViewRay ray;
    EXPECT_NO_THROW(ray = CalvexUtil::hbRendering::GetViewRay());
    EXPECT_EQ(ray.direction, cadcam::hbTPoint3d<float>(0, 0, 0));
    EXPECT_EQ(ray.origin, cadcam::hbTPoint3d<float>(0, 0, 0));
}

TEST_F(ViewRayTest, APendingGLErrorIsRaised) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper wrapper;
    // An unknown mode only sets the GL error flag, which stays set until glGetError reads it, so
    // the error is found later, inside GetViewRay.
    glMatrixMode(0x1234);  // GL_INVALID_ENUM
    try {
        CalvexUtil::hbRendering::GetViewRay();
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_NE(std::wstring(e.GetMessage().GetText()).find(L"glError at hbCalvexRendering 344"), std::wstring::npos)
            << e.GetMessage().GetText();
    }
    // Raising the error has also read and cleared the flag, so the next check in this context does
    // not meet it again.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

} // namespace
