#pragma once
// calvex::hbkToolFloor: how low a tool's pieces reach at a distance from its axis, so that a
// removal can pass over the rays whose material lies wholly below what a move's tool can reach
// there (hbkMaterialRemoval.cpp).
//
// Floor(rho) is a tool-frame height at or below every point of the pieces (hbkToolPiece.h)
// that lies rho or farther from the axis (+infinity when no point does): for a ball or sphere
// zone its lower cap at rho (not below the zone's h0), for the other pieces their lowest
// height h0. It does not decrease as rho grows. So a move whose reference point runs straight
// from 0 to d (tool frame) sweeps no point below min(0, d.z) + Floor(rho) on a line along the
// axis that passes rho or farther from the path's projection (LateralDistance); and none on a
// line across the axis that lies below Floor(rho) at every pose, rho being the least distance
// from the axis it passes at over the move.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkToolFloor {
public:
    explicit hbkToolFloor(const std::vector<hbkToolPiece>& pieces) : m_pieces(&pieces) {}

    double operator()(double rho) const {
        double floor = std::numeric_limits<double>::infinity();
        for (const hbkToolPiece& piece : *m_pieces) {
            if (rho > piece.rMax)
                continue;
            double low = piece.h0;
            if (piece.IsBall()) {
                // x^2 + y^2 + (z - c)^2 <= R^2 with q1 = -2 c, q0 = c^2 - R^2
                const double c = -0.5 * piece.q1;
                const double R2 = c * c - piece.q0;
                low = std::max(low, c - std::sqrt(std::max(0.0, R2 - rho * rho)));
            }
            floor = std::min(floor, low);
        }
        return floor;
    }

private:
    const std::vector<hbkToolPiece>* m_pieces;
};

// Distance of the point (p.x, p.y) from the segment from (0, 0) to (d.x, d.y).
inline double LateralDistance(const hbkVec3& p, const hbkVec3& d) {
    const double dd = d.x * d.x + d.y * d.y;
    const double t = dd > 0 ? std::clamp((p.x * d.x + p.y * d.y) / dd, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - t * d.x, p.y - t * d.y);
}

} // namespace calvex
