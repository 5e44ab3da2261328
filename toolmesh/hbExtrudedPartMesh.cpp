/*
 * Turns an extruded solid definition into one triangle mesh. BuildExtrudedPartMesh offsets each
 * outline of the section into loops, MeshLoop builds walls and two caps for each loop, and
 * MergeMeshes joins the pieces. Within a loop the order matters: duplicate points go first, then
 * the heights are fixed, then the bottom outline is oriented by those heights, and only then is
 * the top outline copied from it. Walls and caps rely on that shared orientation and on the two
 * outlines matching point for point.
 */
#include "toolmesh/hbExtrudedPartMesh.h"

#include <cmath>
#include <string>

#include "contour/hbOffsetContours.h"
#include "contour/hbParallelSegmentsEliminator.h"
#include "contour/hbWMAdapterCaps.h"
#include "foundation/hbException.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hbContourServices.h"
#include "mesh/hbMeshBuilder.h"
#include "toolmesh/hbMergeMeshes.h"

namespace cadcam {

namespace {

using Point2 = hbTPoint2d<double>;
using Point3 = hbTPoint3d<double>;

// The single-precision 1e-12 and 1e-6 widened to double: the closing and the parallel-segment
// tolerances of the outlines.
constexpr double closingSquaredDistance = 9.999999949504854e-13;
constexpr double parallelTolerance = 9.999999974752427e-7;
// Squared like closingSquaredDistance, so it stands for a distance of 1e-12, the same length as
// builderTolerance.
constexpr double repeatSquaredDistance = 1e-24;
constexpr double builderTolerance = 1e-12;

double SquaredDistance(const Point2& a, const Point2& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The default branch serves code 2; it can do so because BuildExtrudedPartMesh rejects codes
// outside 0 to 2 before a point is placed.
Point3 Place(const Point2& p, double h, int axisCode) {
    switch (axisCode) {
    case 0:
        return {p.x, p.y, h};
    case 1:
        return {p.x, h, p.y};
    default:
        return {h, p.x, p.y};
    }
}

// Walls, bottom cap and top cap of one loop, appended to pieces.
void MeshLoop(hbMeshPointers& pieces, const hb2dContour<double>& loop, std::size_t outline,
              const hbExtrudedSolidDefinition<double>& def, double offset, double tolerance, int axisCode) {
    hb2dPolyLine<double> polygon;
    Polygonize(loop, polygon, tolerance);
    misc::hbAutoPointer<hb2dPolyLine<double>> bottomLine = RemoveDuplicatePoints(polygon);
    // A loop without points adds no pieces, and leaving here keeps Close and the area computation
    // away from an empty polyline.
    if (bottomLine->GetPoints().empty())
        return;
    hb2dPolyLine<double>& B = *bottomLine;
    B.Close();

    // Heights, moved outwards by the offset; crossed heights meet in the middle of the part.
    const hbTPoint3d<double>& V = def.GetExtrusionVector();
    const double base = def.GetContourSection().startPosition;
    const double bottom = base;
    const double top = base + V.z;
    double bottomAt;
    double topAt;
    // With base 0, V.z 10 and offset -1 the heights become 1 and 9. With V.z -10 and offset 1 the
    // bottom moves up to 1 and the top down to -11, so the signs swap with the direction of
    // extrusion.
    if (top - bottom > 0) {
        topAt = top + offset;
        bottomAt = bottom - offset;
    } else {
        topAt = top - offset;
        bottomAt = bottom + offset;
    }
    // The product is negative only when the offset has reversed the order of the heights. With
    // base 0, V.z 10 and offset -6, topAt is 4 and bottomAt 6, so both become 5.
    if ((topAt - bottomAt) * (top - bottom) < 0) {
        topAt = base + V.z * 0.5;
        bottomAt = topAt;
    }

    // The bottom outline runs counterclockwise exactly when the top lies above it.
    const double area = GetPolyLineSignedArea(B);
    if ((topAt > bottomAt) != (area >= 0))
        B.Reverse();
    // Describes B after the possible reversal, not the loop as it was passed in.
    const bool ccw = topAt > bottomAt;

    // Made from B after the reversal, so that equal indices in both outlines name the same corner.
    misc::hbAutoPointer<hb2dPolyLine<double>> topLine = TranslatePolyLine(B, V);
    hb2dPolyLine<double>& T = *topLine;
    T.Close();
    // The wall loop indexes t2 by the size of b2, so the counts must agree. A large shift can
    // round close neighbours together: near 1e6 doubles lie about 1e-10 apart, so points 1e-11
    // apart may coincide and one is dropped.
    if (T.GetPoints().size() != B.GetPoints().size())
        throw misc::hbException(0, L"cadcam::BuildExtrudedPartMesh: Outline " + std::to_wstring(outline) +
                                       L" loses points when it is shifted by the extrusion vector.");

    // With that orientation the corner order (b_i, t_i, t_i+1), (b_i, t_i+1, b_i+1) faces
    // outwards where the axis code reflects the outline plane (code 1) and inwards where it
    // does not (codes 0 and 2); the caps likewise.
    const bool outwardAsBuilt = axisCode == 1;
    hbMeshBuilder<double> builder(builderTolerance);
    const auto& b2 = B.GetPoints();
    const auto& t2 = T.GetPoints();
    // The closed outline ends where it starts, so the last pair of points gives the last wall: a
    // square has five points, four quads and eight triangles.
    for (std::size_t i = 0; i + 1 < b2.size(); ++i) {
        const Point3 b = Place(b2[i], bottomAt, axisCode);
        const Point3 bNext = Place(b2[i + 1], bottomAt, axisCode);
        const Point3 t = Place(t2[i], topAt, axisCode);
        const Point3 tNext = Place(t2[i + 1], topAt, axisCode);
        // Both products follow the corner orders (b, t, tNext) and (b, tNext, bNext); swapping two
        // corners therefore requires negating the normal as well.
        const Point3 upper = Cross(tNext - t, b - t);
        const Point3 lower = Cross(bNext - tNext, b - tNext);
        if (outwardAsBuilt) {
            builder.AddTriangleWithNormal(b, t, tNext, upper);
            builder.AddTriangleWithNormal(b, tNext, bNext, lower);
        } else {
            // Example for code 0: the edge from (0, 0) to (1, 0) of a counterclockwise outline
            // with heights 0 and 1 gives upper = (0, 1, 0), which points into the part, so corners
            // and normal are both turned round.
            builder.AddTriangleWithNormal(b, tNext, t, -upper);
            builder.AddTriangleWithNormal(b, bNext, tNext, -lower);
        }
    }
    hbExtrudedMeshPointer walls(new hbTMesh<double>(def.GetUnitSystem()));
    walls->WeldFrom(builder);
    pieces.push_back(walls);

    const measures::hbUnitSystem units = def.GetUnitSystem();
    hbExtrudedMeshPointer bottomCap;
    // The two caps get opposite flags because they face opposite ways; a change to one expression
    // needs the matching change in the other.
    WMAdapter::ExtrudeContours(bottomCap, {B}, bottomAt, units, outwardAsBuilt ? !ccw : ccw, axisCode);
    pieces.push_back(bottomCap);
    hbExtrudedMeshPointer topCap;
    WMAdapter::ExtrudeContours(topCap, {T}, topAt, units, outwardAsBuilt ? ccw : !ccw, axisCode);
    pieces.push_back(topCap);
}

} // namespace

hbExtrudedMeshPointer& BuildExtrudedPartMesh(hbExtrudedMeshPointer& out, const hbExtrudedSolidDefinition<double>& def,
                                             double offset, double tolerance, int axisCode) {
    if (axisCode < 0 || axisCode > 2)
        throw misc::hbException(0, L"cadcam::BuildExtrudedPartMesh: Axis code " + std::to_wstring(axisCode) +
                                       L" is not 0, 1 or 2.");
    hbMeshPointers pieces;
    const std::vector<hb2dContour<double>>& outlines = def.GetContourSection().geometries;
    for (std::size_t q = 0; q < outlines.size(); ++q) {
        // Loops of one outline share the index q, so an error from MeshLoop names the outline in
        // the section, not the loop.
        for (const hb2dContour<double>& loop : OffsetClosedContourLoops(outlines[q], offset))
            MeshLoop(pieces, loop, q, def, offset, tolerance, axisCode);
    }
    hbExtrudedMeshPointer mesh(new hbTMesh<double>(def.GetUnitSystem()));
    MergeMeshes(*mesh, pieces.begin(), pieces.end());
    // Assigned last, so an exception from any earlier step leaves the caller's pointer as it was.
    out = mesh;
    return out;
}

std::vector<hb2dContour<double>> OffsetClosedContourLoops(const hb2dContour<double>& contour, double distance) {
    hb2dContour<double> copy(contour);
    // The limit is a squared distance, so gaps up to about 1e-6 are closed; a contour with a wider
    // gap goes on unclosed.
    if (!copy.IsClosed() && SquaredDistance(copy.GetStartPoint(), copy.GetEndPoint()) <= closingSquaredDistance)
        CloseContour(copy);
    hbParallelSegmentsEliminator::Eliminate(copy, parallelTolerance, false);
    return OffsetContours({copy}, distance);
}

// Nothing in the result marks where one loop ends and the next begins; callers that need the loops
// apart use OffsetClosedContourLoops.
misc::hbAutoPointer<hb2dContour<double>> OffsetClosedContour(const hb2dContour<double>& contour, double distance) {
    misc::hbAutoPointer<hb2dContour<double>> result(new hb2dContour<double>());
    for (const hb2dContour<double>& loop : OffsetClosedContourLoops(contour, distance)) {
        for (const auto& member : loop)
            result->AddGeometry(member);
    }
    return result;
}

misc::hbAutoPointer<hb2dPolyLine<double>> RemoveDuplicatePoints(const hb2dPolyLine<double>& polyLine) {
    misc::hbAutoPointer<hb2dPolyLine<double>> result(new hb2dPolyLine<double>());
    auto& points = result->GetPoints();
    for (const Point2& p : polyLine.GetPoints()) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps cannot
        // vanish as a whole: of x = 0, 6e-13 and 1.2e-12 only the middle point is dropped.
        if (points.empty() || SquaredDistance(points.back(), p) > repeatSquaredDistance)
            points.push_back(p);
    }
    // A single remaining point is its own front and back, so it is not repeated.
    if (!points.empty() && SquaredDistance(points.back(), points.front()) > repeatSquaredDistance)
        points.push_back(points.front());
    return result;
}

misc::hbAutoPointer<hb2dPolyLine<double>> TranslatePolyLine(const hb2dPolyLine<double>& polyLine,
                                                           const hbTPoint3d<double>& shift) {
    misc::hbAutoPointer<hb2dPolyLine<double>> result(new hb2dPolyLine<double>());
    auto& points = result->GetPoints();
    for (const Point2& p : polyLine.GetPoints()) {
        const Point2 moved(p.x + shift.x, p.y + shift.y);
        if (points.empty() || SquaredDistance(points.back(), moved) > repeatSquaredDistance)
            points.push_back(moved);
    }
    return result;
}

} // namespace cadcam
