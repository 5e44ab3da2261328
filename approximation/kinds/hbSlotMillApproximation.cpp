/*
 * Draws a disc-shaped cutter and the neck that carries it as two separate half outlines, each
 * starting and ending on the axis. The constructor fills the cutting contour first and the
 * non-cutting contour second, both inherited from the base class, and then has them checked. The
 * disc builder walks a current point q upwards, so each element starts where the previous one
 * ended.
 */
#include "approximation/kinds/hbSlotMillApproximation.h"

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

// Lines are added as they are, a zero-length one included.
void AddLine(hb2dContour<double>& contour, const Point& from, const Point& to) {
    contour.AddGeometry(GeometryPointer(new hb2dLine<double>(from, to)));
}

// The arc of the four values, its end points given exactly.
void AddArc(hb2dContour<double>& contour, const Point& centre, double radius, double startAngle, double sweep,
            const Point& from, const Point& to) {
    // Passing the end points spares the neighbouring lines a rounding gap against points computed
    // from the angles.
    contour.AddGeometry(GeometryPointer(new hb2dArc<double>(centre, radius, startAngle, sweep, from, to)));
}

} // namespace

hbSlotMillApproximation<double>::hbSlotMillApproximation(const hbSlotMill& tool, const double& tolerance,
                                                         const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbSlotMill>(tool, tolerance, profileTolerance) {
    // The disc comes first, so a tolerance larger than the tool radius is reported before a neck
    // that is too wide.
    BuildCuttingPartContour();
    BuildNonCuttingPartContour();
    CheckBuiltProfile(L"cadcam::hbSlotMillApproximation<double>");
}

void hbSlotMillApproximation<double>::Build() {
    BuildCuttingPartContour();
    BuildNonCuttingPartContour();
}

void hbSlotMillApproximation<double>::BuildCuttingPartContour() {
    const double pt = profileTolerance;
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    double t = typedTool.GetKindParameter1Ref() - pt;
    // A corner radius no larger than the tolerance leaves sharp edges: both arcs are skipped.
    if (t < 0)
        t = 0;
    // With Lc = 6, r = 1 and pt = 0.1: t = 0.9 and h = 4, so the straight side runs from 1 to 5
    // and the disc ends at 5.9, which is Lc - pt.
    const double h = typedTool.GetCuttingLength() - 2 * pt - 2 * t;
    // The bound is 0: a disc of radius 0 is drawn with zero-length lines.
    if (!(R >= 0))
        throw misc::hbException(0, L"profile tolerance larger than toolRadius");
    hb2dContour<double>& contour = cuttingPartContour;
    Point q(0, pt);
    if (t > 0) {
        AddLine(contour, q, Point(R - t, pt));
        AddArc(contour, Point(R - t, pt + t), t, 270, 90, Point(R - t, pt), Point(R, pt + t));
        q = Point(R, pt + t);
    } else {
        AddLine(contour, q, Point(R, pt));
        q = Point(R, pt);
    }
    // Without a straight side q stays put, and the upper arc starts where the lower one ended.
    if (h > 0) {
        const Point top(R, q.y + h);
        AddLine(contour, q, top);
        q = top;
    }
    if (t > 0) {
        const Point end(R - t, q.y + t);
        AddArc(contour, Point(R - t, q.y), t, 0, 90, q, end);
        q = end;
    }
    AddLine(contour, q, Point(0, q.y));
}

void hbSlotMillApproximation<double>::BuildNonCuttingPartContour() {
    const double pt = profileTolerance;
    const double Lc = typedTool.GetCuttingLength();
    const auto& shoulder = typedTool.GetShoulderDefinition();
    const double Hs = shoulder.GetShoulderBaseLength() - Lc - 2 * pt;
    // This return comes before the width check, so a wide shoulder with no height to draw raises
    // no error.
    if (Hs <= pt)
        return;
    const double R = typedTool.GetDiameter() * 0.5 - pt;
    const double Rs = shoulder.GetShoulderDiameter() * 0.5 - pt;
    if (Rs > R)
        throw misc::hbException(0, L"Tool shoulder wider than it's cutting part!");
    // The same height at which a disc with a straight side closes to the axis.
    const double y0 = Lc - pt;
    hb2dContour<double>& contour = nonCuttingPartContour;
    AddLine(contour, Point(0, y0), Point(Rs, y0));
    AddLine(contour, Point(Rs, y0), Point(Rs, y0 + Hs));
    AddLine(contour, Point(Rs, y0 + Hs), Point(0, y0 + Hs));
}

} // namespace cadcam
