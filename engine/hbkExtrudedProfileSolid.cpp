/*
 * Finds where a line along a coordinate axis runs inside an extruded profile. The constructor
 * fixes an orthonormal frame; CastLine expresses the line in it, clips it to the solid's bounding
 * box, collects crossings with the caps and side faces, and passes them with an inside test to
 * AssembleSpans. The frame keeps lengths, so one parameter s, in mm along the axis, serves
 * throughout.
 */
#include "engine/hbkExtrudedProfileSolid.h"

#include <algorithm>
#include <cmath>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkSpanAssembly.h"

namespace calvex {

hbkExtrudedProfileSolid::hbkExtrudedProfileSolid(const hbkProfile& profile, const hbkVec3& origin,
                                                 const hbkVec3& xDirection, const hbkVec3& yDirection, double depthFrom,
                                                 double depthTo)
    : m_region(profile, "extruded stock profile"), m_origin(origin), m_x(Normalized(xDirection)),
      m_y(Normalized(yDirection)), m_from(depthFrom), m_to(depthTo) {
    // Written as !(length > 0), the test refuses a NaN length as well as zero.
    if (!(Length(xDirection) > 0) || !(Length(yDirection) > 0) || std::fabs(Dot(m_x, m_y)) > 1e-9) {
        ThrowEngineError("An extruded profile stock needs two perpendicular non-zero directions for its profile plane.");
    }
    if (!std::isfinite(depthFrom) || !std::isfinite(depthTo) || !(depthFrom < depthTo)) {
        ThrowEngineError("An extruded profile stock needs a depth range from a lower to a higher value (" +
                         NumberText(depthFrom) + " to " + NumberText(depthTo) + ").");
    }
    m_n = Cross(m_x, m_y);
}

void hbkExtrudedProfileSolid::CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const {
    hbkVec3 e;
    e[axis] = 1.0;
    const hbkVec3 rel = origin - m_origin;
    const hbkVec3 o{Dot(rel, m_x), Dot(rel, m_y), Dot(rel, m_n)};
    const hbkVec3 u{m_x[axis], m_y[axis], m_n[axis]};
    double sMin = -1e300, sMax = 1e300;
    // Narrows [sMin, sMax] to where v0 + s v1 lies in [lo, hi]. With v0 = 5, v1 = -1 and [0, 10]
    // the quotients are 5 and -5, swapped to [-5, 5].
    auto clip = [&](double v0, double v1, double lo, double hi) {
        if (v1 == 0.0) {
            if (v0 < lo || v0 > hi) {
                // Empties the range for good, since sMin never drops below -1e300.
                sMax = -1e300;
            }
            return;
        }
        double a = (lo - v0) / v1, b = (hi - v0) / v1;
        if (a > b) {
            std::swap(a, b);
        }
        sMin = std::max(sMin, a);
        sMax = std::min(sMax, b);
    };
    clip(o.z, u.z, m_from, m_to);
    clip(o.x, u.x, m_region.Min().x, m_region.Max().x);
    clip(o.y, u.y, m_region.Min().y, m_region.Max().y);
    if (!(sMax > sMin)) {
        return;
    }
    // Keeps crossings on the box's own faces within the range despite rounding; for 0 to 100 the
    // margin is about 1e-7.
    const double margin = 1e-9 * (1.0 + std::fabs(sMin) + std::fabs(sMax));
    sMin -= margin;
    sMax += margin;
    auto planePoint = [&](double s) { return hbkVec2{o.x + s * u.x, o.y + s * u.y}; };
    std::vector<hbkSpanCrossing> crossings;
    if (u.z != 0.0) {
        crossings.push_back({(m_from - o.z) / u.z, -m_n});
        crossings.push_back({(m_to - o.z) / u.z, m_n});
    }
    const hbkVec2 p0{o.x, o.y}, d{u.x, u.y};
    const hbkProfile& els = m_region.Elements();
    for (std::size_t el = 0; el < els.size(); ++el) {
        const hbkProfileElement& E = els[el];
        auto add = [&](double s) {
            const hbkVec2 n = m_region.OutwardNormal(el, planePoint(s));
            crossings.push_back({s, n.x * m_x + n.y * m_y});
        };
        if (E.kind == hbkProfileElement::Kind::line) {
            const hbkVec2 t = E.end - E.start;
            const double den = Cross(d, t);
            if (den == 0.0) {
                continue; // parallel: the ray runs along the side face or misses it
            }
            // Solves p0 + s d = E.start + f t, where f runs from 0 to 1 along the side; the slack
            // below keeps a line through a corner from slipping between two sides.
            const hbkVec2 w = E.start - p0;
            const double s = Cross(w, t) / den;
            const double f = Cross(w, d) / den;
            if (f >= -1e-9 && f <= 1.0 + 1e-9) {
                add(s);
            }
        } else {
            const hbkVec2 q = p0 - E.centre;
            const double a = Dot(d, d);
            if (a == 0.0) {
                continue;
            }
            // Roots of a s^2 + 2 b s + c = 0. For radius 5 about (0, 0), p0 = (-10, 3) and d = (1,
            // 0), disc is 100 - 84 = 16 and s is 6 and 14.
            const double b = Dot(q, d);
            const double c = Dot(q, q) - E.Radius() * E.Radius();
            const double disc = b * b - a * c;
            if (disc < 0.0) {
                continue;
            }
            for (double s : {(-b - std::sqrt(disc)) / a, (-b + std::sqrt(disc)) / a}) {
                if (m_region.OnArc(el, planePoint(s))) {
                    add(s);
                }
            }
        }
    }
    AssembleSpans(crossings, sMin, sMax, e,
                  [&](double s) {
                      // Uses the unwidened depths, so a point in the margin beyond a cap counts as
                      // outside.
                      const double w = o.z + s * u.z;
                      return w >= m_from && w <= m_to && m_region.Contains(planePoint(s));
                  },
                  out);
}

} // namespace calvex
