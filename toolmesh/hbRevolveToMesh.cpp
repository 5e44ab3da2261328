/*
 * Turns a planar contour, a planar polyline or a 3d profile into a surface of revolution. Each
 * entry point converts its input and hands over to the next, so the null check, the short-profile
 * case and the caps are settled in RevolveProfileToMesh alone. The returned reference is out
 * itself.
 */
#include "toolmesh/hbRevolveToMesh.h"

#include "contour/hbRevolveProfileSrv.h"
#include "foundation/hbThrow.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "toolmesh/hbMeshFactory.h"

namespace cadcam {

hbRevolvedMeshPointer& RevolveContourToMesh(hbRevolvedMeshPointer& out, measures::hbUnitSystem units,
                                            const hb2dContour<double>& contour, double tolerance, const int& axis) {
    hb2dPolyLine<double> polyLine;
    Polygonize(contour, polyLine, tolerance);
    return RevolvePolyLineToMesh(out, units, polyLine, tolerance, axis);
}

hbRevolvedMeshPointer& RevolvePolyLineToMesh(hbRevolvedMeshPointer& out, measures::hbUnitSystem units,
                                             const hb2dPolyLine<double>& polyLine, double tolerance,
                                             const int& axis) {
    misc::hbAutoPointer<hb3dPolyLine<double>> profile;
    Convert2dTo3dPolyLine(profile, polyLine);
    return RevolveProfileToMesh(out, units, profile, tolerance, axis);
}

hbRevolvedMeshPointer& RevolveProfileToMesh(hbRevolvedMeshPointer& out, measures::hbUnitSystem units,
                                            const misc::hbAutoPointer<hb3dPolyLine<double>>& profile,
                                            double tolerance, const int& axis) {
    if (profile.IsNull())
        misc::ThrowNullPointerAccess();
    // With 0 or 1 points there is no segment to sweep: the result is an empty mesh in the
    // requested units, not an error.
    if (profile->GetPoints().size() < 2) {
        out = hbRevolvedMeshPointer(new hbContainerMesh<double>(units, 1e-12));
        return out;
    }
    hbRevolveProfileSrv<double>::PolyLineList silhouettes;
    const hbRevolveProfileSrv<double> service(tolerance);
    service.Revolve(profile, silhouettes, true, axis, false);
    // 3 sets both cap bits, start and end; a closed profile has no open ends to cap.
    const unsigned caps = profile->IsClosed() ? 0 : 3;
    // The two zeros run the axis through the origin. out is assigned only once the mesh is
    // complete, so an exception before that leaves it unchanged.
    out = hbMeshFactory::CreateMesh<double>(units, silhouettes, false, caps, axis, 0, 0);
    return out;
}

} // namespace cadcam
