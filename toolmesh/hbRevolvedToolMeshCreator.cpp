/*
 * Turns a revolved tool into a triangle mesh in two phases. During construction the tool is
 * visited: the visit picks the approximation for its kind, whose polyline becomes a 3D half
 * profile in T, and a holder or arbor given as a mesh solid is converted and kept at its own
 * origin. A second visitor then finds the height on which the arbor stands. GetMesh works from
 * this stored state, placing moved copies of holder and arbor and revolving the profile, so it can
 * be called repeatedly. The approximations work in double; values are narrowed to T when the
 * profile or a part mesh is stored.
 */
#include "toolmesh/hbRevolvedToolMeshCreator.h"

#include "approximation/hbtoolapproximationException.h"
#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"
#include "approximation/kinds/hbBarrelMillApproximation.h"
#include "approximation/kinds/hbBoreBarApproximation.h"
#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbCSinkApproximation.h"
#include "approximation/kinds/hbChamferMillApproximation.h"
#include "approximation/kinds/hbCntrBoreApproximation.h"
#include "approximation/kinds/hbConvexTipMillApproximation.h"
#include "approximation/kinds/hbCtrDrillApproximation.h"
#include "approximation/kinds/hbDoveMillApproximation.h"
#include "approximation/kinds/hbDrillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbFaceMillApproximation.h"
#include "approximation/kinds/hbGenericRevolvedApproximation.h"
#include "approximation/kinds/hbLolMillApproximation.h"
#include "approximation/kinds/hbRadMillApproximation.h"
#include "approximation/kinds/hbReamerApproximation.h"
#include "approximation/kinds/hbSlotMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/kinds/hbSpotDrillApproximation.h"
#include "approximation/kinds/hbTapLHApproximation.h"
#include "approximation/kinds/hbTapRHApproximation.h"
#include "approximation/kinds/hbTaperMillApproximation.h"
#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/hbMatrix4x4.h"
#include "mesh/hbCopyMesh.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbSolidDefMeshVisitorGetter.h"
#include "toolmesh/hbMeshFactory.h"
#include "toolmesh/hbToolPartMeshCreator.h"

namespace cadcam {

namespace {

// What a generic revolved tool's shaft reports when none of its parts has an extent.
constexpr double noLowestPoint = 1e308;

// The axial base of the arbor: the lowest point of a generic revolved tool's shaft, else 0.
class AxialBaseFinder : public hbToolVisitor {
public:
    using hbToolVisitor::Visit;
    void Visit(const hbGenericRevolvedTool& tool) override {
        const double lowest = tool.GetShaftLowestPoint();
        // The sentinel must not reach the arbor height, where adding it to the tool length would
        // throw the parts out to about 1e308.
        base = lowest >= noLowestPoint ? 0 : lowest;
    }
    // Tools of other kinds pass through without an error and leave base at its initial 0.
    void Default() override {}

