#pragma once
// cadcam::hbRevolvedToolMeshCreator<T>: the triangle mesh of a revolved tool (T = float or
// double), in the tool frame: Z is the tool axis, z = 0 at the tip; a half-profile point
// (x radius, y height) lies at (x, 0, y) and is revolved counterclockwise about +Z.
//
// The constructor does everything but the revolution: it lets the tool accept it, and the
// visit of the tool's kind builds the kind's approximation (double, on the stack, at the
// creator's tolerances), takes the polyline of the selected parts at the chord tolerance,
// lays it into the XZ plane closed down to the axis (ConvertProfileTo3d) and meshes a holder
// and an arbor given as mesh solids (revolved holders and arbors are part of the profile). It
// then sets the arbor base height: the tool length plus, for a generic revolved tool, the
// lowest point of its shaft (0 when no shaft part has an extent, as the approximation does).
//
// GetMesh builds a new mesh every time, from the state the constructor left, which it never
// changes: the selected holder mesh moved up by the arbor base height plus the arbor's top (the
// unmoved arbor mesh's largest z, else the height of the arbor's solid), the selected arbor
// mesh moved up by the arbor base height, then the profile revolved about Z (hbRevolveProfile-
// Srv, copies of the same point count only) and joined by hbMeshFactory: no caps for a closed
// profile, both end fans for an open one. The parts follow one another in that order (holder,
// arbor, surface), appended without welding, each a shell of its own. A profile of fewer than
// two points gives holder and arbor only. The surface faces outwards (reverse flips it).
//
// Tolerances: `tolerance` is the chord tolerance of the approximation's polyline and of the
// revolution step count, `profileTolerance` how far the profiles lie inside the tool's outline
// (0 keeps it). Coincidence eps: 1e-6 (float), 1e-12 (double).
//
// Every revolved kind of the tool model has a visit: the twenty-two typed kinds and the generic
// revolved tool (whose arbor stands on its shaft's lowest point, see above).
//
// Errors: a tool kind without a visit of its own raises misc::hbException code 0
// "hbRevolvedToolMeshCreator: Not implemented!" from the constructor, a generic extruded tool
// hbtoolapproximationException 2176; errors of the approximation, the tool model and the
// tool-part mesh creator leave the constructor unchanged; a holder or arbor part without a
// solid raises "Accessing HB_NULL pointer" (in GetMesh too, when a holder mesh must be placed
// and the arbor is neither a mesh nor has a solid). GetMesh passes on the revolve service's
// errors ("Profile could not be revolved. ( maxRadius = 0)", "Profile could not be
// revolved.(tolerance = 0)"), the factory's, and 3512 for a holder or arbor mesh in other units
// than the tool's; its output is written only on success.
//
// The tool is referred to, never owned: it must outlive the creator. No state is shared
// between creators.
#include "approximation/hbRevolvedToolApproximation.h"
#include "approximation/hbToolPartSelection.h"
#include "contour/hbRevolveProfileSrv.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/spatial/hb3dPolyLine.h"
#include "mesh/hbTMesh.h"
#include "tools/base/hbRevolvedTool.h"
#include "tools/parts/hbToolPartDefinition.h"
#include "tools/visitors/hbToolVisitor.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

template <hbCoordinate T>
class hbRevolvedToolMeshCreator : public hbToolVisitor, public hbToolMeshBase<T> {
public:
    using MeshPointer = typename hbToolMeshBase<T>::MeshPointer;
    using PolyLinePointer = misc::hbAutoPointer<hb3dPolyLine<T>>;

    // Keeps the tool and the values, then visits the tool (see the top of the file).
    hbRevolvedToolMeshCreator(const hbRevolvedTool& tool, const T& tolerance, const T& profileTolerance,
                              hbToolMeshPartFlags partFlags, hbToolMeshExtraDataPointer extraData);
    ~hbRevolvedToolMeshCreator() override;

    MeshPointer& GetMesh(MeshPointer& out, bool reverse) override;

