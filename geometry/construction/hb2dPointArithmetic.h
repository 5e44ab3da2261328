#pragma once
// Vector arithmetic on the point geometry hb2dPoint<double>: the construction code treats
// points as vectors of the plane. Every operation returns a new point whose box is empty (it
// is rebuilt when read).
//
// Perpendicular turns by +90 degrees (counterclockwise). Normalized divides by the length
// sqrt(x^2 + y^2) and raises hbcadcamException 2189 ("Can't normalize null vector.") only when
// both coordinates are exactly 0; when the squares under- or overflow (coordinates below about
// 1e-154 or above 1e154) the length is taken without squaring, so such vectors still come out
// with unit length instead of infinities or zeros.
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

// (s x, s y)
hb2dPoint<double> operator*(const hb2dPoint<double>& point, double s);
hb2dPoint<double> operator*(double s, const hb2dPoint<double>& point);
// (a.x + b.x, a.y + b.y)
hb2dPoint<double> operator+(const hb2dPoint<double>& a, const hb2dPoint<double>& b);
// (a.x - b.x, a.y - b.y)
hb2dPoint<double> operator-(const hb2dPoint<double>& a, const hb2dPoint<double>& b);
// (-y, x)
hb2dPoint<double> Perpendicular(const hb2dPoint<double>& point);
// (x / L, y / L), L = sqrt(x^2 + y^2); 2189 for (0, 0).
hb2dPoint<double> Normalized(const hb2dPoint<double>& point);

} // namespace cadcam
