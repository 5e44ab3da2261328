/*
 * Finds where a line along a world axis runs inside a solid of revolution: a profile turned about
 * an axis of free position and direction. The constructor fixes the profile's region, the axis
 * point and a frame whose z is the axis, and casting only reads them. In that frame a point
 * matters by its radius rho and height h alone, so the straight line becomes a curve in the
 * profile's plane. CastLine bounds the line's parameter by the region's extent, collects the
 * curve's crossings with each line or arc element, and hands them to AssembleSpans.
 */
#include "engine/hbkRevolvedProfileSolid.h"

#include <algorithm>
#include <cmath>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkPolynomialRoots.h"
#include "engine/hbkQuadratic.h"
#include "engine/hbkSpanAssembly.h"

namespace calvex {

namespace {

// Returns its argument so that the check can run inside the initialiser list, ahead of Normalized;
// an infinite or NaN length is refused like zero.
const hbkVec3& CheckedAxis(const hbkVec3& a) {
    const double l = Length(a);
    if (!std::isfinite(l) || !(l > 0)) {
        ThrowEngineError("A revolved profile stock needs a non-zero axis direction.");
    }
    return a;
}

} // namespace

hbkRevolvedProfileSolid::hbkRevolvedProfileSolid(const hbkProfile& profile, const hbkVec3& axisPoint,
                                                 const hbkVec3& axisDirection)
    : m_region(profile, "revolved stock profile"), m_point(axisPoint),
      m_frame(hbkAxisFrame::FromAxis(Normalized(CheckedAxis(axisDirection)))) {
    // Profile x is the radius and y the height along the axis; a radius negative by no more than
    // kProfileTolerance passes.
    if (m_region.Min().x < -kProfileTolerance) {
        ThrowEngineError("The revolved stock profile reaches to a negative radius (x = " +
                         NumberText(m_region.Min().x) + "); it must lie on one side of the axis.");
    }
}

// The parameter s is the distance from origin along the world axis, and the turn into the local
// frame keeps it. The early returns leave out untouched.
void hbkRevolvedProfileSolid::CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const {
    hbkVec3 e;
    e[axis] = 1.0;
    const hbkVec3 o = m_frame.ToLocal(origin - m_point);
    const hbkVec3 u = m_frame.ToLocal(e);
    // rho^2(s) = A s^2 + 2 B s + C, h(s) = o.z + s u.z
    const double A = u.x * u.x + u.y * u.y;
    const double B = o.x * u.x + o.y * u.y;
    const double C = o.x * o.x + o.y * o.y;
    // parameter range inside the bounding cylinder
    double sMin = -1e300, sMax = 1e300;
    const double rMax = m_region.Max().x;
    if (u.z != 0.0) {
        double a = (m_region.Min().y - o.z) / u.z, b = (m_region.Max().y - o.z) / u.z;
        if (a > b) {
            std::swap(a, b);
        }
        sMin = a;
        sMax = b;
    } else if (o.z < m_region.Min().y || o.z > m_region.Max().y) {
        return;
    }
    // SolveQuadratic takes half the linear coefficient (B, not 2 B), and its lower root must come
    // first, as it bounds sMin.
    if (A > 0.0) {
        double roots[2];
        if (SolveQuadratic(A, B, C - rMax * rMax, roots) < 2) {
            return;
        }
        sMin = std::max(sMin, roots[0]);
        sMax = std::min(sMax, roots[1]);
    } else if (C > rMax * rMax) {
        return;
    }
    if (!(sMax > sMin)) {
        return;
    }
    // Widened so that a crossing right at a bound is not lost to rounding.
    const double margin = 1e-9 * (1.0 + std::fabs(sMin) + std::fabs(sMax));
    sMin -= margin;
    sMax += margin;
    auto planePoint = [&](double s) {
        const double q = std::max(0.0, A * s * s + 2.0 * B * s + C);
        return hbkVec2{std::sqrt(q), o.z + s * u.z};
    };
    auto normal3 = [&](std::size_t el, double s) {
        const hbkVec2 p = planePoint(s);
        const hbkVec2 n = m_region.OutwardNormal(el, p);
        hbkVec3 radial{o.x + s * u.x, o.y + s * u.y, 0.0};
        const double r = Length(radial);
        // On the axis there is no radial direction: it becomes zero and only the normal's axial
        // part remains.
        radial = r > 0 ? (1.0 / r) * radial : hbkVec3{};
        return m_frame.ToWorld(n.x * radial + hbkVec3{0, 0, n.y});
    };
    std::vector<hbkSpanCrossing> crossings;
    const hbkProfile& els = m_region.Elements();
    for (std::size_t el = 0; el < els.size(); ++el) {
        const hbkProfileElement& E = els[el];
        if (E.kind == hbkProfileElement::Kind::line) {
            const hbkVec2 d = E.end - E.start;
            const double nx = d.y, ny = -d.x; // nx rho + ny h = c on the line
            const double c = nx * E.start.x + ny * E.start.y;
            // The slack keeps a crossing at a corner from being missed by both elements that meet
            // there.
            auto onSegment = [&](double s) {
                const hbkVec2 p = planePoint(s);
                const double t = Dot(p - E.start, d) / Dot(d, d);
                return t >= -1e-9 && t <= 1.0 + 1e-9;
            };
            if (nx == 0.0) { // constant height: a flat ring
                if (u.z != 0.0) {
                    const double s = (E.start.y - o.z) / u.z;
                    if (onSegment(s)) {
                        crossings.push_back({s, normal3(el, s)});
                    }
                }
                continue;
            }
            // nx^2 rho^2 = (c - ny h)^2 with rho = (c - ny h) / nx >= 0
            const double K = c - ny * o.z, L = ny * u.z;
            double roots[2];
            const int n = SolveQuadratic(nx * nx * A - L * L, nx * nx * B + K * L, nx * nx * C - K * K, roots);
            for (int i = 0; i < n; ++i) {
                const double s = roots[i];
                // Squaring also admits the cone's mirror image at negative radius. For the edge
                // (10, 0) to (0, 10) and a line parallel to the axis at radius 2, starting at
                // height 0, the roots are 8 and 12; they give rho 2 and -2, so only 8 stays.
                if ((K - L * s) / nx >= -1e-9 && onSegment(s)) {
                    crossings.push_back({s, normal3(el, s)});
                }
            }
        } else {
            // (rho - cx)^2 + (h - cy)^2 = R^2: 2 cx rho = W(s), squared into a quartic
            const double cx = E.centre.x, cy = E.centre.y, R = E.Radius();
            const double w2 = A + u.z * u.z;
            const double w1 = B + (o.z - cy) * u.z;
            const double w0 = C + (o.z - cy) * (o.z - cy) + cx * cx - R * R;
            double roots[4];
            int n;
            // With the centre on the axis the rho term vanishes and W(s) = 0 is itself the
            // quadratic, so nothing needs squaring.
            if (cx == 0.0) {
                double r2[2];
                n = std::max(0, SolveQuadratic(w2, w1, w0, r2));
                std::copy(r2, r2 + n, roots);
            } else {
                const double k = 4.0 * cx * cx;
                const double coeff[5] = {w0 * w0 - k * C, 4.0 * w1 * w0 - 2.0 * k * B, 4.0 * w1 * w1 + 2.0 * w2 * w0 - k * A,
                                         4.0 * w2 * w1, w2 * w2};
                n = PolynomialRoots(coeff, 4, sMin, sMax, roots);
            }
            for (int i = 0; i < n; ++i) {
                const double s = roots[i];
                const hbkVec2 p = planePoint(s);
                // Drops roots of the circle mirrored to -cx: with cx = 1, cy = 0, R = 3, the point
                // (2, 0) gives 1 - 9 = -8.
                const double miss = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) - R * R;
                if (std::fabs(miss) <= 1e-7 * (1.0 + R * R) && m_region.OnArc(el, p)) {
                    crossings.push_back({s, normal3(el, s)});
                }
            }
        }
    }
    // The crossings are in element order, not sorted by s, and a corner may appear twice.
    AssembleSpans(crossings, sMin, sMax, e, [&](double s) { return m_region.Contains(planePoint(s)); }, out);
}

} // namespace calvex
