/*
 * Sorts the pieces of a planar geometry into two contours by visiting it. Contours pass each
 * member a copy of the visitor and polylines visit their segments, so the work ends at lines and
 * arcs. Those are cut by the functions of hbCuttingLineSplit, which fill two local lists that are
 * then appended to the outputs. The impossible-split option applies to lines, as arcs can always
 * be assigned to a side or raise.
 */
#include "geometry/splitting/hb2dContourSplit.h"

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/splitting/hbCuttingLineSplit.h"

namespace intersect {

using Split = hb2dContourSplit<double, cadcam::hb2dContour<double>>;

namespace {

void AppendAll(const GeometryList& pieces, cadcam::hb2dContour<double>& output) {
    for (const GeometryPointer& piece : pieces) {
        output.AddGeometry(piece);
    }
}

} // namespace

// The cutting line is copied, but the outputs are held by address and must outlive the visitor and
// its copies.
Split::hb2dContourSplit(cadcam::hb2dContour<double>& firstOutput, cadcam::hb2dContour<double>& secondOutput,
                        const cadcam::hb2dLine<double>& cuttingLine, int32_t option)
    : first(&firstOutput), second(&secondOutput), line(cuttingLine), impossibleSplitOption(option) {}

template <class Geometry>
void Split::HandleImpossibleSplit(const Geometry& geometry) {
    // The option is read when an impossible split turns up, so an unknown value raises here and
    // not in the constructor.
    switch (impossibleSplitOption) {
    case ToFirst:
        first->AddGeometry(GeometryPointer(new Geometry(geometry)));
        return;
    case ToSecond:
        second->AddGeometry(GeometryPointer(new Geometry(geometry)));
        return;
    case ToBoth:
        // Two separate copies, so that the outputs do not share one geometry object.
        first->AddGeometry(GeometryPointer(new Geometry(geometry)));
        second->AddGeometry(GeometryPointer(new Geometry(geometry)));
        return;
    case Drop:
        return;
    case Raise:
        throw misc::hbException(0, L"Split geoemtry impossible");
    default:
        throw misc::hbException(0, L"Unknown type of impossible split option");
    }
}

void Split::Visit(const cadcam::hb2dFreeFormCurve<double>&) {
    throw misc::hbException(0, L"Unable to copy abstract class");
}

void Split::Visit(const cadcam::hb2dPolyLine<double>& polyLine) {
    for (auto segment = polyLine.SegmentBegin(); segment != polyLine.SegmentEnd(); ++segment) {
        Visit(*segment);
    }
}

void Split::Visit(const cadcam::hb2dClosedContour<double>& contour) { SplitContour(contour); }

void Split::Visit(const cadcam::hb2dContour<double>& contour) { SplitContour(contour); }

void Split::Visit(const cadcam::hb2dArc<double>& arc) {
    GeometryList left;
    GeometryList right;
    // The result needs no check: the arc split returns true on each path that does not throw.
    SplitArcByCuttingLine(arc, line, left, right);
    AppendAll(left, *first);
    AppendAll(right, *second);
}

void Split::Visit(const cadcam::hb2dLine<double>& segment) {
    GeometryList left;
    GeometryList right;
    // On false nothing has been put into the lists, so the option alone decides where the line
    // goes.
    if (!SplitLineByCuttingLine(segment, line, left, right)) {
        HandleImpossibleSplit(segment);
        return;
    }
    AppendAll(left, *first);
    AppendAll(right, *second);
}

void Split::Visit(const cadcam::hb2dPoint<double>&) { throw misc::hbException(0, L"Unable to split a point"); }

void Split::SplitContour(const cadcam::hb2dContour<double>& contour) {
    for (const GeometryPointer& member : contour) {
        if (!member) {
            misc::ThrowNullPointerAccess();
        }
        // The copy carries the same output addresses, so pieces of nested contours land in the
        // same two contours, in member order.
        Split copy(*this);
        member->Accept(copy);
    }
}

} // namespace intersect
