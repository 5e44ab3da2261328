#pragma once
// The volume a half profile sweeps when it is revolved about the tool axis (x = radius,
// y = height), arcs taken exactly: pi times the integral of x^2 dy along the profile (Green's
// theorem for the region between the profile and the axis; members running along or
// across at constant height add nothing). The profile must run upwards on the outside of the
// region, from the axis near the tip to the top, as the approximations build it; nested
// contours are walked member by member.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"

namespace approximationtest {

// The integral of x^2 dy along the member.
inline double SweptIntegral(const cadcam::hb2dGeometry<double>& member) {
    if (const auto* contour = dynamic_cast<const cadcam::hb2dContour<double>*>(&member)) {
        double sum = 0;
        for (const auto& m : *contour)
            sum += SweptIntegral(*m);
        return sum;
    }
    if (const auto* line = dynamic_cast<const cadcam::hb2dLine<double>*>(&member)) {
        const auto a = line->GetStartPoint();
        const auto b = line->GetEndPoint();
        return (b.y - a.y) * (a.x * a.x + a.x * b.x + b.x * b.x) / 3;
    }
    if (const auto* arc = dynamic_cast<const cadcam::hb2dArc<double>*>(&member)) {
        const double cx = arc->GetCentre().x;
        const double rho = arc->GetRadius();
        const double from = arc->GetStartAngle() * std::numbers::pi / 180;
        const double to = from + arc->GetSweepAngle() * std::numbers::pi / 180;
        // x = cx + rho cos t, dy = rho cos t dt.
        const auto F = [&](double t) {
            const double s = std::sin(t);
            return rho * (cx * cx * s + 2 * cx * rho * (t / 2 + std::sin(2 * t) / 4) + rho * rho * (s - s * s * s / 3));
        };
        return F(to) - F(from);
    }
    throw std::invalid_argument("SweptIntegral: a member that is neither a line, an arc nor a contour");
}

inline double RevolvedVolume(const cadcam::hb2dContour<double>& profile) {
    return std::numbers::pi * SweptIntegral(profile);
}

} // namespace approximationtest
