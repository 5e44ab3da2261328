/*
 * Turns each kind of part solid into a mesh held by the visitor. Wire and revolved solids both
 * become a half profile that MeshProfile offsets and revolves; extruded solids go to their own
 * builder, and mesh solids are copied. Results are built in a local object and assigned to the
 * member last, so a failing builder does not disturb the mesh of an earlier visit.
 */
#include "toolmesh/hbToolPartMeshCreator.h"

#include "approximation/hbProfileOffsetting.h"
#include "foundation/hbThrow.h"
#include "foundation/hbcadcamException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "toolmesh/hbExtrudedPartMesh.h"
#include "toolmesh/hbRevolveToMesh.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

void AddLine(hb2dContour<double>& contour, const Point& from, const Point& to) {
    contour.AddGeometry(GeometryPointer(new hb2dLine<double>(from, to)));
}

// The half profile of a wire solid (see the header).
hb2dContour<double> WireProfile(const hbWireSolidDefinition<double>& solid) {
    const double r = solid.GetDiameter() * 0.5;
    const double h = solid.GetLength();
    hb2dContour<double> profile;
    // A ball end needs at least r of height. With diameter 10 and length 3 the arc would end at
    // height 5, above the top at 3, so the flat-ended profile is used.
    if (solid.IsInfinite() || r > h) {
        AddLine(profile, Point(0, 0), Point(r, 0));
        AddLine(profile, Point(r, 0), Point(r, h));
    } else {
        // Starts at 270 degrees about (0, r), which is the tip (0, 0), and sweeps 90 degrees to
        // (r, r). Diameter 10 and length 50 give an arc from (0, 0) to (5, 5), then lines to (5,
        // 50) and (0, 50).
        profile.AddGeometry(GeometryPointer(new hb2dArc<double>(Point(0, r), r, 270.0, 90.0)));
        AddLine(profile, Point(r, r), Point(r, h));
    }
    AddLine(profile, Point(r, h), Point(0, h));
    return profile;
}

// The axis code of BuildExtrudedPartMesh for the section direction, compared exactly.
int AxisCode(const hbTPoint3d<double>& d) {
    // Only exact unit vectors match: (0, 0, 2) and (0, 0, -1) both fall through to 1, as does (0,
    // 1, 0).
    if (d.x == 1 && d.y == 0 && d.z == 0)
        return 2;
    if (d.x == 0 && d.y == 0 && d.z == 1)
        return 0;
    return 1;
}

} // namespace

hbToolPartMeshCreator<double>::hbToolPartMeshCreator(double offset, double tolerance,
                                                     hbToolMeshExtraDataPointer extraData)
    : offset(offset), tolerance(tolerance), extraData(std::move(extraData)) {}

hbToolPartMeshCreator<double>::~hbToolPartMeshCreator() = default;

// The offset is applied to the flat profile before it is revolved, and the same chord tolerance
// serves both steps.
void hbToolPartMeshCreator<double>::MeshProfile(const hb2dContour<double>& profile, measures::hbUnitSystem units) {
    hb2dContour<double> offsetProfile;
    OffsetProfileContour(offsetProfile, profile, tolerance, offset, false);
    hbRevolvedMeshPointer revolved;
    RevolveContourToMesh(revolved, units, offsetProfile, tolerance, 2);
    if (revolved.IsNull())
        misc::ThrowNullPointerAccess();
    mesh.AssignMesh(*revolved);
}

void hbToolPartMeshCreator<double>::Visit(const hbWireSolidDefinition<double>& solid) {
    MeshProfile(WireProfile(solid), solid.GetUnitSystem());
}

void hbToolPartMeshCreator<double>::Visit(const hbContourTurningSolidDefinition<double>&) {
    throw hbcadcamException(3414);
}

void hbToolPartMeshCreator<double>::Visit(const hbTurningSolidDefinition<double>&) {
    throw hbcadcamException(2030);
}

void hbToolPartMeshCreator<double>::Visit(const hbMeshSolidDefinition<double>& solid) {
    // No other visit sets this back to true, so a creator reused after a mesh solid keeps
    // reporting false. MeshToolPart makes a new creator for each part.
    generated = false;
    mesh = *solid.GetMesh();
}

void hbToolPartMeshCreator<double>::Visit(const hbExtrudedSolidDefinition<double>& solid) {
    hbExtrudedMeshPointer extruded;
    // The builder's sign convention is the reverse of the one in MeshProfile: an offset of 0.1 is
    // passed as -0.1 to shrink the part.
    BuildExtrudedPartMesh(extruded, solid, -offset, tolerance, AxisCode(solid.GetContourSection().direction));
    if (extruded.IsNull())
        misc::ThrowNullPointerAccess();
    mesh = *extruded;
}

void hbToolPartMeshCreator<double>::Visit(const hbRevolvedSolidDefinition<double>& solid) {
    MeshProfile(solid.GetProfile(), solid.GetUnitSystem());
}

// Fallback for solids that match none of the specific overloads; it throws without touching the
// mesh.
void hbToolPartMeshCreator<double>::Visit(const hbSolidDefinition<double>&) { throw hbcadcamException(2177); }

} // namespace cadcam
