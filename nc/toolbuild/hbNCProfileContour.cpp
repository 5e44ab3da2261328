/*
 * Turns the profile elements of a statement into newly allocated lines and arcs and hands each one
 * to the contour as soon as it is made.
 */
#include "nc/toolbuild/hbNCProfileContour.h"

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"

namespace CalvexUtil {

namespace {

cadcam::hb2dContour<double>::GeometryPointer MakeGeometry(const hbNCProfileElement& element) {
    using Pointer = cadcam::hb2dContour<double>::GeometryPointer;
    switch (element.type) {
    case hbNCProfileElementType::Line:
        return Pointer(new cadcam::hb2dLine<double>({element.x1, element.y1}, {element.x2, element.y2}));
    case hbNCProfileElementType::Arc:
        return Pointer(
            new cadcam::hb2dArc<double>({element.x1, element.y1}, element.x2, element.y2, element.sweepAngle));
    }
    // Both cases above return, so only a type value outside them gets here.
    throw misc::hbException(0, L"Unknown error.");
}

} // namespace

void BuildProfileContour(const hbNCProfileContour& elements, cadcam::hb2dContour<double>& contour) {
    contour.RemoveAllMembers();
    // A throw from MakeGeometry leaves the loop before AddGeometry runs for that element.
    for (const hbNCProfileElement& element : elements)
        contour.AddGeometry(MakeGeometry(element));
}

} // namespace CalvexUtil
