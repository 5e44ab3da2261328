#pragma once
// calvex::hbkMeshSweep: what a tool body given as a closed triangle mesh removes when it moves
// straight by d without turning (a sawing blade, a speed-shape or optic-diamond tool, a part of
// a generic tool that does not revolve).
//
// The body P is the set of points about which the mesh winds a non-zero number of times (its
// triangles facing out; shells that overlap, such as a blade and its holder, unite). The move
// removes the union of P + t d over t in [0, 1], which is P together with the convex prisms
// T + [0, d] of its triangles T: a point x of the swept solid outside P has x - t d in P for
// some t, so the segment from x to x - t d crosses the surface at some triangle T at a t' <= t,
// and x lies in T + t' d. A triangle whose plane holds d adds no volume and is left out.
//
// Exact per ray: P's spans come from the ray's crossings with the triangles (watertight: a
// ray through a shared edge or vertex is claimed by exactly one triangle of each sheet, by the
// top-left rule of the triangles' projections along the ray, with each edge's test computed
// from its two vertices in one order), each crossing adding the sign of its triangle's facing
// along the ray to the winding; each prism clips the ray by its five planes in closed form.
// The spans' ends carry the triangle's or the prism face's outward unit normal. Two prisms
// that share a face compute it from different corners: a ray within 1e-9 mm of a face it runs
// along counts as inside, and spans less than 1e-9 mm apart are joined.
//
// The triangles are binned per grid axis in a grid of cells across the rays (about one
// triangle per cell), so a ray asks only those of its cell.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/hbkRaySweep.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkMeshSweep final : public hbkRaySweep {
public:
    using Triangle = std::array<hbkVec3, 3>;

    // triangles: the closed mesh at the move's start (world frame, mm), facing out; move: d.
    // Throws misc::hbException for no triangle or values that are not finite. Triangles
    // without area are left out.
    hbkMeshSweep(const std::vector<Triangle>& triangles, const hbkVec3& move);

    hbkBox3 Box() const override { return m_box; }
    void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                  std::vector<hbkRaySpan>& out) const override;

private:
    struct Face {
        Triangle corners;
        hbkVec3 normal;  // unit, outward
    };
    struct Plane {
        hbkVec3 n;  // unit, outward
        double h;   // n . x <= h inside
    };
    struct Prism {
        std::array<Plane, 5> planes;
    };
    // Cells across the rays of one grid axis, each listing the faces and prisms whose
    // projections' boxes reach it.
    struct Bins {
        double lo[2] = {0, 0}, size[2] = {1, 1};
        int count[2] = {1, 1};
        std::vector<uint32_t> start;  // per cell, into items; one more than cells
        std::vector<uint32_t> items;  // face index k as 2 k, prism index k as 2 k + 1
    };
    void MakeBins(int axis);
    void Crossings(const Face& face, int axis, const hbkVec3& origin,
                   std::vector<std::pair<double, int>>& crossings) const;

    std::vector<Face> m_faces;
    std::vector<Prism> m_prisms;
    std::vector<hbkBox3> m_faceBoxes, m_prismBoxes;
    std::array<Bins, 3> m_bins;
    hbkBox3 m_box;
};

} // namespace calvex
