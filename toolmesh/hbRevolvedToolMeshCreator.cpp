#include "toolmesh/hbRevolvedToolMeshCreator.h"

#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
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
        base = lowest >= noLowestPoint ? 0 : lowest;
    }
    void Default() override {}

    double base = 0;
};

template <hbCoordinate T>
constexpr T eps = std::is_same_v<T, float> ? T(1e-6f) : T(1e-12);

// Appends p unless it lies within eps of the last point.
template <hbCoordinate T>
void AppendDistinct(hb3dPolyLine<T>& polyLine, const hbTPoint3d<T>& p) {
    auto& points = polyLine.GetPoints();
    if (!points.empty()) {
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
    tool.Accept(static_cast<hbToolVisitor&>(*this));
    AxialBaseFinder finder;
    tool.Accept(static_cast<hbToolVisitor&>(finder));
    arborBaseHeight = tool.GetToolLength() + finder.base;
}

template <hbCoordinate T>
hbRevolvedToolMeshCreator<T>::~hbRevolvedToolMeshCreator() = default;

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::TakeProfile(const hbRevolvedToolApproximation<double>& approximation,
                                               const hbTool& visited) {
    const hb2dPolyLine<double> polyLine = approximation.GetPolygonizedContour(parts, ApproximationTolerance());
    profile = ConvertProfileTo3d(polyLine);
    CreateHolderAndArborMeshes(visited);
}

// The visits: one line per kind, only the approximation class differs.
template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbSpherMill& visited) {
    TakeProfile(hbSpherMillApproximation<double>(visited, ApproximationTolerance(), ApproximationProfileTolerance()),
                visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbEndMill& visited) {
    TakeProfile(hbEndMillApproximation<double>(visited, ApproximationTolerance(), ApproximationProfileTolerance()),
                visited);
}

template <hbCoordinate T>
void hbRevolvedToolMeshCreator<T>::Visit(const hbBullMill& visited) {
    TakeProfile(hbBullMillApproximation<double>(visited, ApproximationTolerance(), ApproximationProfileTolerance()),
                visited);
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
    const bool closed = polyLine.IsClosed();
    const T firstX = static_cast<T>(points.front().x);
    const T lastX = static_cast<T>(points.back().x);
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
    hbSolidDefMeshVisitorGetter<double> getter;
    static_cast<const hbSolidDefinition<double>&>(*solid).Accept(getter);
    if (!getter.isMesh)
        return MeshPointer();
    MeshPointer result(new hbTMesh<T>(getter.GetMesh()->GetUnitSystem()));
    hbToolPartMeshCreator<double> partCreator(static_cast<double>(profileTolerance), static_cast<double>(tolerance),
                                              extraData);
    static_cast<const hbSolidDefinition<double>&>(*solid).Accept(partCreator);
    CopyMesh(partCreator.GetMesh(), *result);
    this->partMeshGenerated = partCreator.IsGenerated();
    return result;
}

template <hbCoordinate T>
typename hbRevolvedToolMeshCreator<T>::MeshPointer& hbRevolvedToolMeshCreator<T>::GetMesh(MeshPointer& out,
                                                                                         bool reverse) {
    MeshPointer mesh(new hbTMesh<T>(units));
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
        const T height = static_cast<T>(arborBaseHeight) + arborTop;
        mesh->Append(MovedUp(*holderMesh, height));
    }
    if (!arborMesh.IsNull() && parts.arbor)
        mesh->Append(MovedUp(*arborMesh, static_cast<T>(arborBaseHeight)));
    if (profile->GetPoints().size() >= 2) {
        typename hbRevolveProfileSrv<T>::PolyLineList silhouettes;
        revolveService.Revolve(profile, silhouettes, true, 2, true);
        const unsigned caps = profile->IsClosed() ? 0 : 3;
        const auto surface = hbMeshFactory::CreateMesh<T>(units, silhouettes, reverse, caps, 2, 0, 0);
        mesh->Append(*surface);
    }
    out = mesh;
    return out;
}

template class hbRevolvedToolMeshCreator<float>;
template class hbRevolvedToolMeshCreator<double>;

} // namespace cadcam
