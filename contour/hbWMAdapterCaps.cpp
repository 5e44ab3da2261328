/*
 * Builds a cap in two stages: the polylines are grouped into regions by nesting, then the 2D
 * triangles of each region are lifted into an axis plane and welded. ExtrudeContours hands
 * MakeCapMesh one region at a time and merges the meshes it gets back. Both assign their result
 * last, so an exception on the way leaves the caller's pointer as it was.
 */
#include "contour/hbWMAdapterCaps.h"

#include <cstdint>

#include "geometry/planar/hbContourSetNesting.h"
#include "mesh/hbMeshBuilder.h"

namespace WMAdapter {

namespace {

using Point = cadcam::hbTPoint3d<double>;

constexpr double builderTolerance = 1e-12;

// Selector 1 mirrors the plane: (0,0), (1,0), (0,1) at height 5 become (0,5,0), (1,5,0), (0,5,1),
// whose normal is (0,-1,0), while selectors 0 and 2 keep the positive axis.
Point Place(const cadcam::hbTPoint2d<double>& p, double h, int planeSelector) {
    switch (planeSelector) {
    case 0:
        return {p.x, p.y, h};
    case 1:
        return {p.x, h, p.y};
    case 2:
        return {h, p.x, p.y};
    default:
        return {};
    }
}

} // namespace

void MakeCapMesh(hbCapMeshPointer& out, hbPolyLineRange polyLines, const double& planePosition,
                 const measures::hbUnitSystem& units, const bool& reversed, int planeSelector) {
    const std::vector<hb2dTriangle> triangles = TriangulateOuterAndInners(polyLines);
    hbCapMeshPointer mesh(new cadcam::hbTMesh<double>(units));
    if (!triangles.empty()) {
        cadcam::hbMeshBuilder<double> builder(builderTolerance);
        for (const hb2dTriangle& triangle : triangles) {
            const Point p0 = Place(triangle.corners[0], planePosition, planeSelector);
            const Point p1 = Place(triangle.corners[1], planePosition, planeSelector);
            const Point p2 = Place(triangle.corners[2], planePosition, planeSelector);
            if (reversed) {
                // The cross product swaps the same two corners as the winding, so the normal still
                // matches the stored order.
                builder.AddTriangleWithNormal(p0, p2, p1, Cross(p1 - p2, p0 - p2));
            } else {
                builder.AddTriangleWithNormal(p0, p1, p2, Cross(p2 - p1, p0 - p1));
            }
        }
        mesh->WeldFrom(builder);
    }
    out = mesh;
}

void ExtrudeContours(hbCapMeshPointer& out, const std::vector<cadcam::hb2dPolyLine<double>>& polyLines,
                     const double& planePosition, const measures::hbUnitSystem& units, const bool& reversed,
                     int planeSelector) {
    std::vector<std::vector<uint64_t>> levels;
    const std::vector<cadcam::hbPolygonSet> groups = cadcam::GroupOuterAndInnerPolygons(polyLines, 2, levels, false);
    hbCapMeshPointer mesh(new cadcam::hbTMesh<double>(units));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The outer polygon must stay in front, because the triangulation takes the first polyline
        // as the boundary and the rest as holes.
        cadcam::hbPolygonSet region = cadcam::GetOuterPolygons(groups[g], levels[g]);
        const cadcam::hbPolygonSet holes = cadcam::GetInnerPolygons(groups[g], levels[g]);
        region.insert(region.end(), holes.begin(), holes.end());
        hbCapMeshPointer cap;
        MakeCapMesh(cap, region, planePosition, units, reversed, planeSelector);
        mesh->Merge(*cap);
    }
    out = mesh;
}

} // namespace WMAdapter
