#pragma once
// cadcam::hbOpticDiamondToolMeshCreator<T>: the triangle mesh of an optic-diamond tool (T = float
// or double): the diamond body built from the tool's nine numbers, with the holder and arbor on
// top of the shank when they are given as meshes.
//
// Tool frame: the tip at the origin, the tool along +z up to the tool length L, the rake face
// facing +x, the shank of thickness H behind it towards -x, y across the shank width W. The
// body is cut by a horizontal split plane at the height where front and rake face meet: the
// cutting part lies below (rake face, tip, nose), the non-cutting part above (the shank). Both
// are convex polyhedra (toolmesh/diamond/hbOpticDiamondBody.h), meshed by BuildConvexMeshFromPlanes
// without their faces in the split plane, so each part alone is open there and the two
// together close.
//
// GetMesh (reverse is not used), by part flag: bit 1 or 2 the body (as BuildCuttingBodyMesh)
// with the chord tolerance, the profile tolerance, the tool's numbers (degrees turned into
// radians), a conical flank for clearance type 0, a side face for edge side 1 (first side) and
// any other value but 0 (mirrored side); else an empty mesh in the tool's units. Then bit 8 the
// holder and bit 4 the arbor (AddSolidPartMesh), both placed by the translation to (x0, 0, L),
// x0 = -R sin beta / e - H (e = cos beta conical, cos(gamma + beta) cylindrical), computed in
// T: the top edge of the shank's back face. Every call builds a new mesh.
//
// BuildCuttingBodyMesh: out becomes a new mesh of the selected parts (only the selected part
// meshes are built): the cutting part, the non-cutting part appended to it (each a shell of its
// own, not welded). A mirrored side is then reflected in y (y -> -y) and, since a reflection
// keeps the corner order and would turn every face inwards, every triangle's corners are
// reversed. Last, points with identical coordinates are welded (WeldMeshPoints with 0, which
// also drops the points no triangle uses) and every normal becomes the unit normal of its
// corners (RecomputeTriangleNormals). Faces come out counterclockwise seen from outside. The
// body is computed in double in both forms and rounded to T at the end: in float the two parts
// would meet the split plane in lines that differ by float rounding, and the parts would not
// join. The hull finds the faces on an integer grid of 2^20 steps along the body's largest
// extent, so features smaller than that step (a conical flank whose apex nearly reaches the
// back face) are merged there, possibly differently in the two parts.
//
// AddSolidPartMesh: a holder or arbor given as a mesh solid is copied, converted to T, moved by
// the placement and appended to result as a shell of its own; any other solid kind adds
// nothing. The profile tolerance and chord tolerance do not change a mesh solid.
//
// Errors: the constructor and BuildCuttingBodyMesh refuse numbers that give no body
// (CheckOpticDiamondBodyValues, misc::hbException code 0); the body's plane errors pass through
// GetMesh ("intersect::hbPlaneIntersector<T>::IntersectThreePlanes: failed", 2189, and 2189 for
// a face whose corners coincide); a holder or arbor without a solid raises "Accessing HB_NULL
// pointer"; one in other units than the tool's raises 3512, one of another point precision
// 3515. As a tool visitor the creator visits nothing: every kind raises hbcadcamException 2020.
//
// The creator keeps a copy of the tool. extraLength is kept and never used.
#include "approximation/hbToolPartSelection.h"
#include "geometry/hbMatrix4x4.h"
#include "tools/solids/hbSolidDefinition.h"
#include "tools/special/hbOpticDiamondTool.h"
#include "tools/visitors/hbToolVisitor.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

template <hbCoordinate T>
class hbOpticDiamondToolMeshCreator : public hbToolVisitor, public hbToolMeshBase<T> {
public:
    using MeshPointer = typename hbToolMeshBase<T>::MeshPointer;

    // Copies the tool and keeps the values; refuses numbers that give no body (see above).
    hbOpticDiamondToolMeshCreator(const hbOpticDiamondTool& tool, const T& tolerance, const T& profileTolerance,
                                  hbToolMeshPartFlags partFlags, T extraLength);
    ~hbOpticDiamondToolMeshCreator() override;

    MeshPointer& GetMesh(MeshPointer& out, bool reverse) override;

    // Angles in radians, lengths in the tool's unit; tolerance the chord tolerance of the nose
    // sampling, profileTolerance how far every face moves into the body.
    static MeshPointer& BuildCuttingBodyMesh(MeshPointer& out, T tolerance, T profileTolerance, T noseRadius,
                                             T edgeHalfAngle, T toolLength, T shankWidth, T shankThickness,
                                             bool conical, T clearanceAngle, T rakeAngle, bool hasSideFace,
                                             bool firstSide, const measures::hbUnitSystem& units, bool cutting,
                                             bool nonCutting);

    static void AddSolidPartMesh(MeshPointer result, const hbSolidDefinition<double>& solid,
                                 const hbMatrix4x4<T>& placement, const T& profileTolerance, const T& tolerance);

    // The translation that puts a holder or arbor on the shank: to (x0, 0, L), computed in T.
    hbMatrix4x4<T> GetPartPlacement() const;

private:
    hbOpticDiamondTool tool;
    T tolerance;
    T profileTolerance;
    hbToolMeshPartFlags partFlags;
    T extraLength;
};

extern template class hbOpticDiamondToolMeshCreator<float>;
extern template class hbOpticDiamondToolMeshCreator<double>;

} // namespace cadcam
