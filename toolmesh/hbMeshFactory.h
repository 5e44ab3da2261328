#pragma once
// hbMeshFactory: joins a ring of silhouettes into one welded triangle mesh, optionally closed
// at both ends by fans around points on the axis. T is float or double.
//
// A silhouette is a polyline; all silhouettes of a ring have the same point count n, and the
// points with one index form one ring of the surface (typically the copies of a tool profile
// revolved step by step by hbRevolveProfileSrv). Each silhouette is joined to the next, and
// the last to the first, by a strip of triangles; the quad between points i and i + 1 of two
// neighbouring silhouettes cur and next is split along the diagonal cur[i + 1] - next[i].
//
// Axis selector: 0 the X axis (the line y = c1, z = c2), 1 the Y axis (x = c1, z = c2), any
// other value the Z axis (x = c1, y = c2). Cap flags: bit 0 closes the start (the first points
// of the silhouettes) with a fan around the axis point at the first point's height, bit 1 the
// end likewise; other bits are ignored.
//
// Ends on the axis: when the silhouettes start on the axis, the start cap and the first
// triangle of every strip have two equal corners and the mesh builder drops them. When the
// last points of neighbouring silhouettes lie within eps (Euclidean) of each other, the last
// quad gives only its first triangle and no end cap is made.
//
// Orientation: triangles face outwards (corners counterclockwise seen from outside, the right-
// hand normal pointing away from the axis on a convex profile) for
//  - an open profile whose height runs up along the axis when it is closed down to the axis on
//    the axis side (as a tool profile from the tip on the axis up to the top), and for one
//    running down likewise: the direction of the profile is read from the first silhouette's
//    end heights (first height above last height flips the winding);
//  - a closed profile (first and last point within eps): the winding follows the sign of the
//    loop's area in the (radius, height) plane, so a ring drawn either way faces outwards;
// provided the ring turns counterclockwise about the positive axis (as hbRevolveProfileSrv
// turns about X and Z). A ring that turns clockwise (as that service turns about Y) is detected
// from the silhouettes (the summed turn between neighbouring silhouettes, about the axis) and
// wound the other way, so it faces outwards too; a ring whose turn sums to 0 (two silhouettes
// half a turn apart) counts as counterclockwise. The reverse flag flips every triangle.
//
// Tolerance eps: 1e-6 (float), 1e-12 (double): the result's tolerance, the tolerance of the
// mesh builder's rules and the end-on-axis distance. The result is a new hbContainerMesh in the
// given units: exactly the mesh that WeldFrom makes of a hbMeshBuilder of tolerance eps fed the
// triangles in the order above (each strip in ring order: start cap, the quads from the start,
// end cap) - the same triangles dropped, the same welded points in lexicographic order, the
// same normals (p3 - p2) x (p1 - p2). It gets there without the builder's soup of three points
// per triangle: triangles are checked on corner indices into the ring and only the points they
// use are welded (WeldPoints). Cost: O(S n log(S n)) for S silhouettes of n points.
// Two silhouettes give two strips over the same band with opposite windings (not a manifold);
// silhouettes of a single point give an empty mesh.
//
// Errors: misc::hbException code 0 with the messages of ValidateSilhouttes; an empty
// silhouette pointer raises the null-pointer error; units other than 1 and 2 raise the mesh's
// 2141; a kept triangle with a coordinate beyond the builder's range (3e38 float, 1e308
// double) raises the builder's 3514.
#include <list>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "geometry/spatial/hb3dPolyLine.h"
#include "mesh/hbContainerMesh.h"
#include "mesh/hbMeshBuilder.h"

class hbMeshFactory {
public:
    template <cadcam::hbCoordinate T>
    using Silhouette = misc::hbAutoPointer<std::vector<cadcam::hbTPoint3d<T>>>;
    template <cadcam::hbCoordinate T>
    using SilhouetteVector = std::vector<Silhouette<T>>;
    template <cadcam::hbCoordinate T>
    using PolyLineList = std::list<misc::hbAutoPointer<cadcam::hb3dPolyLine<T>>>;
    template <cadcam::hbCoordinate T>
    using MeshPointer = misc::hbAutoPointer<cadcam::hbContainerMesh<T>>;

    template <cadcam::hbCoordinate T>
    static constexpr T tolerance = cadcam::hbDefaultMeshTolerance<T>;

    // Copies the points of every polyline, in list order, and builds the mesh with BuildMesh.
    template <cadcam::hbCoordinate T>
    static MeshPointer<T> CreateMesh(measures::hbUnitSystem units, const PolyLineList<T>& silhouettes,
                                     bool reverse, unsigned caps, const int& axis, T c1, T c2);

    // The mesh of the ring (see the top of the file).
    template <cadcam::hbCoordinate T>
    static MeshPointer<T> BuildMesh(measures::hbUnitSystem units, const SilhouetteVector<T>& silhouettes,
                                    bool reverse, unsigned caps, const int& axis, T c1, T c2);

    // Raises, in this order: fewer than two silhouettes "hbMeshFactory::ValidateSilhouttes ->
    // Profile list must contain at least two profiles!"; a first silhouette without points
    // "hbMeshFactory::ValidateSilhouttes -> Profiles must not be empty!"; a silhouette (in ring
    // order) whose point count differs from the first one's "hbMeshFactory::ValidateSilhouttes
    // -> All profiles must contain the same number of points!".
    template <cadcam::hbCoordinate T>
    static void ValidateSilhouttes(const SilhouetteVector<T>& silhouettes);

    // Adds (p1, p2, p3) to the builder with keep, (p1, p3, p2) without; the builder takes the
    // normal from the corner order.
    template <cadcam::hbCoordinate T>
    static void AddOrientedTriangle(const cadcam::hbTPoint3d<T>& p1, const cadcam::hbTPoint3d<T>& p2,
                                    const cadcam::hbTPoint3d<T>& p3, cadcam::hbMeshBuilder<T>& builder, bool keep);
};

#define HB_MESH_FACTORY_INSTANCES(EXTERN, T)                                                                     \
    EXTERN template hbMeshFactory::MeshPointer<T> hbMeshFactory::CreateMesh<T>(                                \
        measures::hbUnitSystem, const PolyLineList<T>&, bool, unsigned, const int&, T, T);                     \
    EXTERN template hbMeshFactory::MeshPointer<T> hbMeshFactory::BuildMesh<T>(                                 \
        measures::hbUnitSystem, const SilhouetteVector<T>&, bool, unsigned, const int&, T, T);                 \
    EXTERN template void hbMeshFactory::ValidateSilhouttes<T>(const SilhouetteVector<T>&);                     \
    EXTERN template void hbMeshFactory::AddOrientedTriangle<T>(const cadcam::hbTPoint3d<T>&,                   \
                                                               const cadcam::hbTPoint3d<T>&,                   \
                                                               const cadcam::hbTPoint3d<T>&,                   \
                                                               cadcam::hbMeshBuilder<T>&, bool);

HB_MESH_FACTORY_INSTANCES(extern, float)
HB_MESH_FACTORY_INSTANCES(extern, double)
