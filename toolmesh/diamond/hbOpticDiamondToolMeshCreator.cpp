/*
 * Turns the numbers of an optic-diamond tool into one triangle mesh, with a holder and arbor
 * placed on top. The constructor checks the numbers once and keeps a copy of the tool; GetMesh
 * converts them again on every call, so no mesh is shared between calls. The body is planned,
 * meshed, mirrored and welded in double and copied to T only as the last step. The static entry
 * point runs the same body code on numbers handed in directly, while holder and arbor are copied
 * from their solids and moved by GetPartPlacement.
 */
#include "toolmesh/diamond/hbOpticDiamondToolMeshCreator.h"

#include <utility>

#include "foundation/hbThrow.h"
#include "geometry/hbMathKernels.h"
#include "mesh/hbCopyMesh.h"
#include "tools/solids/hbSolidDefMeshVisitorGetter.h"
#include "toolmesh/diamond/hbConvexMeshFromPlanes.h"
#include "toolmesh/diamond/hbMeshPointCleanup.h"
#include "toolmesh/diamond/hbOpticDiamondBody.h"
#include "toolmesh/hbRecomputeTriangleNormals.h"

namespace cadcam {
namespace {

// Degrees to radians in double, as the tool's angles are turned.
constexpr double radiansPerDegree = 0.017453292519943295;

// The body numbers of the tool in T: angles turned into radians in double first.
template <hbCoordinate T>
hbOpticDiamondBodyValues<T> BodyValues(const hbOpticDiamondTool& tool, T tolerance, T profileTolerance) {
    hbOpticDiamondBodyValues<T> v;
    v.tolerance = tolerance;
    v.profileTolerance = profileTolerance;
    v.noseRadius = static_cast<T>(tool.GetNoseRadius());
    // The product is formed in double and rounded once, so the float form loses nothing before the
    // cast; 60 degrees becomes about 1.0472.
    v.edgeHalfAngle = static_cast<T>(tool.GetEdgeHalfAngle() * radiansPerDegree);
    v.toolLength = static_cast<T>(tool.GetToolLength());
    v.shankWidth = static_cast<T>(tool.GetShankWidth());
    v.shankThickness = static_cast<T>(tool.GetShankThickness());
    v.conical = tool.GetClearanceType() == 0;
    v.clearanceAngle = static_cast<T>(tool.GetClearanceAngle() * radiansPerDegree);
    v.rakeAngle = static_cast<T>(tool.GetRakeAngle() * radiansPerDegree);
    // Only the presence of a side face is kept here. Which side it lies on travels separately as
    // firstSide, so an edge side of 2 gives hasSideFace true with firstSide false, the mirrored
    // case.
    v.hasSideFace = tool.GetEdgeSide() != 0;
    return v;
}

// The body of the selected parts, computed in double: the cutting part, then the non-cutting
// part appended (each a shell of its own); a mirrored side reflected in y with every triangle
// turned outwards again; identical points welded, normals made the unit normals of the corners.
misc::hbAutoPointer<hbTMesh<double>> BuildBodyMesh(const hbOpticDiamondBodyValues<double>& values, bool firstSide,
                                                   measures::hbUnitSystem units, bool cutting, bool nonCutting) {
    // BuildCuttingBodyMesh arrives here without passing the constructor, so this check is what
    // refuses bad numbers on that path.
    CheckOpticDiamondBodyValues(values);
    const hbDiamondBodyPlanes<double> body = BuildDiamondBodyPlanes(values);
    misc::hbAutoPointer<hbTMesh<double>> mesh(new hbTMesh<double>(units));
    // Both parts are given the same split plane from one body, which lets their open rims coincide
    // and be welded below.
    if (cutting)
        mesh->Append(*BuildConvexMeshFromPlanes(body.cutting, body.split, units));
    if (nonCutting)
        mesh->Append(*BuildConvexMeshFromPlanes(body.nonCutting, body.split, units));
    // Without a side face the planes are symmetric in y, so a reflection would change nothing and
    // is skipped even though firstSide is false then.
    if (values.hasSideFace && !firstSide) {
        mesh->Transform(MakeMirror4x4<double>(hbTPoint3d<double>(0, 1, 0)));
        // The reflection keeps the corner order, which would turn every face inwards.
        for (auto& triangle : mesh->GetTriangles())
            std::swap(triangle.vertexIndices[1], triangle.vertexIndices[2]);
    }
    // Welding has to follow both appends to join the rims. The normals come from the corner order,
    // so they must be computed after the reflection and the corner swap.
    WeldMeshPoints(*mesh, 0.0);
    RecomputeTriangleNormals(mesh);
    return mesh;
}

} // namespace

template <hbCoordinate T>
hbOpticDiamondToolMeshCreator<T>::hbOpticDiamondToolMeshCreator(const hbOpticDiamondTool& tool, const T& tolerance,
                                                                const T& profileTolerance,
                                                                hbToolMeshPartFlags partFlags, T extraLength)
    : tool(tool),
      tolerance(tolerance),
      profileTolerance(profileTolerance),
      partFlags(partFlags),
      extraLength(extraLength) {
    // The check runs in double even for the float form, because GetMesh builds the body from the
    // same double values.
    CheckOpticDiamondBodyValues(BodyValues(tool, double(tolerance), double(profileTolerance)));
}

template <hbCoordinate T>
hbOpticDiamondToolMeshCreator<T>::~hbOpticDiamondToolMeshCreator() = default;

template <hbCoordinate T>
hbMatrix4x4<T> hbOpticDiamondToolMeshCreator<T>::GetPartPlacement() const {
    const hbOpticDiamondBodyValues<T> v = BodyValues(tool, tolerance, profileTolerance);
    const auto cos = [](T a) { return static_cast<T>(FastCos(static_cast<double>(a))); };
    // This is the divisor of x0; the constructor has already refused angles whose cosine here is
    // not positive.
    const T e = v.conical ? cos(v.rakeAngle) : cos(v.clearanceAngle + v.rakeAngle);
    const T sinBeta = static_cast<T>(FastSin(static_cast<double>(v.rakeAngle)));
    // For a conical flank with R = 2, beta = 30 degrees and H = 5, the first term is 2 * 0.5 /
    // 0.866 = 1.155 and x0 is about -6.155. With beta = 0 it is simply -H.
    const T x0 = -(sinBeta * v.noseRadius / e) - v.shankThickness;
    return MakeTranslation4x4<T>(hbTPoint3d<T>(x0, 0, v.toolLength));
}

template <hbCoordinate T>
typename hbOpticDiamondToolMeshCreator<T>::MeshPointer& hbOpticDiamondToolMeshCreator<T>::GetMesh(MeshPointer& out,
                                                                                                   bool) {
    // The caller's pointer is cleared first and set only at the end, so an exception never leaves
    // an earlier or half-built mesh in it.
    out = MeshPointer();
    const hbToolPartSelection parts = ToPartSelection(partFlags);
    MeshPointer mesh(new hbTMesh<T>(tool.GetUnitSystem()));
    if (parts.cuttingPart || parts.nonCuttingPart)
        CopyMesh(*BuildBodyMesh(BodyValues(tool, double(tolerance), double(profileTolerance)),
                                tool.GetEdgeSide() == 1, tool.GetUnitSystem(), parts.cuttingPart,
                                parts.nonCuttingPart),
                 *mesh);
    if (parts.holder || parts.arbor) {
        const hbMatrix4x4<T> placement = GetPartPlacement();
        for (const auto& [selected, part] :
             {std::pair<bool, const hbToolPartDefinition<double>*>{parts.holder, &tool.GetHolder()},
              {parts.arbor, &tool.GetArbor()}}) {
            // An unselected part is passed over before its solid is looked at, so a tool lacking a
            // holder fails only when the holder is asked for.
            if (!selected)
                continue;
            const auto& solid = part->GetSolidDefinition();
            if (solid.IsNull())
                misc::ThrowNullPointerAccess();
            // The profile tolerance comes before the chord tolerance here, the reverse of the
            // constructor; both are T, so the compiler would not notice a swap.
            AddSolidPartMesh(mesh, *solid, placement, profileTolerance, tolerance);
        }
    }
    out = mesh;
    return out;
}

template <hbCoordinate T>
typename hbOpticDiamondToolMeshCreator<T>::MeshPointer& hbOpticDiamondToolMeshCreator<T>::BuildCuttingBodyMesh(
    MeshPointer& out, T tolerance, T profileTolerance, T noseRadius, T edgeHalfAngle, T toolLength, T shankWidth,
    T shankThickness, bool conical, T clearanceAngle, T rakeAngle, bool hasSideFace, bool firstSide,
    const measures::hbUnitSystem& units, bool cutting, bool nonCutting) {
    out = MeshPointer();
    // The initialiser is positional and must follow the field order of hbOpticDiamondBodyValues.
    // The angles are already radians, so BodyValues is not used.
    const hbOpticDiamondBodyValues<double> values{tolerance,      profileTolerance, noseRadius,     edgeHalfAngle,
                                                  toolLength,     shankWidth,       shankThickness, conical,
                                                  clearanceAngle, rakeAngle,        hasSideFace};
    MeshPointer mesh(new hbTMesh<T>(units));
    CopyMesh(*BuildBodyMesh(values, firstSide, units, cutting, nonCutting), *mesh);
    out = mesh;
    return out;
}

template <hbCoordinate T>
void hbOpticDiamondToolMeshCreator<T>::AddSolidPartMesh(MeshPointer result, const hbSolidDefinition<double>& solid,
                                                        const hbMatrix4x4<T>& placement, const T&, const T&) {
    hbSolidDefMeshVisitorGetter<double> getter;
    solid.Accept(getter);
    if (!getter.isMesh)
        return;
    // A mesh solid is taken as it is: neither tolerance changes it.
    const misc::hbAutoPointer<hbTMesh<double>> source = getter.GetMesh();
    if (source.IsNull())
        misc::ThrowNullPointerAccess();
    // The copy keeps the source's units, so Append can still detect a mismatch, and the placement
    // moves the copy rather than the tool's own mesh.
    hbTMesh<T> part(source->GetUnitSystem());
    CopyMesh(*source, part);
    part.Transform(placement);
    result->Append(part);
}

template class hbOpticDiamondToolMeshCreator<float>;
template class hbOpticDiamondToolMeshCreator<double>;

} // namespace cadcam
