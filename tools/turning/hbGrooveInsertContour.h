#pragma once
// The outline of a groove insert: one closed contour of lines and arcs in the insert plane,
// lengths in the tool's units, the angle E in degrees.
//
// The groove numbers (hbGrooveInsertParameters): the groove type 0 to 4, the corner radius r,
// A the overall length along y (the cutting edge lies at y = A), B the head width, C the height
// where head and shank meet, D the shank width (the shank spans x = 0 to D at y = 0), E the
// slope of the cutting edge or of the head flanks. The outline is drawn with the shank at the
// bottom, moved by hbTypedExtrudedToolConverterHelper::GetTranslatePoint so that the centre of
// the reference corner arc lies at the origin (the left top corner for types 0, 1 and 3, the
// only arc for types 2 and 4), and turned counterclockwise by GetGrooveRotatedAngle.
//  - type 0: the polyline (0, 0), (D, 0), (D, A - C), (B, A - C), (B, A), (0, A), closed, whose
//    corners (B, A) and (0, A) are rounded with r (SmoothPolylineCorners; sharp for r = 0).
//  - types 1 to 4: lines and counterclockwise arcs drawn element by element (a symmetric head
//    with leaning flanks; a one-sided head with a sloping cutting edge; a dovetail head; a
//    dovetail flank with a sloping cutting edge), each element starting where the one before
//    ends, from (0, 0) back to (0, 0).
// Sines, cosines and tangents are the fast kernels; atan the standard one.
//
// Errors (misc::hbException code 0, the message beginning with the operation's name and ": "):
//  - a groove type outside 0 to 4: "Unexpected groove tool insert type." (BuildGrooveInsertContour)
//    and "Unexpected groove turning tool type." (GetTranslatePoint);
//  - numbers that would give no outline, before anything is drawn: a value that is not finite;
//    for types 1, 2 and 4 an angle E whose cosine is not above 1e-12 (flanks or cutting edge
//    parallel to the shank sides); for types 3 and 4 a head width B within 1e-12 of the shank
//    width D (the dovetail's slope divides by B - D);
//  - an arc whose end points do not fit its centre (hb2dArc), the smoothing errors for type 0.
#include <cstdint>

#include "geometry/planar/hb2dContour.h"

namespace cadcam {

struct hbGrooveInsertParameters {
    int32_t grooveType = 0;
    double cornerRadius = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double D = 0;
    double E = 0;
};

struct hbTypedExtrudedToolConverterHelper {
    // The vector that moves the drawn outline's reference arc centre to the origin, by groove
    // type: 0 (-r, r - A); 1 ((B - D)/2, r - A); 2 (r - B, r - A); 3 ((B - D)/2 - r, r - A);
    // 4 (r - (B + D)/2, r - A).
    static hbTPoint2d<double> GetTranslatePoint(const hbGrooveInsertParameters& groove);
};

// 90 (degrees) for holder type 2, else 0.
double GetGrooveRotatedAngle(int32_t holderType);

hb2dContour<double> BuildGrooveInsertContour(const hbGrooveInsertParameters& groove, int32_t holderType);

} // namespace cadcam
