/*
 * Builds the outline in its own axes and places it as the last step. The sines and cosines of the
 * side angles are computed once, checked, and then used to find the corners of a trapezoid shrunk
 * by the corner radius. With a radius, these corners become arc centres and the lines join the
 * ends of neighbouring arcs; without one, the lines join the corners directly. The checks have to
 * come first, because the corner positions divide by the sines.
 */
#include "tools/conversion/hbTrapezLatheInsertContour.h"

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/conversion/hbLatheInsertContours.h"

namespace cadcam {
namespace {

using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

constexpr double degree = 0.017453292519943295;

[[noreturn]] void Refuse(const wchar_t* message) { throw misc::hbException(0, message); }

// Comparisons are written so that a value that is not a number fails them.
void CheckTrapezoid(double length, double height, double sine1, double sine2, double radius) {
    if (!(sine1 > 1e-12))
        Refuse(L"Cannot create trapezoid! Please assure 0 < sideAngle1 < 180!");
    if (!(sine2 > 1e-12))
        Refuse(L"Cannot create trapezoid! Please assure 0 < sideAngle2 < 180!");
    if (!(height > 1e-12))
        Refuse(L"Cannot create trapezoid! Please assure verticalHeight > 0!");
    if (!(length > 1e-12))
        Refuse(L"Cannot create trapezoid! Please assure horizontalLength > 0!");
    // These two tests are not negated, so a radius that is not a number slips past them and is
    // caught by the last test.
    if (length < 2 * radius - 1e-12)
        Refuse(L"Cannot create trapezoid! Please assure horizontalLength >= 2 * cornerRadius!");
    if (height < 2 * radius - 1e-12)
        Refuse(L"Cannot create trapezoid! Please assure verticalHeight >= 2 * cornerRadius!");
    // A negative radius would grow the inner trapezoid beyond the given length and height.
    if (!(radius >= -1e-12))
        Refuse(L"Cannot create trapezoid! Please assure cornerRadius >= 0!");
}

void AddLine(hb2dContour<double>& contour, const Point& from, const Point& to) {
    contour.AddGeometry(GeometryPointer(new hb2dLine<double>(from, to)));
}

} // namespace

hb2dClosedContour<double> CreateTrapezLatheInsertContour(double horizontalLength, double verticalHeight,
                                                         const measures::hbAngleDegree<double>& sideAngle1,
                                                         const measures::hbAngleDegree<double>& sideAngle2,
                                                         double cornerRadius,
                                                         const measures::hbAngleDegree<double>& mountAngle,
                                                         double offsetX, double offsetY) {
    const double a1 = sideAngle1.GetValue();
    const double a2 = sideAngle2.GetValue();
    const double c1 = FastCos(a1 * degree), s1 = FastSin(a1 * degree);
    const double c2 = FastCos(a2 * degree), s2 = FastSin(a2 * degree);
    const double r = cornerRadius;
    CheckTrapezoid(horizontalLength, verticalHeight, s1, s2, r);

    // The inner trapezoid: its corners are the centres of the corner arcs.
    const double length = horizontalLength - 2 * r;
    const double height = verticalHeight - 2 * r;
    const Point p1{0, 0};
    const Point p2{length, 0};
    // Each side moves inwards by height times the cotangent of its angle; beyond 90 degrees the
    // cotangent is negative and the side leans outwards. With length 10, height 6, no radius and
    // both angles 45, p3.x is 4 and p4.x is 6, so the top edge would run backwards and the check
    // below refuses it.
    const Point p3{length - height * c2 / s2, height};
    const Point p4{height * c1 / s1, height};
    if (p4.x - 1e-12 > p3.x)
        Refuse(L"Cannot create trapezoid! Please assure, that point 4 is left of point 3!");

    hb2dClosedContour<double> contour;
    if (r > 1e-12) {
        // Each arc starts in the direction in which the one before it ended, which makes the
        // joining lines tangent to both. For two angles of 60 the arcs run 150 to 270, 270 to 390,
        // 30 to 90 and 90 to 150 degrees; the sweeps add up to 360.
        const GeometryPointer arcs[4] = {
            GeometryPointer(new hb2dArc<double>(p1, r, a1 + 90, 180 - a1)),
            GeometryPointer(new hb2dArc<double>(p2, r, 270, 180 - a2)),
            // Kept within 0 to 360 when the right side leans outwards.
            GeometryPointer(new hb2dArc<double>(p3, r, a2 > 90 ? 90 - a2 + 360 : 90 - a2, a2)),
            GeometryPointer(new hb2dArc<double>(p4, r, 90, a1)),
        };
        for (int i = 0; i < 4; ++i) {
            contour.AddGeometry(arcs[i]);
            // The modulo leads the last line from the top-left arc back to the start of the first
            // arc, so the ends meet before Close.
            AddLine(contour, arcs[i]->GetEndPoint(), arcs[(i + 1) % 4]->GetStartPoint());
        }
    } else {
        AddLine(contour, p1, p2);
        AddLine(contour, p2, p3);
        AddLine(contour, p3, p4);
        AddLine(contour, p4, p1);
    }
    contour.Close();
    // The turn is about the origin, which is p1, so p1 ends up exactly at (offsetX, offsetY)
    // whatever the mount angle is.
    RotateAndTranslateContour(contour, mountAngle, offsetX, offsetY);
    return contour;
}

} // namespace cadcam
