// Pictures of the chain-saw, turning, speed-shape and generic tool meshes, and of one tool of
// every kind meshed part by part through the tool mesh dispatcher, drawn offscreen as
// the view draws shaded meshes and saved under tests/frames/ in the build tree. The probe that
// a wrong picture fails: drawn once with back faces culled and once with front faces culled,
// an outward mesh shows its near surface first, so at every pixel both draw, the depth with
// back faces culled is the smaller one; a mesh turned inside out shows the opposite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "tools/base/hbGenericTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "toolmesh/hbExtrudedToolMeshCreator.h"
#include "toolmesh/hbGenericToolMeshCreator.h"
#include "toolmesh/hbSawingToolMeshCreator.h"
#include "toolmesh/hbSpeedShapeToolMeshCreator.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/EveryToolKind.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using Mesh = hbTMesh<float>;
using MeshPointer = hbToolMeshBase<float>::MeshPointer;
using Point = hbTPoint3d<float>;

constexpr int kPictureWidth = 320, kPictureHeight = 240;

struct Coloured {
    MeshPointer mesh;
    std::array<float, 3> colour;
};

struct Frame {
    CalvexTest::hbColourImage colour;
    CalvexTest::hbDepthImage backCulled;
    CalvexTest::hbDepthImage frontCulled;
};

