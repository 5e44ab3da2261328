#include "engine/hbkFixedAxisPieces.h"

#include <cmath>
#include <string>

#include "engine/hbkEngineError.h"

namespace calvex {

double ToolExtent(const std::vector<hbkToolPiece>& pieces) {
    double extent = 0;
    for (const hbkToolPiece& p : pieces) {
        double far = 0;
        if (p.IsBall()) {
            // centre -q1 / 2, radius^2 = centre^2 - q0; the slab may be infinite
            const double centre = -p.q1 / 2;
            far = std::fabs(centre) + std::sqrt(std::max(0.0, centre * centre - p.q0));
        } else {
            const double h = std::max(std::fabs(p.h0), std::fabs(p.h1));
            far = std::sqrt(p.rMax * p.rMax + h * h);
        }
        extent = std::max(extent, far);
    }
    return extent;
}

int64_t PieceCount(const hbkPathBounds& bounds, double extent, double tolerance) {
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        ThrowEngineError("PieceCount: the cutting tolerance " + std::to_string(tolerance) +
                         " mm is not a positive number");
    }
    for (double v : {bounds.turn, bounds.sweep, bounds.radius, extent}) {
        if (!(v >= 0) || !std::isfinite(v)) {
            ThrowEngineError("PieceCount: a bound of the move (" + std::to_string(v) +
                             ") is negative or not finite");
        }
    }
    const double a = extent * bounds.turn / 2;
    // The chord term is the error of linear interpolation, at most (S / n)^2 / 8 times the
    // largest second derivative C of the path by its angle: a u + b u^2 for u = 1 / n.
    const double b = bounds.radius * bounds.sweep * bounds.sweep / 8;
    const auto error = [&](double n) { return a / n + b / (n * n); };
    double u = 1;
    if (b > 0) {
        u = (-a + std::sqrt(a * a + 4 * b * tolerance)) / (2 * b);
    } else if (a > 0) {
        u = tolerance / a;
    }
    double n = std::max(1.0, std::ceil(1 / u));
    if (n > static_cast<double>(kMaxPiecesPerMove)) {
        ThrowEngineError("PieceCount: the move needs more than " + std::to_string(kMaxPiecesPerMove) +
                         " pieces to stay within the cutting tolerance of " + std::to_string(tolerance) + " mm");
    }
    while (n > 1 && error(n - 1) <= tolerance) {
        --n;
    }
    while (error(n) > tolerance && n < static_cast<double>(kMaxPiecesPerMove)) {
        ++n;
    }
    return static_cast<int64_t>(n);
}

} // namespace calvex
