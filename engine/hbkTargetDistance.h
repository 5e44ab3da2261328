#pragma once
// calvex::hbkTargetDistance: signed distances of points to a set of triangle surfaces (the
// target parts a machined stock is compared with).
//
// The triangles go into a bounding-volume tree, built binary (split at the median of the
// longest axis of their centres, up to four triangles a leaf) and then made four-wide: a node
// holds the boxes of its up to four children in float, axis by axis, so that one SIMD pass
// measures all four, and a node above a binary leaf has that leaf's triangles as its children,
// each with its own box. The boxes of a node whose triangles face one way lie along a frame
// turned to their mean normal (boxes along the model's axes are thick across a sloping surface,
// and a query far from it then opens many of them). The binary tree's top levels are split on the calling thread and the
// subtrees below them built in parallel, each the same for any thread count. The triangles are
// kept in the order of the leaves with their corners, so that a leaf reads one stretch of
// memory; the large arrays lie on large pages (hbkLargePageRoom.h), as a fresh page costs a
// fault. A query descends nearest box first and skips every box, and every triangle whose box
// or plane, farther than the best triangle so far; the float box distances are rounded down
// (the point's coordinates, turned into the node's frame, taken on the far side by more than
// their rounding, the sum shrunk by more than its rounding), so
// that no box nearer than the best is skipped and the answer is the exact nearest triangle. A
// hint (the triangle nearest to the previous point, for points that come in surface order)
// bounds the search from the start.
//
// The sign comes from the angle-weighted pseudonormal of the feature the nearest point lies
// on: the face's normal inside a triangle, the sum of the two faces' normals on an edge, the
// angle-weighted sum of the faces' normals at a vertex (an edge's faces are found when asked,
// from the triangles around its first end). For a closed, consistently oriented
// surface it is positive outside and negative inside, also where the nearest point is an edge
// or a vertex (a plain face normal gives the wrong sign beside convex edges and corners).
// Vertices at exactly the same position are joined first, so that triangle soups (STL files)
// share their edges. On an open surface, a point whose nearest point lies on the open border
// takes the sign of the border's one face.
//
// Open borders can be pulled down (PullDownOpenBorders): every edge used by one triangle gets a
// vertical wall down to a floor height, so that an open surface seen from above (a part's top
// surface) bounds the material below it.
#include <cstdint>
#include <vector>

#include "engine/hbkLargePageRoom.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkTargetDistance {
public:
    struct Nearest {
        double distance = 0;     // signed: positive outside (in front of the faces)
        hbkVec3 point;           // the nearest point of the surface
        uint32_t triangle = 0;   // its triangle
        int32_t part = -1;       // the part that triangle belongs to
    };

    // vertices (mm), three indices per triangle (counter-clockwise seen from outside) and the
    // part of each triangle; the work is spread over threads (the engine's worker pool).
    // Refuses (misc::hbException) an index past the vertices, a non-finite coordinate, parts
    // that do not match the triangles, and a surface without triangles of positive area.
    hbkTargetDistance(std::vector<hbkVec3> vertices, std::vector<uint32_t> indices, std::vector<int32_t> parts,
                      int threads = 1);

    // Adds, for every edge used by one triangle only, two triangles of a wall from the edge down
    // to z = floor (edges at or below the floor get none). Call before the first query.
    static void PullDownOpenBorders(std::vector<hbkVec3>& vertices, std::vector<uint32_t>& indices,
                                    std::vector<int32_t>& parts, double floor);

    // The nearest point of the surface to p with its signed distance. hint: a triangle to start
    // from (the previous query's `triangle`), or kNoHint. Triangles are numbered in the tree's
    // order, not as they were handed over.
    static constexpr uint32_t kNoHint = 0xFFFFFFFFu;
    Nearest Query(const hbkVec3& p, uint32_t hint = kNoHint) const;

    std::size_t TriangleCount() const { return m_indices.size() / 3; }
    const hbkVec3& BoxMin() const { return m_boxMin; }
    const hbkVec3& BoxMax() const { return m_boxMax; }
    std::size_t MemoryBytes() const;

private:
    // A node of the binary tree (while the tree is built).
    struct Node {
        float lo[3], hi[3];
        uint32_t first;  // leaf: its first triangle; inner: the first child (the second follows it)
        uint32_t count;  // leaf: triangles (> 0); inner: 0
    };
    // A node of the four-wide tree: its children's boxes, lo[axis][child], along the axes of the
    // node's frame, the frame (axes[k][axis]: the model's axis k along the frame's axes; the
    // fourth lane unused) and the children: kEmpty, a triangle (kTriangle | its number) or a
    // node. The frame is the model's axes but where the node's triangles face one way: then its
    // third axis is their mean normal, so that the boxes are thin across a smooth surface.
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu, kTriangle = 0x80000000u;
    struct Wide {
        float lo[3][4], hi[3][4];
        float axes[3][4];
        uint32_t child[4];
    };
    // A triangle as a query reads it: its corners and unit normal.
    struct Triangle {
        double a[3], b[3], c[3], normal[3];
    };
    // A triangle while the tree is built: its centre, its box (float, rounded outwards) and
    // its number as handed over.
    struct Item {
        float centre[3];
        uint32_t triangle;
        float lo[3], hi[3];
    };
    void Build(const std::vector<hbkVec3>& vertices, const std::vector<uint32_t>& indices,
               const std::vector<int32_t>& parts, int threads);
    // The tree over items, which it puts in the order of the leaves.
    void BuildTree(hbkLargePageVector<Item>& items, int threads);
    // The subtree of items [begin, end) into binary node `index`; its other nodes from `next` on.
    static void BuildNode(hbkLargePageVector<Node>& nodes, hbkLargePageVector<Item>& items, uint32_t begin,
                          uint32_t end, uint32_t index, uint32_t& next);
    // Splits node over items [begin, end) at the median of the longest axis of their centres
    // and returns the middle, or makes it a leaf and returns end.
    static uint32_t Split(hbkLargePageVector<Item>& items, uint32_t begin, uint32_t end, Node& node);
    // The four-wide node for binary node `node` (a leaf: its triangles as children) and those
    // below it, appended to m_wide; returns its number.
    uint32_t Widen(const hbkLargePageVector<Node>& binary, const hbkLargePageVector<Item>& items, uint32_t node);
    // Turns the frames of the four-wide nodes whose triangles face one way to their mean normal
    // and measures the children's boxes along them.
    void Orient(int threads);
    // The nearest point of triangle t to p, its squared distance and the feature it lies on
    // (0..2 vertex, 3..5 edge from corner k - 3 to the next, 6 face).
    double ClosestOnTriangle(const hbkVec3& p, uint32_t t, hbkVec3& q, int& feature) const;
    hbkVec3 PseudoNormal(uint32_t t, int feature) const;

    // per triangle, in the order of the leaves:
    hbkLargePageVector<Triangle> m_triangles;
    hbkLargePageVector<uint32_t> m_indices;  // three vertex numbers
    hbkLargePageVector<int32_t> m_parts;
    // per vertex: the angle-weighted sum of its faces' normals, and its corners (triangle * 3
    // + corner, ascending) at m_around[m_start[v]] .. m_around[m_start[v + 1]]
    hbkLargePageVector<hbkVec3> m_vertexNormals;
    hbkLargePageVector<uint32_t> m_start, m_around;
    hbkLargePageVector<Wide> m_wide;  // the root first
    hbkVec3 m_boxMin, m_boxMax;
    // more than the rounding of a vertex's coordinates turned into a frame (in double)
    double m_frameSlack = 0;
};

} // namespace calvex