class ToolMeshPictures : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    // The meshes seen from the side, raised by tilt and turned by turn about the tool axis z
    // (degrees), orthographic, fitted to the frame: to all meshes, or to the first one (with a
    // margin of its own size) when zoom is set.
    Frame Draw(const std::vector<Coloured>& meshes, float tilt, float turn, bool zoom = false) {
        CalvexTest::hbHeadlessGLContext context(kPictureWidth, kPictureHeight);
        context.MakeCurrent();
        CalvexUtil::hbGLContextWrapper wrapper;
        const auto view = [&](const Point& p) {
            const float t = tilt * std::numbers::pi_v<float> / 180, u = turn * std::numbers::pi_v<float> / 180;
            // Turn about z (the tool axis), then tilt about x so that z goes up the screen.
            const Point a(p.x * std::cos(u) - p.y * std::sin(u), p.x * std::sin(u) + p.y * std::cos(u), p.z);
            return Point(a.x, a.y * std::sin(t) + a.z * std::cos(t), -a.y * std::cos(t) + a.z * std::sin(t));
        };
        Point low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
        for (const Coloured& c : meshes)
            for (const Point& p : c.mesh->GetPoints()) {
                const Point v = view(p);
                low = Point(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
                high = Point(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
            }
        Point fitLow = low, fitHigh = high;
        if (zoom) {
            fitLow = Point(1e30f, 1e30f, 0);
            fitHigh = Point(-1e30f, -1e30f, 0);
            for (const Point& p : meshes.front().mesh->GetPoints()) {
                const Point v = view(p);
                fitLow = Point(std::min(fitLow.x, v.x), std::min(fitLow.y, v.y), 0);
                fitHigh = Point(std::max(fitHigh.x, v.x), std::max(fitHigh.y, v.y), 0);
            }
        }
        const float cx = (fitLow.x + fitHigh.x) / 2, cy = (fitLow.y + fitHigh.y) / 2;
        const float half = (zoom ? 2.0f : 0.55f) *
                           std::max((fitHigh.x - fitLow.x) / kPictureWidth, (fitHigh.y - fitLow.y) / kPictureHeight);
        Frame frame;
        for (const bool cullBack : {true, false}) {
            glViewport(0, 0, kPictureWidth, kPictureHeight);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(cx - half * kPictureWidth, cx + half * kPictureWidth, cy - half * kPictureHeight, cy + half * kPictureHeight, -high.z - 1,
                    -low.z + 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(cullBack ? GL_BACK : GL_FRONT);
            const float position[4] = {0.3f, 0.4f, 1.0f, 0.0f};
            const float diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
            glLightfv(GL_LIGHT0, GL_POSITION, position);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
            glEnable(GL_LIGHT0);
            glEnable(GL_LIGHTING);
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
            for (const Coloured& c : meshes) {
                glColor3f(c.colour[0], c.colour[1], c.colour[2]);
                glBegin(GL_TRIANGLES);
                for (std::size_t t = 0; t < c.mesh->GetTriangleCount(); ++t) {
                    const Point p0 = view(c.mesh->GetTriangleVertex(t, 0));
                    const Point p1 = view(c.mesh->GetTriangleVertex(t, 1));
                    const Point p2 = view(c.mesh->GetTriangleVertex(t, 2));
                    Point n = Cross(p1 - p0, p2 - p0);
                    const float length = Length(n);
                    if (length > 0)
                        n = n * (1 / length);
                    glNormal3f(n.x, n.y, n.z);
                    glVertex3f(p0.x, p0.y, p0.z);
                    glVertex3f(p1.x, p1.y, p1.z);
                    glVertex3f(p2.x, p2.y, p2.z);
                }
                glEnd();
            }
            glFinish();
            if (cullBack) {
                frame.colour = context.ReadColour();
                frame.backCulled = context.ReadDepth();
            } else {
                frame.frontCulled = context.ReadDepth();
            }
        }
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
        return frame;
    }

    // Pixels covered in both drawings, and how many of them show the near surface first.
    static std::pair<int, int> NearFirst(const Frame& frame) {
        int covered = 0, nearFirst = 0;
        for (std::size_t i = 0; i < frame.backCulled.depth.size(); ++i) {
            const float front = frame.backCulled.depth[i], back = frame.frontCulled.depth[i];
            if (front >= 1 || back >= 1)
                continue;
            ++covered;
            nearFirst += front <= back;
        }
        return {covered, nearFirst};
    }

    // The picture is saved, covers a fair share of the frame (a slender body less), shows lit
    // faces, and the mesh faces outwards at (nearly) every pixel.
    void ExpectPicture(const std::vector<Coloured>& meshes, const std::string& name, float tilt, float turn,
                       bool zoom = false, bool slender = false) {
        const Frame frame = Draw(meshes, tilt, turn, zoom);
        CalvexTest::SaveFramePng(frame.colour, "toolmesh_" + name);
        const auto [covered, nearFirst] = NearFirst(frame);
        EXPECT_GT(covered, kPictureWidth * kPictureHeight / (slender ? 50 : 20)) << name;
        EXPECT_GE(nearFirst, covered - covered / 200) << name << ": faces turned inside out";
        // Ambient light alone gives at most 0.2 x 0.9 x 255 = 46.
        int brightest = 0;
        for (std::size_t i = 0; i < frame.colour.rgba.size(); i += 4)
            brightest = std::max({brightest, int(frame.colour.rgba[i]), int(frame.colour.rgba[i + 1]),
                                  int(frame.colour.rgba[i + 2])});
        EXPECT_GT(brightest, 120) << name << ": no lit faces";
    }
};

template <class Creator, class... Args>
MeshPointer MeshOf(Args&&... args) {
    Creator creator(std::forward<Args>(args)...);
    MeshPointer mesh;
    creator.GetMesh(mesh, false);
    return mesh;
}

const float kTolerance = float(toolmeshtest::drawingTolerance);
const std::array<float, 3> kSteel = {0.6f, 0.7f, 0.9f};
const std::array<float, 3> kHolder = {0.9f, 0.6f, 0.2f};

TEST_F(ToolMeshPictures, ChainSaws) {
    const auto straight = toolmeshtest::ChainSaw({2, 10, 1, 0, 20, 100, 60, 14});
    const auto tangent = toolmeshtest::ChainSaw({6, 12, 0, 1, 40, 120, 60, 16});
    for (const auto& [name, saw] : {std::pair<std::string, const hbChainSawTool*>{"chain_saw_straight", &straight},
                                    {"chain_saw_tangent", &tangent}}) {
        ExpectPicture({{MeshOf<hbSawingToolMeshCreator<float>>(*saw, kTolerance, 0.0f, 1, 0.0f,
                                                                 hbToolMeshExtraDataPointer()),
                        kSteel},
                       {MeshOf<hbSawingToolMeshCreator<float>>(*saw, kTolerance, 0.0f, 8, 0.0f,
                                                                 hbToolMeshExtraDataPointer()),
                        kHolder}},
                      name, 20, -35);
    }
}

TEST_F(ToolMeshPictures, TurningTools) {
    for (const auto& kind : toolmeshtest::TurningKinds()) {
        if (kind.name != "triangle" && kind.name != "round" && kind.name != "groove")
            continue;
        ExpectPicture({{MeshOf<hbExtrudedToolMeshCreator<float>>(*kind.tool, kTolerance, 0.0f, 1,
                                                                   hbToolMeshExtraDataPointer()),
                        kSteel},
                       {MeshOf<hbExtrudedToolMeshCreator<float>>(*kind.tool, kTolerance, 0.0f, 8,
                                                                   hbToolMeshExtraDataPointer()),
                        kHolder}},
                      "turning_" + kind.name, 35, -150, true);
    }
}

TEST_F(ToolMeshPictures, SpeedShape) {
    ExpectPicture({{MeshOf<hbSpeedShapeToolMeshCreator<float>>(toolmeshtest::SpeedShape({4, 0.5, 3, 15, 6, 8})),
                    kSteel}},
                  "speed_shape", 30, -60);
}

TEST_F(ToolMeshPictures, GenericToolWithAMirroredPart) {
    using Matrix = hbMatrix4x4<double>;
    Matrix mirror;
    mirror[0][0] = -1;
    mirror[2][3] = 30;
    Matrix turned;
    turned[0][0] = turned[1][1] = std::cos(0.5);
    turned[0][1] = -std::sin(0.5);
    turned[1][0] = std::sin(0.5);
    const hbGenericTool::PlacedParts holders = {
        {misc::hbAutoPointer<hbToolPartDefinition<double>>(new hbHolderDefinition<double>(
             hbMeshSolidDefinition<double>(toolmeshtest::BoxMesh(24, 20)))),
         misc::hbAutoPointer<Matrix>(new Matrix(mirror))}};
    const hbGenericTool::PlacedParts cutting = {
        {misc::hbAutoPointer<hbToolPartDefinition<double>>(new hbCuttingPartDefinition<double>(
             tooltest::RevolvedSolid({{0, 0}, {4, 0}, {6, 10}, {6, 30}, {0, 30}}))),
         misc::hbAutoPointer<Matrix>(new Matrix(turned))}};
    const hbGenericTool tool(holders, {}, {}, cutting, measures::metric);
    const auto parts = [&](int flags) {
        return MeshOf<hbGenericToolMeshCreator<float>>(tool, kTolerance, 0.0f, flags, hbToolMeshExtraDataPointer());
    };
    ExpectPicture({{parts(1), kSteel}, {parts(8), kHolder}}, "generic_tool", 25, 25);
}

// Each part of each kind through the dispatcher, as the tool view asks for them, in one picture
// per kind: cutting part, non-cutting part, arbor and holder in their own colours. The parts a
// kind's creator refuses (EveryToolKindMeshTests checks the refusals) are left out. One test per
// kind, by its index in the list.
class EveryKindPictures : public ToolMeshPictures, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryKindPictures, ThroughTheDispatcher) {
    const std::array<std::array<float, 3>, 4> colours = {kSteel, std::array<float, 3>{0.5f, 0.5f, 0.55f},
                                                         std::array<float, 3>{0.3f, 0.8f, 0.4f}, kHolder};
    const auto kinds = toolmeshtest::EveryToolKind();
    ASSERT_LT(GetParam(), kinds.size());
    const tooltest::ToolKind& kind = kinds[GetParam()];
    std::vector<Coloured> parts;
    for (int bit = 0; bit < 4; ++bit) {
        if (toolmeshtest::MeshRefused(kind.name, 1 << bit))
            continue;
        hbToolMeshCreator<float> dispatcher(0.02f, 0.0f, 1 << bit, 0.0f);
        kind.tool->Accept(static_cast<hbToolBranchVisitor&>(dispatcher));
        MeshPointer mesh;
        dispatcher.GetMesh(mesh, false);
        if (mesh->GetTriangleCount() > 0)
            parts.push_back({mesh, colours[bit]});
    }
    if (parts.empty()) {
        EXPECT_EQ(kind.name, "generic sawing tool");
        return;
    }
    std::string name = kind.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '-'; }, '_');
    // Turning tools lie in the insert plane: seen from above; the thin wire along its axis; the
    // long, narrow chain-saw blade facing the camera; the others from the side.
    const bool turning = kind.family == 1, wire = kind.family == 2, saw = kind.family == 3;
    ExpectPicture(parts, "kind_" + name, turning ? 60 : wire ? 90 : 20, turning ? -150 : saw ? 0 : -35, false, saw);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindPictures, ::testing::Range<std::size_t>(0, toolmeshtest::EveryToolKind().size()));

// The probe fails a mesh turned inside out.
TEST_F(ToolMeshPictures, AnInsideOutMeshFailsTheProbe) {
    MeshPointer mesh = MeshOf<hbSawingToolMeshCreator<float>>(toolmeshtest::ChainSaw({}), kTolerance, 0.0f, 1, 0.0f,
                                                              hbToolMeshExtraDataPointer());
    for (auto& triangle : mesh->GetTriangles())
        std::swap(triangle.vertexIndices[1], triangle.vertexIndices[2]);
    const Frame frame = Draw({{mesh, kSteel}}, 20, -35);
    const auto [covered, nearFirst] = NearFirst(frame);
    EXPECT_GT(covered, kPictureWidth * kPictureHeight / 20);
    EXPECT_LT(nearFirst, covered / 10);
}

} // namespace
