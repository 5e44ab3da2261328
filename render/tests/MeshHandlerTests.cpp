// The mesh handler: one display list built at the first visible draw, drawn in its colour
// with the state changes of transparency and wireframe, its list kept in its context, and a
// build that fails leaving GL as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "foundation/hbRangeException.h"
#include "foundation/hbcadcamException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLLoader.h"
#include "render/hbGLResourceManager.h"
#include "render/hbkMeshHandler.h"
#include "render/tests/StockGroups.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexTest::PixelX;
using CalvexTest::PixelY;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbkColor;
using CalvexUtil::hbkMeshHandler;
using Mesh = CalvexUtil::hbkMeshHandler::Mesh;
using Point = cadcam::hbTPoint3d<float>;

namespace {

// GL state read back in the tests (not among the layer's constants).
constexpr unsigned kCurrentColor = 0x0B00;
constexpr unsigned kCurrentNormal = 0x0B02;
// GL answers 0 here while no display list is being compiled.
constexpr unsigned kListIndex = 0x0B33;
constexpr unsigned kPolygonMode = 0x0B40;
constexpr unsigned kDepthWritemask = 0x0B72;
constexpr unsigned kDepthFunc = 0x0B74;
constexpr unsigned kAttribStackDepth = 0x0BB0;

// Counts the calls of glGenLists and glNewList that reach GL.
int g_genLists = 0, g_newLists = 0;
// The real entry points, stored when the lookup below is asked for their names and called by the
// counting functions.
unsigned (*g_realGenLists)(int) = nullptr;
void (*g_realNewList)(unsigned, unsigned) = nullptr;
unsigned CountGenLists(int n) {
    ++g_genLists;
    return g_realGenLists(n);
}
void CountNewList(unsigned list, unsigned mode) {
    ++g_newLists;
    g_realNewList(list, mode);
}
// Resets the counters and installs a lookup that hands out the counting functions in place of two
// entry points. It has to run before these are loaded for the context, because a loaded address is
// kept.
void CountListCalls() {
    g_genLists = g_newLists = 0;
    CalvexUtil::SetGLSymbolLookup([](const char* name) {
        CalvexUtil::hbGLProc real = CalvexUtil::DefaultGLSymbolLookup(name);
        if (std::string(name) == "glGenLists") {
            g_realGenLists = reinterpret_cast<unsigned (*)(int)>(real);
            return reinterpret_cast<CalvexUtil::hbGLProc>(&CountGenLists);
        }
        if (std::string(name) == "glNewList") {
            g_realNewList = reinterpret_cast<void (*)(unsigned, unsigned)>(real);
            return reinterpret_cast<CalvexUtil::hbGLProc>(&CountNewList);
        }
        return real;
    });
}

struct Tri {
    Point a, b, c, normal;
};
// Gives each triangle three points of its own, so corners are not shared: a square becomes six
// points, and its second triangle has the indices 3, 4 and 5. The returned pointer shares the mesh
// with a handler built from it, so a test can still edit the mesh afterwards.
misc::hbAutoPointer<Mesh> MakeMesh(const std::vector<Tri>& tris) {
    Mesh::PointVector points;
    Mesh::TriangleVector triangles;
    for (const Tri& t : tris) {
        // Taken before the insertion, while the size is still the index of the first new point.
        const uint32_t base = static_cast<uint32_t>(points.size());
        points.insert(points.end(), {t.a, t.b, t.c});
        Mesh::Triangle triangle;
        triangle.vertexIndices[0] = base;
        triangle.vertexIndices[1] = base + 1;
        triangle.vertexIndices[2] = base + 2;
        triangle.normal = t.normal;
        triangles.push_back(triangle);
    }
    return misc::hbAutoPointer<Mesh>(new Mesh(points, triangles, measures::metric));
}
// An axis-parallel square facing the viewer at depth z, two counter-clockwise triangles.
std::vector<Tri> Square(float x0, float y0, float x1, float y1, float z, Point normal = {0, 0, 1}) {
    return {{{x0, y0, z}, {x1, y0, z}, {x0, y1, z}, normal}, {{x0, y1, z}, {x1, y0, z}, {x1, y1, z}, normal}};
}

// The state a draw must leave as it found it. The defaulted comparison lets a test check the whole
// set at once.
struct GLState {
    bool blend, lighting, colourMaterial, depthTest;
    int depthFunc, depthMask, polygonMode, attribDepth;
    bool operator==(const GLState&) const = default;
};

// Also derives from the function layer, so the tests can write GL calls and constants without a
// prefix.
class MeshHandler : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    void TearDown() override {
        // Removes the counting lookup before the base class tears down, so it does not stay
        // installed for later tests.
        CalvexUtil::SetGLSymbolLookup({});
        CalvexTest::hbGLTestFixture::TearDown();
    }
    GLState State() const {
        int values[5] = {};
        glGetIntegerv(kDepthFunc, &values[0]);
        glGetIntegerv(kDepthWritemask, &values[1]);
        // GL writes two values for the polygon mode, front and back, so it needs an array of two.
        // The front one is compared.
        int modes[2] = {};
        glGetIntegerv(kPolygonMode, modes);
        // A push of the attribute stack without its pop shows up as a changed depth.
        glGetIntegerv(kAttribStackDepth, &values[3]);
        return {glIsEnabled(GL_BLEND) != 0, glIsEnabled(GL_LIGHTING) != 0, glIsEnabled(GL_COLOR_MATERIAL) != 0,
                glIsEnabled(GL_DEPTH_TEST) != 0, values[0], values[1], modes[0], values[3]};
    }
    // Takes the point in the x and y of the scene and returns the colour as "r,g,b" text, which a
    // failed comparison prints readably. Alpha is left out.
    std::string Pixel(const CalvexTest::hbColourImage& image, float x, float y) const {
        auto p = image.At(PixelX(x), PixelY(y));
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
    CalvexTest::StockView view;
};

TEST_F(MeshHandler, TheFirstVisibleRenderBuildsOneListAndLaterRendersOnlyCallIt) {
    // Comes before the context is made current, so that the counting functions are the ones that
    // get loaded.
    CountListCalls();
    A().MakeCurrent();
    CalvexUtil::hbGLResourceManager manager;
    {
        hbGLContextWrapper wrapper;
        // Declared after the wrapper and therefore destroyed before it, while the context is still
        // selected. The manager lives outside the block and can be asked for its count afterwards.
        hbkMeshHandler handler(MakeMesh(Square(-2, -1, 2, 1, -5)), hbkColor(1.0f, 0.5f, 0.0f), &manager);
        // -1 stands for no list; the constructor builds nothing.
        EXPECT_EQ(handler.listId, -1);
        view.Begin(false);
        handler.Render();
        EXPECT_EQ(g_genLists, 1);
        EXPECT_EQ(g_newLists, 1);
        EXPECT_GT(handler.listId, 0);
        EXPECT_EQ(manager.GetListCount(), 1u);
        const int32_t list = handler.listId;

        view.Begin(false);
        handler.Render();
        view.End();
        EXPECT_EQ(g_genLists, 1);
        EXPECT_EQ(g_newLists, 1);
        EXPECT_EQ(handler.listId, list);
        auto frame = A().ReadColour();
        CalvexTest::SaveFramePng(frame, "mesh_handler_square");
        // A component of 0.5 becomes 127, because 0.5 * 255 = 127.5 loses its fraction.
        EXPECT_EQ(Pixel(frame, 0, 0), "255,127,0");
        // x = 3 lies outside the square, which ends at x = 2, so this is the background.
        EXPECT_EQ(Pixel(frame, 3, 0), "26,26,26");
        // The colour stays current after the draw.
        float colour[4] = {};
        glGetFloatv(kCurrentColor, colour);
        EXPECT_FLOAT_EQ(colour[1], 127 / 255.0f);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
    EXPECT_EQ(manager.GetListCount(), 0u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MeshHandler, AnInvisibleHandlerMakesNoGLCallAndBuildsWhenShown) {
    CalvexUtil::hbGLResourceManager manager;
    hbkMeshHandler handler(MakeMesh(Square(-2, -1, 2, 1, -5)), hbkColor(), &manager);
    handler.visible = false;
    handler.Render();  // no context current and none selected: any GL call would be reported
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(handler.listId, -1);

    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    handler.visible = true;
    handler.Render();
    EXPECT_GT(handler.listId, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MeshHandler, DestroyedWithAnotherContextSelectedItsListIsQueuedThenFlushed) {
    CalvexUtil::hbGLResourceManager manager;
    uint32_t list = 0;
    // Held by a plain pointer so that the test can choose which context is selected when the
    // handler dies.
    auto* handler = new hbkMeshHandler(MakeMesh(Square(-2, -1, 2, 1, -5)), hbkColor(), &manager);
    {
        A().MakeCurrent();
        hbGLContextWrapper wrapper;
        handler->Render();
        list = static_cast<uint32_t>(handler->listId);
        ASSERT_TRUE(glIsList(list));
    }
    {
        B().MakeCurrent();
        hbGLContextWrapper wrapper;
        // The list lives in the first context and cannot be deleted from this one, so the manager
        // moves it from its live lists to the pending ones.
        delete handler;
        EXPECT_EQ(manager.GetPendingListCount(), 1u);
        EXPECT_EQ(manager.GetListCount(), 0u);
    }
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    // Making the owning context current and selecting it does not delete the list yet; the flush
    // does.
    EXPECT_TRUE(glIsList(list));
    manager.FlushDelayedDeletions();
    EXPECT_EQ(manager.GetPendingListCount(), 0u);
    EXPECT_FALSE(glIsList(list));
}

TEST_F(MeshHandler, EachTriangleGetsAUnitNormalStoredOrFromItsCorners) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    CalvexUtil::hbGLResourceManager manager;
    const Point zero(0, 0, 0);
    // A usable stored normal is scaled to unit length, (0, 0, 2) to (0, 0, 1). A zero one is
    // replaced by the cross product of the edges: (3, 0, 0) x (0, 3, 0) = (0, 0, 9) gives (0, 0,
    // 1), while the clockwise corners give (0, 0, -4) and so (0, 0, -1). Corners on one line have
    // no cross product to scale, and the list then sets no normal.
    const struct {
        const char* name;
        Tri triangle;
        Point expected;
    } cases[] = {
        {"stored normal, unit length made", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}}, {0, 0, 1}},
        {"zero normal, counter-clockwise", {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, zero}, {0, 0, 1}},
        {"zero normal, clockwise", {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, zero}, {0, 0, -1}},
        {"zero normal, degenerate: the previous normal stays", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, zero}, {0.6f, 0, 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hbkMeshHandler handler(MakeMesh({c.triangle}), hbkColor(), &manager);
        handler.BuildList();
        // A known unit normal, 0.36 + 0.64 = 1, that none of the meshes has. It is still current
        // after the call only if the list set no normal itself.
        glNormal3f(0.6f, 0.0f, 0.8f);
        // The last normal set inside a list stays current after the call, which makes it readable
        // from outside.
        glCallList(static_cast<unsigned>(handler.listId));
        float normal[3] = {};
        glGetFloatv(kCurrentNormal, normal);
        EXPECT_NEAR(normal[0], c.expected.x, 1e-6f);
        EXPECT_NEAR(normal[1], c.expected.y, 1e-6f);
        EXPECT_NEAR(normal[2], c.expected.z, 1e-6f);
    }
    // Lit, a square with zero stored normals looks like one with normals towards the viewer.
    view.Begin(true);
    hbkMeshHandler given(MakeMesh(Square(-3, -1, -1, 1, -5)), hbkColor(1.0f, 1.0f, 1.0f), &manager);
    hbkMeshHandler computed(MakeMesh(Square(1, -1, 3, 1, -5, zero)), hbkColor(1.0f, 1.0f, 1.0f), &manager);
    given.Render();
    computed.Render();
    view.End();
    auto frame = A().ReadColour();
    CalvexTest::SaveFramePng(frame, "mesh_handler_normals");
    EXPECT_EQ(Pixel(frame, -2, 0), Pixel(frame, 2, 0));
    // The fixed value keeps two squares that are equally wrong, for example both black, from
    // passing.
    EXPECT_EQ(Pixel(frame, -2, 0), "204,204,204");
}

TEST_F(MeshHandler, DrawListLeavesTheStateAsFoundAndTheColourCurrent) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    CalvexUtil::hbGLResourceManager manager;
    const struct {
        const char* name;
        float alpha;
        bool wireframe;
        // Half transparent, alpha is 127 / 255 and the white behind keeps 128 / 255: red 128, blue
        // 127 + 128 = 255. At alpha 254 the white adds just 1 to each component. Opaque, the mesh
        // fails the depth test against the nearer square.
        const char* behind;     // the square drawn behind the white front square, where they overlap
        // Over the background of 26 the half transparent blue gives 26 * 128 / 255 = 13 for red
        // and green, and 127 + 13 = 140 for blue.
        const char* interior;   // the mesh's own interior, beside the front square
        // False for the wireframe because no fragment falls between its edges, and for the blended
        // cases because depth writes are off.
        bool writesDepth;       // in the mesh's interior
    } cases[] = {
        {"opaque", 1.0f, false, "255,255,255", "0,0,255", true},
        // Blended over everything, whatever the depth, without depth writes.
        {"alpha 254", 254 / 255.0f, false, "1,1,255", "0,0,254", false},
        {"half transparent", 0.5f, false, "128,128,255", "13,13,140", false},
        // A wireframe draws only the edges, without lighting.
        {"wireframe", 1.0f, true, "255,255,255", "26,26,26", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.Begin(false);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);  // the front square, x in [-1, 1]
        glVertex3f(-1, -1, -3);
        glVertex3f(1, -1, -3);
        glVertex3f(1, 1, -3);
        glVertex3f(-1, 1, -3);
        glEnd();
        // Set explicitly so the snapshot starts from known values: a draw that left blending on or
        // colour material off would differ from it.
        glEnable(GL_COLOR_MATERIAL);
        glDisable(GL_BLEND);
        const GLState before = State();
        // Wider than the front square and behind it, so x = 0 shows the overlap and x = 2 the mesh
        // alone.
        hbkMeshHandler handler(MakeMesh(Square(-3, -2, 3, 2, -5)), hbkColor(0.0f, 0.0f, 1.0f, c.alpha), &manager);
        handler.wireframe = c.wireframe;
        handler.Render();
        EXPECT_EQ(State(), before);
        float colour[4] = {};
        glGetFloatv(kCurrentColor, colour);
        // Compared with the alpha the colour object returns, not with the number in the table,
        // since components are rounded when stored.
        EXPECT_FLOAT_EQ(colour[3], handler.color.GetAlphaF());
        view.End();
        auto frame = A().ReadColour();
        auto depth = A().ReadDepth();
        std::string name = std::string("mesh_handler_") + c.name;
        // The case names contain spaces, which the file name should not.
        std::replace(name.begin(), name.end(), ' ', '_');
        CalvexTest::SaveFramePng(frame, name);
        EXPECT_EQ(Pixel(frame, 0, 0), c.behind);
        EXPECT_EQ(Pixel(frame, 2, 0), c.interior);
        // The cleared depth is 1, so a smaller value means that the mesh wrote its own.
        EXPECT_EQ(depth.At(PixelX(2), PixelY(0)) < 1.0f, c.writesDepth);
        // Holds in each case: where the meshes overlap, the depth of the front square survives,
        // whether the mesh fails the test or does not write.
        EXPECT_FLOAT_EQ(depth.At(PixelX(0), PixelY(0)), CalvexTest::WindowDepth(-3));
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(MeshHandler, AFailedBuildClosesAndDeletesItsListAndIsRetriedNextTime) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    CalvexUtil::hbGLResourceManager manager;
    auto mesh = MakeMesh(Square(-2, -1, 2, 1, -5));
    // The fault sits in the second triangle, so the list is already open and holds the first one
    // when the build fails.
    mesh->GetTriangles()[1].vertexIndices[2] = 17;  // past the six points
    hbkMeshHandler handler(mesh, hbkColor(), &manager);
    EXPECT_THROW(handler.Render(), misc::hbIdxRangeException<unsigned long long>);
    // Starts at -1 so that a query that wrote nothing would not look like a closed list.
    int open = -1;
    glGetIntegerv(kListIndex, &open);
    EXPECT_EQ(open, 0);
    // The id goes back to -1, and this is what makes the next render build again.
    EXPECT_EQ(handler.listId, -1);
    EXPECT_EQ(manager.GetListCount(), 0u);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);

    // Drawing goes on outside any list.
    view.Begin(false);
    // Repairs the index through the shared mesh; the handler itself is not touched.
    mesh->GetTriangles()[1].vertexIndices[2] = 5;
    handler.Render();
    view.End();
    EXPECT_EQ(manager.GetListCount(), 1u);
    auto frame = A().ReadColour();
    // The point lies above the diagonal from (-2, 1) to (2, -1), so it belongs to the repaired
    // second triangle. The default colour draws black, which differs from the background of 26.
    EXPECT_EQ(Pixel(frame, 1.5f, 0.5f), "0,0,0");

    // The other errors of a build.
    const struct {
        const char* name;
        // Also selects the fault set up in the loop. An empty text marks the case that throws the
        // other exception type and is checked by its code.
        std::wstring message;
    } errors[] = {{"pending GL error", L"glError at hbkMeshHandler 42: 1280"},
                  {"no mesh", L"Accessing HB_NULL pointer"},
                  {"zero normal shown normalised", L""}};
    for (const auto& e : errors) {
        SCOPED_TRACE(e.name);
        // The zero normals matter to the last case only, where the stored normal cannot be brought
        // to unit length for display.
        hbkMeshHandler failing(MakeMesh(Square(-2, -1, 2, 1, -5, {0, 0, 0})), hbkColor(), &manager);
        if (e.message.starts_with(L"glError"))
            glMatrixMode(0x1234);  // GL_INVALID_ENUM
        else if (e.message.empty())
            failing.showNormals = true;
        else
            failing.mesh = misc::hbAutoPointer<Mesh>();
        try {
            failing.Render();
            // Reached only if the render did not throw; without it a build that succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const hbcadcamException& error) {
            EXPECT_TRUE(e.message.empty());
            EXPECT_EQ(error.GetCode(), 2189);
        } catch (const misc::hbException& error) {
            // Searches for the text within the message, so the message may carry more around it.
            EXPECT_NE(std::wstring(error.GetMessage().GetText()).find(e.message), std::wstring::npos)
                << error.GetMessage().GetText();
        }
        glGetIntegerv(kListIndex, &open);
        EXPECT_EQ(open, 0);
        EXPECT_EQ(failing.listId, -1);
        // The one list counted is that of the repaired handler above; the failed build has added
        // none.
        EXPECT_EQ(manager.GetListCount(), 1u);
        // In the first case this also shows that the pending error was consumed by the render that
        // reported it.
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
}

TEST_F(MeshHandler, NormalLinesAreRedWithoutLighting) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    CalvexUtil::hbGLResourceManager manager;
    view.Begin(true);
    // A square seen edge-on (normal along +x, in the plane x = -2): only its normal lines show.
    std::vector<Tri> side = {{{-2, -1, -4}, {-2, -1, -6}, {-2, 1, -4}, {1, 0, 0}}};
    hbkMeshHandler handler(MakeMesh(side), hbkColor(0.0f, 1.0f, 0.0f), &manager);
    handler.showNormals = true;
    // The line runs from x = -2 to x = 1, so the first sample at x = -0.5 is its middle. Full red
    // there shows that lighting did not touch it.
    handler.normalLength = 3.0f;
    handler.Render();
    // Lighting, switched off for the lines, is on again once the render returns.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    view.End();
    auto frame = A().ReadColour();
    CalvexTest::SaveFramePng(frame, "mesh_handler_normal_lines");
    // Centroid (-2, -1/3, -14/3); the line reaches x = 1.
    EXPECT_EQ(Pixel(frame, -0.5f, -1.0f / 3.0f), "255,0,0");
    // Half a unit past the end of the line, so the background shows that the length was respected.
    EXPECT_EQ(Pixel(frame, 1.5f, -1.0f / 3.0f), "26,26,26");
}

// Uses no fixture and makes no context, because the refusal already happens in the constructor.
TEST(MeshHandlerConstruction, ANullResourceManagerIsRefused) {
    EXPECT_THROW(hbkMeshHandler(misc::hbAutoPointer<Mesh>(), hbkColor(), nullptr), misc::hbException);
}

} // namespace
