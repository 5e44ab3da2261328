#pragma once
// cadcam::hbSpeedShapeToolMeshCreator<T>: the triangle mesh of a speed-shape tool (T = float or
// double): a profiled cutting body swept along -x, open on top by design.
//
// The body is 20 cross-sections in the planes x = -0.11 k (k = 0 .. 19, so from x = 0 back to
// x = -2.09), lengths in the tool's own unit whatever it is. Every section is the same profile,
// in (y, z): a top edge at z = P3 (its centre TC, its ends TL at y < 0 and TR), two flanks
// inclined by the side angle P4 from the vertical down to two corner arcs of radius P2, and
// the bottom between the arcs' lowest points; 0.005 long arc steps (n per corner, at most
// maxCornerSteps). Moving back along x the section narrows by the side relief
// s = P6 - sqrt(P6^2 - x^2) (a circle of radius P6 along x) and its bottom rises by the
// clearance angle P5: tan P5 per unit of -x, the corner centres moving outwards along the
// flanks by tan P4 tan P5 per unit. P0 is the width at z = 0 between the flank lines. Angles
// in degrees.
//
// Section point layout (2n + 5 points from the section's first index): 0 TC, 1 TL, 2 TR, then
// the corner arcs as left/right pairs from the bottom up: L_j at 3 + 2j, R_j at 4 + 2j
// (j = 0 .. n). Consecutive sections are joined by strips (flanks, corners, bottom; the top
// edges are not joined), the first and last sections closed by fans about TC. The mesh has
// 20 (2n + 5) points (no welding) and 2 (2n + 3) + 19 (4n + 6) triangles, each with its unit
// right-hand normal pointing out of the body: +x on the first cap, -x on the last.
//
// The creator keeps a copy of the tool. Part flags, tolerances and the extra length do not
// reach it: every request gives the same mesh of the cutting body, holder and arbor are not
// meshed, reverse is ignored. When the corners get no arc step (n = 0) it writes "not enough
// verts" to standard output (without a line end) for the first and for the last section and
// builds the mesh with sharp corners.
//
// Errors (misc::hbException code 0) for numbers that give no body: a parameter that is not a
// finite number, a corner radius P2 below 0, a side angle P4 or clearance angle P5 not strictly
// between -90 and 90 degrees, a side radius P6 smaller than the body's length 2.09 (the relief
// circle would not reach the last section). A triangle whose corners give an exactly zero
// cross product (for example a flank of no length) raises hbcadcamException 2189 from GetMesh.
// A failed GetMesh writes nothing to its output.
#include <cstdint>
#include <vector>

#include "mesh/hbTMesh.h"
#include "tools/special/hbSpeedShapeTool.h"
#include "tools/visitors/hbToolVisitor.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

template <hbCoordinate T>
class hbSpeedShapeToolMeshCreator : public hbToolVisitor, public hbToolMeshBase<T> {
public:
    using MeshPointer = typename hbToolMeshBase<T>::MeshPointer;
    using PointVector = typename hbTMesh<T>::PointVector;
    using TriangleVector = typename hbTMesh<T>::TriangleVector;

    static constexpr int sectionCount = 20;
    static constexpr double sectionSpacing = 0.11;
    static constexpr double arcStep = 0.005;
    // Arc steps per corner at most: a finer division shows nothing more, and a huge corner
    // radius would otherwise ask for millions of triangles.
    static constexpr uint64_t maxCornerSteps = 4096;

    // Copies the tool; does nothing else.
    explicit hbSpeedShapeToolMeshCreator(const hbSpeedShapeTool& tool);
    ~hbSpeedShapeToolMeshCreator() override;

    // A new mesh of the cutting body (see the top of the file).
    MeshPointer& GetMesh(MeshPointer& out, bool reverse) override;

    // Appends the section in the plane x with corner arc steps of about step length; returns
    // the number of points appended (2n + 5). Raises the errors listed above.
    std::size_t BuildSection(double x, PointVector& points, double step) const;
    // Joins the section of points a .. b to the next one, c .. d (flanks, corner arcs, bottom).
    static void StitchSections(uint32_t a, uint32_t b, uint32_t c, uint32_t d, TriangleVector& triangles);
    // Joins two chains of left/right point pairs, A = a0 .. a1 and B = b0 .. b1, by strips
    // along each side; the longer chain's steps are spread over the shorter one's.
    static void ZipArcChains(uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1, TriangleVector& triangles);

    const hbSpeedShapeTool& GetTool() const { return tool; }

private:
    hbSpeedShapeTool tool;
};

extern template class hbSpeedShapeToolMeshCreator<float>;
extern template class hbSpeedShapeToolMeshCreator<double>;

} // namespace cadcam
