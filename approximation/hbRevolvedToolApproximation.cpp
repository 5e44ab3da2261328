/*
 * Produces the outline of a revolved tool, as a contour or a polyline, for a chosen set of its
 * parts. The constructor checks the tolerances, then extracts the arbor and holder profiles, pulls
 * them inward by the profile tolerance and stores them at their height on the tool. Later requests
 * append the selected parts in a fixed order, adding lines where neighbours do not meet. Parts can
 * instead be returned each in its own frame, in which case they are shifted separately and no
 * lines are added between them.
 */
#include "approximation/hbRevolvedToolApproximation.h"

#include <cmath>

#include "approximation/hbProfileOffsetting.h"
#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/classify/hbToolTypeQuery.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbRevolvedSolidExtractor.h"
#include "tools/solids/hbSolidDefMeshVisitorGetter.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

constexpr double zero = 1e-12;
// What the shaft reports when none of its parts has an extent.
constexpr double noLowestPoint = 1e308;

GeometryPointer Line(const Point& from, const Point& to) { return GeometryPointer(new hb2dLine<double>(from, to)); }

// A line from the end point to the axis at its height, when the end lies off the axis.
void CloseEndToAxis(hb2dContour<double>& contour) {
    if (contour.IsEmpty())
        return;
    const Point end = contour.GetEndPoint();
    if (end.x > zero)
        contour.AddGeometry(Line(end, Point(0, end.y)));
}

// A line from the axis at the start's height to the start point, when the start lies off the
// axis.
void CloseStartToAxis(hb2dContour<double>& contour) {
    if (contour.IsEmpty())
        return;
    const Point start = contour.GetStartPoint();
    if (start.x > zero)
        contour.AddGeometryAtFront(Line(Point(0, start.y), start));
}

// A mesh solid gets no contour from BuildArborAndHolderContours, so its part stays empty and is
// skipped when contours are appended.
bool IsMeshSolid(const hbToolPartDefinition<double>& part) {
    hbSolidDefMeshVisitorGetter<double> getter;
    part.GetSolidDefinition()->Accept(getter);
    return getter.isMesh;
}

// Height that is added to the tool's lengths when the arbor and holder are placed. Typed tools
// start at 0; a generic tool starts at the lowest point of its shaft, or at 0 when the shaft
// reports no extent. With a lowest point of -3 and a tool length of 50, the arbor is moved to 47.
double AxialBase(const hbTool& tool) {
    if (hbToolTypeQuery(tool).IsTyped())
        return 0;
    const auto* generic = dynamic_cast<const hbGenericRevolvedTool*>(&tool);
    if (!generic)
        throw misc::hbException(0, L"cadcam::hbRevolvedToolApproximation<double>: a tool that is not typed must be "
                                   L"a generic revolved tool");
    const double lowest = generic->GetShaftLowestPoint();
    return lowest >= noLowestPoint ? 0 : lowest;
}

// Appends part to result moved down by the top of below's box (when below holds anything).
void AppendPartInOwnFrame(hb2dContour<double>& result, const hb2dContour<double>& part,
                          const hb2dContour<double>& below) {
    if (part.IsEmpty())
        return;
    // The copy covers the case where nothing lies below and the part keeps its height. It also
    // leaves the caller's contour intact when the members are moved out.
    hb2dContour<double> moved = part;
    if (!below.IsEmpty())
        MoveContourAlongAxis(moved, part, -below.GetBoundingBox().max.y);
    result.MoveMembersToEnd(moved);
}

} // namespace

hbRevolvedToolApproximation<double>::hbRevolvedToolApproximation(const hbTool& tool, double tolerance,
                                                                 double profileTolerance)
    : tool(tool), tolerance(tolerance), profileTolerance(profileTolerance) {
    // A negative profile tolerance would pull every profile outwards, a tool drawn and cut
    // larger than it is; one that is not a number would reach the offsetting as a distance.
    if (!(profileTolerance >= 0) || !std::isfinite(profileTolerance) || std::isnan(tolerance) ||
        std::isinf(tolerance)) {
        const misc::hbException cause(0, L"the profile tolerance is " + NumberText(profileTolerance) +
                                             L" and the chord tolerance " + NumberText(tolerance) +
                                             L"; the profile tolerance must be a finite number of at least 0, the "
                                             L"chord tolerance a finite number");
        throw hbcadcamException(2181, &cause);
    }
    BuildArborAndHolderContours();
}

void hbRevolvedToolApproximation<double>::BuildArborAndHolderContours() {
    // Both lengths count from the tool's lowest point, so the base shifts arbor and holder alike.
    const double base = AxialBase(tool);
    const hbToolPartDefinition<double>& arbor = tool.GetArbor();
    if (!IsMeshSolid(arbor))
        arborContour = MakeToolPartContour(arbor, tool.GetToolLength() + base);
    const hbToolPartDefinition<double>& holder = tool.GetHolder();
    if (!IsMeshSolid(holder))
        holderContour = MakeToolPartContour(holder, tool.GetOverallLength() + base);
}