    // One visit per revolved kind, in the visitor's order: the kind's approximation gives the
    // profile (Take, then TakeProfile).
    using hbToolVisitor::Visit;
    void Visit(const hbGenericRevolvedTool& tool) override;
    void Visit(const hbConvexTipMill& tool) override;
    void Visit(const hbBarrelAdvancedMill& tool) override;
    void Visit(const hbBarrelMill& tool) override;
    void Visit(const hbTapRH& tool) override;
    void Visit(const hbTapLH& tool) override;
    void Visit(const hbTaperMill& tool) override;
    void Visit(const hbSpotDrill& tool) override;
    void Visit(const hbSpherMill& tool) override;
    void Visit(const hbSlotMill& tool) override;
    void Visit(const hbReamer& tool) override;
    void Visit(const hbRadMill& tool) override;
    void Visit(const hbLolMill& tool) override;
    void Visit(const hbFaceMill& tool) override;
    void Visit(const hbEndMill& tool) override;
    void Visit(const hbDrill& tool) override;
    void Visit(const hbDoveMill& tool) override;
    void Visit(const hbCtrDrill& tool) override;
    void Visit(const hbCSink& tool) override;
    void Visit(const hbCntrBore& tool) override;
    void Visit(const hbChamferMill& tool) override;
    void Visit(const hbBullMill& tool) override;
    void Visit(const hbBoreBar& tool) override;
    // A generic extruded tool has no revolved profile: hbtoolapproximationException 2176
    // "Couldn't handle hbGenericExtrudedTool object".
    void Visit(const hbGenericExtrudedTool& tool) override;
    // Every kind without a visit of its own: "hbRevolvedToolMeshCreator: Not implemented!".
    void Default() override;

    // A new 3D polyline (x, 0, y) of the profile's points, coordinates in T: an open profile
    // starts with (0, 0, first y) when its first x is above eps and ends with (0, 0, last y)
    // when its last x is; a point within eps (squared distance eps^2) of the point appended
    // before it is skipped. An empty profile gives an empty polyline.
    PolyLinePointer ConvertProfileTo3d(const hb2dPolyLine<double>& profile) const;
    // The holder mesh, then the arbor mesh, from the tool's parts (CreatePartMesh).
    void CreateHolderAndArborMeshes(const hbTool& tool);
    // The part's mesh in T when its solid is a mesh solid (partMeshGenerated updated), else an
    // empty pointer. A part without a solid raises "Accessing HB_NULL pointer".
    MeshPointer CreatePartMesh(const hbToolPartDefinition<double>& part);

    const PolyLinePointer& GetProfile() const { return profile; }
    double GetArborBaseHeight() const { return arborBaseHeight; }

protected:
    // The steps every visit shares, given the kind's approximation of the visited tool: the
    // profile of the selected parts, then the holder and arbor meshes.
    void TakeProfile(const hbRevolvedToolApproximation<double>& approximation, const hbTool& tool);
    // TakeProfile of an Approximation of the visited tool, built on the stack at the creator's
    // tolerances and gone when the visit ends.
    template <class Approximation, class Tool>
    void Take(const Tool& visited);

    // The two tolerances as the approximations take them.
    double ApproximationTolerance() const { return static_cast<double>(tolerance); }
    double ApproximationProfileTolerance() const { return static_cast<double>(profileTolerance); }

private:
    PolyLinePointer profile;
    const hbRevolvedTool& tool;
    T profileTolerance;
    T tolerance;
    hbRevolveProfileSrv<T> revolveService;
    hbToolMeshPartFlags partFlags;
    hbToolPartSelection parts;
    measures::hbUnitSystem units;
    MeshPointer holderMesh;
    MeshPointer arborMesh;
    double arborBaseHeight = 0;
    hbToolMeshExtraDataPointer extraData;
};

extern template class hbRevolvedToolMeshCreator<float>;
extern template class hbRevolvedToolMeshCreator<double>;

} // namespace cadcam
