/*
 * Solves for the meeting point of two unbounded lines with cross products; the point function
 * evaluates the resulting parameter on the first line.
 */
#include "geometry/intersection/hbLinesIntersection.h"

namespace cadcam::hbIsIntersect {

bool GetLinesIntersectionParameters(const hbTPoint2d<double>& P, const hbTPoint2d<double>& Q,
                                    const hbTPoint2d<double>& R, const hbTPoint2d<double>& S, double& t, double& u) {
    const hbTPoint2d<double> d = Q - P;
    const hbTPoint2d<double> c = S - R;
    const double den = c.x * d.y - d.x * c.y;
    if (den != 0) {
        // P = (0,0), Q = (4,0), R = (1,-1), S = (1,3) give den = -16 and w = (-1,1), so t = -4 /
        // -16 = 0.25 and u = 0.25: the point (1,0).
        const hbTPoint2d<double> w = P - R;
        t = -(c.x * w.y - w.x * c.y) / den;
        u = -(d.x * w.y - w.x * d.y) / den;
        return true;
    }
    // The directions are parallel here, so a nonzero cross product with the offset to R puts R off
    // the first line.
    const hbTPoint2d<double> v = R - P;
    if (d.x * v.y - v.x * d.y != 0) {
        return false;
    }
    t = 0;
    u = 0;
    return true;
}

bool GetLinesIntersectionPoint(const hb2dGeometry<double>& line1, const hb2dGeometry<double>& line2,
                               hbTPoint2d<double>& out) {
    const hbTPoint2d<double>& start = line1.GetStartPoint();
    const hbTPoint2d<double>& end = line1.GetEndPoint();
    double t = 0;
    double u = 0;
    if (!GetLinesIntersectionParameters(start, end, line2.GetStartPoint(), line2.GetEndPoint(), t, u)) {
        return false;
    }
    out = start + t * (end - start);
    return true;
}

} // namespace cadcam::hbIsIntersect
