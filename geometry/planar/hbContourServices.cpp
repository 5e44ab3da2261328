/*
 * Orients, closes, builds and copies contours. Orientation is decided on a polygon approximating
 * the contour, by the sign of its area, and reversal then acts on the contour itself. Closing
 * either replaces the first and last members by rebuilt ones or appends a line, depending on the
 * size of the gap.
 */
#include "geometry/planar/hbContourServices.h"

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbGeometryCopy.h"

namespace cadcam {

namespace {

using GeometryPointer = hb2dContour<double>::GeometryPointer;

const hb2dGeometry<double>& Member(const GeometryPointer& member) {
    if (!member) {
        misc::ThrowNullPointerAccess();
    }
    return *member;
}

// The member moved to new end points: a new line, or the line or arc through the new ends and
// the old middle.
GeometryPointer Rebuilt(const hb2dGeometry<double>& member, const hbTPoint2d<double>& start,
                        const hbTPoint2d<double>& end) {
    // The visitor accepts lines and arcs only and raises for other kinds, so a null GetLine means
    // that GetArc can be dereferenced below.
    hb2dArcOrLineConstVisitor<double> kind;
    member.Accept(kind);
    if (kind.GetLine() != nullptr) {
        return GeometryPointer(new hb2dLine<double>(start, end));
    }
    // The point at parameter 0.5 of the old arc is kept as the third point, so the new arc bulges
    // to the same side by nearly the same amount. An empty result means that no curve fits the
    // three points.
    GeometryPointer rebuilt = CreateLineOrArcThroughThreePoints(start, hbGeometryEvaluator::GetPointFromParameter(*kind.GetArc(), 0.5), end);
    if (!rebuilt) {
        throw misc::hbException(0, L"cadcam::CloseContour: No line or arc runs through the new end points and the "
                                   L"middle of an arc.");
    }
    return rebuilt;
}

} // namespace

bool IsContourCounterClockwise(const hb2dContour<double>& contour) {
    hb2dPolyLine<double> polygon;
    Polygonize(contour, polygon, static_cast<double>(0.01f));
    // A polygon of zero area counts as counter-clockwise.
    return GetPolyLineSignedArea(polygon) >= 0;
}

void OrientContour(hb2dContour<double>& contour, bool clockwise) {
    if (!contour.IsClosed()) {
        throw misc::hbException(0, L"Can't orient open contour.");
    }
    // Equality means the wrong direction: a counter-clockwise contour (true) with clockwise
    // requested (true) is reversed, and so is a clockwise one (false) with counter-clockwise
    // requested (false).
    if (IsContourCounterClockwise(contour) == clockwise) {
        contour.Reverse();
    }
}

void CloseContour(hb2dContour<double>& contour) {
    // Both ends are held as copies because the members they come from may be replaced below.
    const hbTPoint2d<double> start = contour.GetStartPoint();
    const hbTPoint2d<double> end = contour.GetEndPoint();
    if (start == end) {
        return;
    }
    const double t = 1e-12;
    // The comparison is between squared lengths: a gap of 5e-7 gives 2.5e-13 and is closed at its
    // middle, while a gap of 2e-6 gives 4e-12 and gets a closing line.
    if (SquaredDistance(end, start) <= t * t + 1e-12) {
        const hbTPoint2d<double> middle((start.x + end.x) / 2, (start.y + end.y) / 2);
        // Each replacement is built before the old member is removed, so a failed rebuild leaves
        // that member in place. The last member is fetched only after the first has been replaced;
        // in a contour of one member both steps work on the same position.
        const GeometryPointer first = Rebuilt(Member(contour.GetFirstMember()), middle,
                                              Member(contour.GetFirstMember()).GetEndPoint());
        contour.RemoveFirstMember();
        contour.AddGeometryAtFront(first);
        const GeometryPointer last = Rebuilt(Member(contour.GetLastMember()),
                                             Member(contour.GetLastMember()).GetStartPoint(), middle);
        contour.RemoveLastMember();
        contour.AddGeometry(last);
        return;
    }
    // The line runs from the old end to the old start, which continues the contour's direction.
    contour.AddGeometry(GeometryPointer(new hb2dLine<double>(end, start)));
}

hb2dContour<double> ConvertPolyLineToContour(const hb2dPolyLine<double>& polyLine) {
    hb2dContour<double> contour;
    for (auto segment = polyLine.SegmentBegin(); segment != polyLine.SegmentEnd(); ++segment) {
        contour.AddGeometry(GeometryPointer(new hb2dLine<double>(*segment)));
    }
    return contour;
}

hbSharedGeometries CollectContourMembers(const hb2dContour<double>& contour) {
    hbSharedGeometries members;
    for (const GeometryPointer& member : contour) {
        members.push_back(hbGeometryCopy::CopyToSharedPtr(Member(member)));
    }
    return members;
}

} // namespace cadcam
