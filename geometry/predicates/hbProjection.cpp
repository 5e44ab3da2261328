/*
 * Projects a point onto a line by a dot product, with ProjectPointOnLine turning the parameter
 * from GetProjectionParameter back into a point.
 */
#include "geometry/predicates/hbProjection.h"

namespace cadcam {

double GetProjectionParameter(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b, const hbTPoint2d<double>& p) {
    const hbTPoint2d<double> v = b - a;
    const double squaredLength = v.x * v.x + v.y * v.y;
    if (squaredLength == 0) {
        return 0;
    }
    const hbTPoint2d<double> w = p - a;
    // For a = (0, 0), b = (4, 0), p = (6, 3) this is 24 / 16 = 1.5, so the foot is (6, 0), beyond
    // b.
    return (w.x * v.x + w.y * v.y) / squaredLength;
}

hbTPoint2d<double> ProjectPointOnLine(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b,
                                      const hbTPoint2d<double>& p) {
    return a + GetProjectionParameter(a, b, p) * (b - a);
}

} // namespace cadcam
