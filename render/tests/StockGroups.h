#pragma once
// The groups the stock renderer tests push: axis-parallel quads facing the viewer, each made
// of two triangles, in the forms of both renderer interfaces, and the view they are seen in.
//
// View: orthographic, x in [-4, 4], y in [-3, 3], near 1, far 21, over the 160 x 120 test
// surface; 20 pixels per unit, so eye point (x, y) lies at pixel ((x + 4) * 20, (y + 3) * 20)
// and eye depth -z at window depth (-z - 1) / 20.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/api/hbkRenderRecords.h"
#include "render/hbGLFunctions.h"

namespace CalvexTest {

struct Quad {
    float x0, y0, x1, y1, z;
    std::array<float, 4> colour;
    std::array<float, 3> normal = {0.0f, 0.0f, 1.0f};
};

// The quad's corners (x0, y0), (x1, y0), (x0, y1), (x1, y1) as vertices 0 to 3; triangles
// (0, 1, 2) and (2, 1, 3), counter-clockwise.
inline std::vector<CalvexUtil::hbkRenderVertex> QuadVertices(const Quad& q) {
    std::vector<CalvexUtil::hbkRenderVertex> vertices;
    for (auto [x, y] : {std::array{q.x0, q.y0}, std::array{q.x1, q.y0}, std::array{q.x0, q.y1}, std::array{q.x1, q.y1}})
        vertices.push_back({{q.colour[0], q.colour[1], q.colour[2], q.colour[3]},
                            {x, y, q.z},
                            {q.normal[0], q.normal[1], q.normal[2]}});
    return vertices;
}
inline const std::vector<uint32_t> kQuadIndices = {0, 1, 2, 2, 1, 3};

// The six corners of the two triangles in drawing order (the indexed form without indices).
inline std::vector<CalvexUtil::hbkRenderVertex> QuadCorners(const Quad& q) {
    std::vector<CalvexUtil::hbkRenderVertex> vertices = QuadVertices(q), corners;
    for (uint32_t index : kQuadIndices)
        corners.push_back(vertices[index]);
    return corners;
}

inline CalvexUtil::hbkRenderTriangle Triangle(const CalvexUtil::hbkRenderVertex& a, const CalvexUtil::hbkRenderVertex& b,
                                              const CalvexUtil::hbkRenderVertex& c, std::array<int32_t, 3> ids) {
    CalvexUtil::hbkRenderTriangle t{};
    const CalvexUtil::hbkRenderVertex* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) {
            if (i < 3) {
                t.positions[k][i] = corners[k]->position[i];
                t.normals[k][i] = corners[k]->normal[i];
            }
            t.colors[k][i] = corners[k]->color[i];
        }
    for (int k = 0; k < 3; ++k)
        t.vertexIds[k] = ids[static_cast<std::size_t>(k)];
    for (auto& byte : t.reserved)
        byte = 0xA5;  // never read
    return t;
}

// The quad's two triangles; with firstId -1 no corner is shared, otherwise the corners carry
// the ids firstId + vertex number.
inline std::vector<CalvexUtil::hbkRenderTriangle> QuadTriangles(const Quad& q, int32_t firstId) {
    std::vector<CalvexUtil::hbkRenderVertex> v = QuadVertices(q);
    auto id = [&](int32_t k) { return firstId < 0 ? -1 : firstId + k; };
    return {Triangle(v[0], v[1], v[2], {id(0), id(1), id(2)}), Triangle(v[2], v[1], v[3], {id(2), id(1), id(3)})};
}

inline CalvexUtil::hbkRenderLine Line(std::array<float, 3> start, std::array<float, 3> end, std::array<float, 4> colour) {
    CalvexUtil::hbkRenderLine line{};
    for (int i = 0; i < 3; ++i) {
        line.start[i] = start[static_cast<std::size_t>(i)];
        line.end[i] = end[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < 4; ++i)
        line.startColor[i] = line.endColor[i] = colour[static_cast<std::size_t>(i)];
    for (auto& byte : line.reserved)
        byte = 0x5A;  // never read
    return line;
}

inline std::vector<CalvexUtil::hbkRenderLineVertex> LineVertices(const CalvexUtil::hbkRenderLine& line) {
    CalvexUtil::hbkRenderLineVertex start{}, end{};
    for (int i = 0; i < 4; ++i) {
        start.color[i] = line.startColor[i];
        end.color[i] = line.endColor[i];
    }
    for (int i = 0; i < 3; ++i) {
        start.position[i] = line.start[i];
        end.position[i] = line.end[i];
    }
    return {start, end};
}

// Pixel of an eye point.
inline int PixelX(float x) { return static_cast<int>((x + 4.0f) * 20.0f); }
inline int PixelY(float y) { return static_cast<int>((y + 3.0f) * 20.0f); }
inline float WindowDepth(float z) { return (-z - 1.0f) / 20.0f; }

class StockView : public CalvexUtil::hbGLFunctions {
public:
    // Sets the view and clears colour and depth; lit draws with one light from the viewer
    // (diffuse 0.6) and the vertex colour as ambient and diffuse material, so a face towards
    // the viewer gets 0.8 of its colour and a tilted one less.
    void Begin(bool lit) const {
        glViewport(0, 0, 160, 120);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -3, 3, 1, 21);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        if (lit) {
            const float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
            const float diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};  // with the default ambient 0.2: no saturation
            glLightfv(GL_LIGHT0, GL_POSITION, position);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
            glEnable(GL_LIGHT0);
            glEnable(GL_LIGHTING);
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_LIGHTING);
        }
    }
    void End() const { glFinish(); }
};

} // namespace CalvexTest
