/*
 * Computes in closed form where a corner fillet touches the bottom line and the barrel circle,
 * once from the maximum radius and once from a given radial centre position. Both functions reject
 * impossible input with an exception before they build the result.
 */
#include "approximation/hbBarrelFillet.h"

#include <cmath>

#include "foundation/hbcadcamException.h"

namespace cadcam {

hbBarrelFilletParameters CalculateBarrelMillFillet(const double& maxRadius, const double& profileRadius,
                                                   const double& cornerRadius, const double& centerHeight) {
    const double m = maxRadius;
    const double R = profileRadius;
    const double r = cornerRadius;
    const double h = centerHeight;
    if (std::fabs(R - r) <= 1e-12)
        throw hbcadcamException(2294);
    const double d = (r - h) / (R - r);
    // The comparisons are negated so that a NaN, for which each comparison is false, raises too.
    if (!(d < 0.999999999999) || !(d >= -1))
        throw hbcadcamException(2294);
    const double e = std::sqrt(1 - d * d);
    const double a = (R - r) * e - (R - m);
    // With m = 6, R = 12, r = 2 and h = 8, d is -0.6 and e is 0.8: the fillet centre is (2, 2),
    // the barrel centre (-6, 8), the bottom point (2, 0) and the barrel point (3.6, 0.8).
    return {{a, r}, {m - R, h}, {a, 0}, {R * e - (R - m), R * d + h}};
}

hbBarrelFilletParameters CalculateBarrelAdvancedMillFillet(const double& profileRadius, const double& cornerRadius,
                                                           const double& centerHeight,
                                                           const double& centerRadialPosition) {
    const double P = profileRadius;
    const double Q = cornerRadius;
    const double H = centerHeight;
    const double S = centerRadialPosition;
    if (H > P + 1e-12)
        throw hbcadcamException(2295);
    const double g = P - Q;
    const double radicand = g * g - (H - Q) * (H - Q);
    if (!(radicand >= 0))
        throw hbcadcamException(2295);
    const double e = std::sqrt(radicand) + S;
    // Equal radii can pass the radicand test (P = Q = H gives 0), so this guards the divisions by
    // g below.
    if (std::fabs(g) <= 1e-12)
        throw hbcadcamException(2295);
    return {{e, Q}, {S, H}, {e, 0}, {(e - S) * Q / g + e, H - (H - Q) * P / g}};
}

} // namespace cadcam