    double base = 0;
};

// Compared as a squared distance in AppendDistinct. Two points 5e-7 apart have the square 2.5e-13:
// in float that is within 1e-12 and they merge, in double it is far above 1e-24 and both stay.
template <hbCoordinate T>
constexpr T eps = std::is_same_v<T, float> ? T(1e-6f) : T(1e-12);

// Appends p unless it lies within eps of the last point.
template <hbCoordinate T>
void AppendDistinct(hb3dPolyLine<T>& polyLine, const hbTPoint3d<T>& p) {
    auto& points = polyLine.GetPoints();
    if (!points.empty()) {
        // Only the point appended last is compared. An equal point further back does not count,
        // which lets a closed profile keep the end point that repeats its start.
        const hbTPoint3d<T>& last = points.back();
        const T dx = p.x - last.x, dy = p.y - last.y, dz = p.z - last.z;
        if (dx * dx + dy * dy + dz * dz <= eps<T> * eps<T>)
            return;
    }
    points.push_back(p);
}

// A copy of the mesh moved along Z by height.
template <hbCoordinate T>
hbTMesh<T> MovedUp(const hbTMesh<T>& mesh, T height) {
    // Works on a copy because the stored holder and arbor meshes must stay at their own origin;
    // moving them in place would add the height again on each GetMesh call.
    hbTMesh<T> moved(mesh);
    moved.Transform(MakeTranslation4x4<T>(hbTPoint3d<T>(0, 0, height)));
    return moved;
}

} // namespace

template <hbCoordinate T>
hbRevolvedToolMeshCreator<T>::hbRevolvedToolMeshCreator(const hbRevolvedTool& tool, const T& tolerance,
                                                        const T& profileTolerance, hbToolMeshPartFlags partFlags,
                                                        hbToolMeshExtraDataPointer extraData)
    : profile(new hb3dPolyLine<T>()),
      tool(tool),
      profileTolerance(profileTolerance),
      tolerance(tolerance),
      revolveService(tolerance),
      partFlags(partFlags),
      parts(ToPartSelection(partFlags)),
      units(tool.GetUnitSystem()),
      extraData(std::move(extraData)) {
    // Must follow the initialisation of the members: the visit reads parts, both tolerances and
    // extraData, and fills profile, holderMesh and arborMesh. A kind that is refused throws from
    // here, so no half-filled creator is left behind.
    tool.Accept(static_cast<hbToolVisitor&>(*this));
    AxialBaseFinder finder;
    tool.Accept(static_cast<hbToolVisitor&>(finder));
    // Can be set after the visit because the part meshes are stored unmoved and the height is
    // first used in GetMesh. A tool length of 80 with a lowest shaft point of -5 gives 75.
    arborBaseHeight = tool.GetToolLength() + finder.base;
}

template <hbCoordinate T>
hbRevolvedToolMeshCreator<T>::~hbRevolvedToolMeshCreator() = default;

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::TakeProfile(const hbRevolvedToolApproximation<double>& approximation,
                                               const hbTool& visited) {
    // The part selection is applied here, so deselected parts of the outline never reach the
    // profile; GetMesh tests only the holder and arbor flags, for the parts given as meshes.
    const hb2dPolyLine<double> polyLine = approximation.GetPolygonizedContour(parts, ApproximationTolerance());
    profile = ConvertProfileTo3d(polyLine);
    CreateHolderAndArborMeshes(visited);
}

template <hbCoordinate T>
template <class Approximation, class Tool>
void hbRevolvedToolMeshCreator<T>::Take(const Tool& visited) {
    // Tool is deduced as the concrete kind, so the approximation's constructor receives the typed
    // tool. The temporary lives until TakeProfile returns, and the polyline has been converted
    // into profile by then.
    TakeProfile(Approximation(visited, ApproximationTolerance(), ApproximationProfileTolerance()), visited);
}

// The visits, in the visitor's order: one line per kind, only the approximation class differs.
template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbGenericRevolvedTool& visited) {
    Take<hbGenericRevolvedApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbConvexTipMill& visited) {
    Take<hbConvexTipMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbBarrelAdvancedMill& visited) {
    Take<hbBarrelAdvancedMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbBarrelMill& visited) {
    Take<hbBarrelMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbTapRH& visited) {
    Take<hbTapRHApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbTapLH& visited) {
    Take<hbTapLHApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbTaperMill& visited) {
    Take<hbTaperMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbSpotDrill& visited) {
    Take<hbSpotDrillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbSpherMill& visited) {
    Take<hbSpherMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbSlotMill& visited) {
    Take<hbSlotMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbReamer& visited) {
    Take<hbReamerApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbRadMill& visited) {
    Take<hbRadMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbLolMill& visited) {
    Take<hbLolMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbFaceMill& visited) {
    Take<hbFaceMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbEndMill& visited) {
    Take<hbEndMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbDrill& visited) {
    Take<hbDrillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbDoveMill& visited) {
    Take<hbDoveMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbCtrDrill& visited) {
    Take<hbCtrDrillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbCSink& visited) {
    Take<hbCSinkApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbCntrBore& visited) {
    Take<hbCntrBoreApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbChamferMill& visited) {
    Take<hbChamferMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbBullMill& visited) {
    Take<hbBullMillApproximation<double>>(visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbBoreBar& visited) {
    Take<hbBoreBarApproximation<double>>(visited);
}


template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbGenericExtrudedTool&) {
    throw hbtoolapproximationException(hbGenericExtrudedToolNotHandledCode);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Default() {
    throw misc::hbException(0, L"hbRevolvedToolMeshCreator: Not implemented!");
}

template <hbCoordinate T>
typename hbRevolvedToolMeshCreator<T>::PolyLinePointer hbRevolvedToolMeshCreator<T>::ConvertProfileTo3d(
    const hb2dPolyLine<double>& polyLine) const {
    PolyLinePointer result(new hb3dPolyLine<T>());
    const auto& points = polyLine.GetPoints();
    if (points.empty())
        return result;
    // Decided on the double points, before narrowing to T can make two different end points equal.
    const bool closed = polyLine.IsClosed();
    const T firstX = static_cast<T>(points.front().x);
    const T lastX = static_cast<T>(points.back().x);
    // An open end away from the axis gets an extra point on it, so that the revolved body is
    // closed there by a flat disc. The open profile (5, 0), (5, 20) becomes (0, 0, 0), (5, 0, 0),
    // (5, 0, 20), (0, 0, 20), which revolves into a full cylinder. An end with radius up to eps
    // counts as lying on the axis.
    if (!closed && firstX > eps<T>)
        AppendDistinct(*result, hbTPoint3d<T>(0, 0, static_cast<T>(points.front().y)));
    for (const auto& p : points)
        AppendDistinct(*result, hbTPoint3d<T>(static_cast<T>(p.x), 0, static_cast<T>(p.y)));
    if (!closed && lastX > eps<T>)
        AppendDistinct(*result, hbTPoint3d<T>(0, 0, static_cast<T>(points.back().y)));
    return result;
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::CreateHolderAndArborMeshes(const hbTool& visited) {
    holderMesh = CreatePartMesh(visited.GetHolder());
    arborMesh = CreatePartMesh(visited.GetArbor());
}

template <hbCoordinate T>
typename hbRevolvedToolMeshCreator<T>::MeshPointer hbRevolvedToolMeshCreator<T>::CreatePartMesh(
    const hbToolPartDefinition<double>& part) {
    const auto& solid = part.GetSolidDefinition();
    if (solid.IsNull())
        misc::ThrowNullPointerAccess();
    // A first visit only asks whether the solid is a mesh. For any other solid the empty pointer
    // returned tells GetMesh that there is nothing to append for this part.
    hbSolidDefMeshVisitorGetter<double> getter;
    static_cast<const hbSolidDefinition<double>&>(*solid).Accept(getter);
    if (!getter.isMesh)
        return MeshPointer();
    // The units are those of the solid's mesh, not the tool's, so a mismatch shows up when GetMesh
    // appends the part.
    MeshPointer result(new hbTMesh<T>(getter.GetMesh()->GetUnitSystem()));
    // The profile tolerance comes first here, the reverse of this class's own constructor. Both
    // arguments are double, so swapping them would compile unnoticed.
    hbToolPartMeshCreator<double> partCreator(static_cast<double>(profileTolerance), static_cast<double>(tolerance),
                                              extraData);
    static_cast<const hbSolidDefinition<double>&>(*solid).Accept(partCreator);
    CopyMesh(partCreator.GetMesh(), *result);
    // The member belongs to a base class that depends on T, so it is found only through this->.
    this->partMeshGenerated = partCreator.IsGenerated();
    return result;
}

template <hbCoordinate T>
typename hbRevolvedToolMeshCreator<T>::MeshPointer& hbRevolvedToolMeshCreator<T>::GetMesh(MeshPointer& out,
                                                                                         bool reverse) {
    // Assembled in a local mesh and assigned to out as the last step, so an exception on the way
    // leaves the caller's pointer as it was.
    MeshPointer mesh(new hbTMesh<T>(units));
    // The holder stands on top of the arbor, so the arbor's height counts even when the arbor
    // itself is not selected; the holder keeps its place whichever parts are shown.
    if (!holderMesh.IsNull() && parts.holder) {
        T arborTop;
        if (!arborMesh.IsNull()) {
            const hb3dBoundingBox<T>& box = arborMesh->GetBoundingBox();
            box.CheckInitialized();
            arborTop = box.max.z;
        } else {
            const auto& arborSolid = tool.GetArbor().GetSolidDefinition();
            if (arborSolid.IsNull())
                misc::ThrowNullPointerAccess();
            arborTop = static_cast<T>(arborSolid->GetHeight());
        }
        // With an arbor base height of 100 and an arbor reaching up to z = 40, the holder moves up
        // by 140, which is where the top of the moved arbor lies.
        const T height = static_cast<T>(arborBaseHeight) + arborTop;
        mesh->Append(MovedUp(*holderMesh, height));
    }
    if (!arborMesh.IsNull() && parts.arbor)
        mesh->Append(MovedUp(*arborMesh, static_cast<T>(arborBaseHeight)));
    // Fewer than two points span no surface. This happens when the selected parts give no outline,
    // and the mesh then holds just the parts appended above.
    if (profile->GetPoints().size() >= 2) {
        typename hbRevolveProfileSrv<T>::PolyLineList silhouettes;
        revolveService.Revolve(profile, silhouettes, true, 2, true);
        // An open profile asks for both end fans with 3. A closed one already bounds its body, and
        // fans would add faces inside it.
        const unsigned caps = profile->IsClosed() ? 0 : 3;
        // The axis selector 2 must match the one given to Revolve. reverse reaches only this
        // surface; holder and arbor keep the orientation of their own meshes.
        const auto surface = hbMeshFactory::CreateMesh<T>(units, silhouettes, reverse, caps, 2, 0, 0);
        mesh->Append(*surface);
    }
    out = mesh;
    return out;
}

// The member templates are defined in this source file, so these two instantiations are what other
// sources link against; a further T needs its own line here and in the header.
template class hbRevolvedToolMeshCreator<float>;
template class hbRevolvedToolMeshCreator<double>;

} // namespace cadcam
