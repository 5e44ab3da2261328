#pragma once
// cadcam::hbSawingToolMeshCreator<T>: the triangle mesh of a chain saw (T = float or double):
// its blade, built from the saw's numbers, and its holder, meshed by the tool-part mesh
// creator and set on top of the blade.
//
// Tool frame: x across the blade width, y across the blade thickness, z along the blade from
// its nose (lowest point at z = profileTolerance) towards the holder.
//
// The constructor lets the tool accept the creator; a chain saw's visit builds the blade
// (BuildBladeMesh, hbChainSawBladeMesh.cpp) once. GetMesh then assembles a new mesh every
// call: the holder (part flag 8), meshed with offset profileTolerance at the chord tolerance
// and moved up by the blade's height (largest minus smallest z of the blade), then the blade
// (part flag 1). The holder is meshed only when it is asked for, so a request for the blade
// alone never meets a holder the tool-part mesh creator refuses (a turning solid raises 2030,
// a contour turning solid 3414). A chain saw has no non-cutting part and no arbor of its own:
// part flags 2 and 4 give an empty mesh. Holder and blade are separate shells.
//
// The blade, seen along y, is symmetric about x = 0: a flat bottom between two nose arcs (or
// one half circle), sides that run up from the arcs either straight and then tapered or
// tangent from the arcs to the upper corners, and a flat top, all pulled profileTolerance
// inside the saw's outline; extraLength (> 0) raises the top. The nose arcs are divided so
// that no chord leaves its arc by more than the chord tolerance, into at least 2 and at most
// maxNoseSegments chords. Coincidence eps: 1e-6 (float), 1e-12 (double). The float form
// computes in float with its trigonometry evaluated in double.
//
// Errors (misc::hbException code 0), from the constructor, in the order checked:
//   " Profile Tolerance must be greater than zero. " (tolerance <= eps);
//   "hbSawingToolMeshCreator: with straight sides the straight blade length ... must be
//    smaller than the blade length ..." (the taper would have no length; an extra length on a
//    nose not narrower than the top drops the taper, and then any straight length will do);
//   " Tool can not be constructed. The upper tool width is to small for the choosen tool
//    height. " (tangent sides: the upper corner lies inside the nose circle);
//   " Blade thickness is not big enough for the coll det tolernace." (half the thickness minus
//    profileTolerance not above eps: the blade would have no thickness);
//   "hbSawingToolMeshCreator: the nose radius ... must be greater than the collision offset
//    ..." and "hbSawingToolMeshCreator: the blade length ... must be greater than twice the
//    collision offset ..." (the offset nose would have no radius, the blade no length);
//   " Lower/ upper blade width is not big enough for the coll det tolernace." (a half width
//    below 0);
//   "hbSawingToolMeshCreator: the blade's heights do not rise from the nose to the top ..."
//    (values for which the faces would turn inside out), and for a tool other than a chain saw
//   "hbSawingToolMeshCreator: Not implemented!". The mesh builder's 3514 passes through.
// GetMesh: a holder without a solid raises "Accessing HB_NULL pointer"; the tool-part mesh
// creator's errors pass through; a holder mesh in other units than the tool's raises 3512.
// A failed GetMesh writes nothing to its output.
//
// The tool is referred to, never owned: it must outlive the creator. reverse is ignored.
#include "approximation/hbToolPartSelection.h"
#include "mesh/hbMeshBuilder.h"
#include "tools/sawing/hbChainSawTool.h"
#include "tools/visitors/hbToolVisitor.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

// The working values of the blade build, in the tool's length unit.
template <hbCoordinate T>
struct hbChainSawBladeDimensions {
    T bottomZ = 0;         // z of the flat bottom and of the lowest arc points
    T noseRadius = 0;      // z of the nose arcs' centres (the nose radius)
    T arcEndZ = 0;         // z of the upper end of each nose arc
    T straightEndZ = 0;    // z where the straight part of the sides ends
    T taperEndZ = 0;       // z where the tapered part of the sides ends
    T topZ = 0;            // z of the top face
    T halfThickness = 0;   // the side faces lie at y = +-halfThickness
    T upperHalfWidth = 0;  // half width of the top
    T arcEndX = 0;         // x of the upper end of the right nose arc
    T flatHalfWidth = 0;   // half width of the flat bottom; the arc centres lie at x = +-flatHalfWidth
    T lowerHalfWidth = 0;  // half width of the straight part
};

template <hbCoordinate T>
class hbSawingToolMeshCreator : public hbToolVisitor, public hbToolMeshBase<T> {
public:
    using MeshPointer = typename hbToolMeshBase<T>::MeshPointer;

    // Chords per nose arc at most: a finer division than this shows nothing more, and a tiny
    // tolerance on a large nose would otherwise ask for millions of triangles.
    static constexpr unsigned maxNoseSegments = 4096;

    // Keeps the values and visits the tool, which builds the blade (see the top of the file).
    hbSawingToolMeshCreator(const hbTool& tool, const T& tolerance, const T& profileTolerance,
                            hbToolMeshPartFlags partFlags, T extraLength, hbToolMeshExtraDataPointer extraData);
    ~hbSawingToolMeshCreator() override;

    MeshPointer& GetMesh(MeshPointer& out, bool reverse) override;

    using hbToolVisitor::Visit;
    // BuildBladeMesh.
    void Visit(const hbChainSawTool& tool) override;
    // Every other kind: "hbSawingToolMeshCreator: Not implemented!".
    void Default() override;

    // Fills the blade dimensions and replaces the blade mesh (hbChainSawBladeMesh.cpp).
    void BuildBladeMesh(const hbChainSawTool& tool);
    // The nose faces: the two arcs, from the bottom point (xb, zb) about (xb, G) up to the
    // angle endAngle past the quarter (the right one; the left one mirrored), with radius
    // radius, closed in both side faces by fans and joined across the thickness by strips.
    void BuildNoseArcs(T endAngle, T radius, hbMeshBuilder<T>& builder) const;

    const hbChainSawBladeDimensions<T>& GetBladeDimensions() const { return blade; }
    const hbTMesh<T>& GetBladeMesh() const { return *bladeMesh; }

private:
    T profileTolerance;
    T tolerance;
    const hbTool& tool;
    MeshPointer bladeMesh;
    hbToolMeshPartFlags partFlags;
    hbToolPartSelection parts;
    measures::hbUnitSystem units;
    hbToolMeshExtraDataPointer extraData;
    T extraLength;
    hbChainSawBladeDimensions<T> blade;
};

extern template class hbSawingToolMeshCreator<float>;
extern template class hbSawingToolMeshCreator<double>;

} // namespace cadcam
