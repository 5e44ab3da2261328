#pragma once
// The square that shows a section plane in the overlay pass: a grey translucent quad with an
// outline, as large as the scene box's diagonal, centred where the plane passes the box.
//
// The plane is normal . x = shift (the engine's form). The square lies 0.1 behind it, on
// normal . x = shift - 0.1, so that it does not fight with the cut faces for the depth; its
// drawn normal is -normal. The in-plane axes: u = normal x (1, 0, 0) for a nearly vertical
// normal (1 - |normal . z| < 1e-4), otherwise normal x (0, 0, 1), normalised; v = normal x u.
// The centre is the foot of the perpendicular from the box's centre onto the square's plane;
// the half size r is half the box's diagonal. Corners, in order: c - r u - r v, c + r u - r v,
// c + r u + r v, c - r u + r v.
#include <array>
#include <optional>

#include "geometry/hbTPoint3d.h"

struct hbSectionPlaneQuad {
    using Point = cadcam::hbTPoint3d<float>;
    Point normal;  // the drawn normal, -normal of the plane
    std::array<Point, 4> corners;
};

// The square of the plane (normal of unit length) over the box min .. max; none when the box
// has no extent. A normal parallel to its axis helper (a zero normal) raises hbcadcamException
// 2189.
std::optional<hbSectionPlaneQuad> ComputeSectionPlaneQuad(const hbSectionPlaneQuad::Point& normal, float shift,
                                                          const hbSectionPlaneQuad::Point& boxMin,
                                                          const hbSectionPlaneQuad::Point& boxMax);