hb2dContour<double> hbRevolvedToolApproximation<double>::MakeToolPartContour(const hbToolPartDefinition<double>& part,
                                                                             double offset) const {
    hbRevolvedSolidExtractor<double> extractor;
    part.GetSolidDefinition()->Accept(extractor);
    hb2dContour<double> contour;
    // With a profile tolerance of at most 1e-12 this copies the profile, arcs included; above that
    // the result consists of lines at the chord tolerance. The inward pull is done in the part's
    // own frame, and the shift along the axis afterwards leaves every radius unchanged.
    OffsetProfileContour(contour, extractor.GetResult().GetProfile(), tolerance, profileTolerance, false);
    if (std::abs(offset - 0) > zero) {
        hb2dContour<double> moved;
        MoveContourAlongAxis(moved, contour, offset);
        return moved;
    }
    return contour;
}

// Appends to whatever out already holds without clearing it. The order matters, because each part
// is joined to the end point left by the one before.
void hbRevolvedToolApproximation<double>::GetContour(hb2dContour<double>& out, const hbToolPartSelection& parts) const {
    if (parts.cuttingPart)
        AppendPartContour(out, GetCuttingPartContour());
    if (parts.nonCuttingPart)
        AppendPartContour(out, GetNonCuttingPartContour());
    if (parts.arbor)
        AppendPartContour(out, arborContour);
    if (parts.holder)
        AppendPartContour(out, holderContour);
}

void hbRevolvedToolApproximation<double>::AppendPartContour(hb2dContour<double>& out,
                                                            const hb2dContour<double>& part) const {
    if (part.IsEmpty())
        return;
    // A part that was not offset and is already closed is appended as it stands, with no lines to
    // the axis or to its neighbour.
    const bool needsJoining = profileTolerance > zero || part.GetStartPoint() != part.GetEndPoint();
    // The closing lines go into a copy, as part may be the stored arbor or holder contour, which
    // later calls need unchanged.
    hb2dContour<double> copy = part;
    if (needsJoining) {
        if (out.IsEmpty()) {
            CloseStartToAxis(copy);
        } else {
            const Point end = out.GetEndPoint();
            const Point start = copy.GetStartPoint();
            // Three cases: equal points need no line; equal heights get one straight shoulder, so
            // an end at (5,20) and a start at (8,20) are linked directly; otherwise both sides are
            // led to the axis. For a start at (8,25) that adds (5,20) to (0,20) and (0,25) to
            // (8,25), with no line along the axis between the two heights.
            if (end == start) {
                // Already joined.
            } else if (start.x > zero && start.y == end.y) {
                copy.AddGeometryAtFront(Line(end, start));
            } else {
                CloseEndToAxis(out);
                CloseStartToAxis(copy);
            }
        }
    }
    out.MoveMembersToEnd(copy);
    // AppendPartInOwnFrame reads the top of this box to shift the next part, so it has to take in
    // the members just added.
    out.MarkBoxStale();
}

hb2dContour<double> hbRevolvedToolApproximation<double>::BuildContour(const hbToolPartSelection& parts,
                                                                      bool partsInOwnFrame) const {
    hb2dContour<double> result;
    if (!partsInOwnFrame) {
        GetContour(result, parts);
        return result;
    }
    // Builds one part alone, starting from an empty contour, so it is never joined to a neighbour.
    const auto single = [this](const hbToolPartSelection& part) {
        hb2dContour<double> contour;
        GetContour(contour, part);
        return contour;
    };
    const hbToolPartSelection cutting{.cuttingPart = true};
    const hbToolPartSelection nonCutting{.nonCuttingPart = true};
    const hbToolPartSelection arbor{.arbor = true};
    const hbToolPartSelection holder{.holder = true};
    if (parts.cuttingPart)
        GetContour(result, cutting);
    // The part below is built to measure its top even when it was not selected. If the cutting
    // part reaches y = 30 and this part spans 30 to 50, it ends up from 0 to 20.
    if (parts.nonCuttingPart)
        AppendPartInOwnFrame(result, single(nonCutting), single(cutting));
    if (parts.arbor)
        AppendPartInOwnFrame(result, single(arbor), single(nonCutting));
    // When the arbor has no contour, as with a mesh solid, the holder is not shifted and keeps its
    // height on the tool.
    if (parts.holder)
        AppendPartInOwnFrame(result, single(holder), single(arbor));
    return result;
}

hb2dPolyLine<double> hbRevolvedToolApproximation<double>::GetPolygonizedContour(const hbToolPartSelection& parts,
                                                                               const double& chordTolerance) const {
    hb2dPolyLine<double> polyLine;
    hb2dGeometryPolygonizer<double> polygonizer(polyLine, chordTolerance);
    // The chord tolerance given here acts on arcs still present in the contour. Arbor and holder
    // profiles that were offset are already lines, cut at the constructor's tolerance, and a finer
    // value does not bring their arcs back.
    BuildContour(parts, false).Accept(polygonizer);
    return polyLine;
}

} // namespace cadcam
