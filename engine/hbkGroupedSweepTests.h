#pragma once
// The tests by which a grouped removal (hbkGroupedRemoval.cpp) spares a piece's sweep on a ray:
// whether the ray's material comes near its stretch inside the piece's slabs, and whether some
// material inside a bound's interval lies outside every hit found so far; a piece widened for a
// bound.
//
// Internal to hbkGroupedRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the ray walk as before.
#include <cmath>
#include <vector>

#include "engine/hbkDexelSegment.h"
#include "engine/hbkGroupedMoves.h"
#include "engine/hbkRayMaterial.h"
#include "engine/hbkSweptSlabs.h"
#include "engine/hbkToolPiece.h"

namespace calvex {

namespace {

// Beyond the stretch of a ray inside a piece's slabs, material this far (mm) from it counts as
// out of the piece's reach: far more than the rounding of depths to float and the stock's
// minimum length, so that a sweep skipped for it could only have met air (and a cut through air
// changes neither the material nor which cut ends make its new ends).
constexpr double kSlabMargin = 1e-3;

// Whether the ray's material comes within kSlabMargin of the ray's stretch inside the slabs:
// if not, the piece's swept interval there lies in air.
// Whether the slabs are worth testing before a sweep: a torus band's sweep iterates on every
// ray, a quadric's is a closed form whose fast paths (rays along or across the tool axis, as
// all of a 3-axis move's) cost about what the test does.
bool SlabsWorthTesting(const hbkToolPiece& piece, const GridSetup& gs) {
    return gs.tilted || piece.kind == hbkToolPiece::Kind::torus;
}

[[gnu::always_inline]] inline bool SlabsReachMaterial(const hbkPieceSlabs& slabs, const hbkSlabFrame& frame, const hbkSlabSlopes& slopes,
                        const hbkVec3& o, double depthRef, const RayMaterial& material,
                        const std::vector<hbkDexelSegment>& ray) {
    if (!slabs.bounded) {
        return true;
    }
    double sLo = 0, sHi = 0;
    if (!SlabStretch(slabs, frame, slopes, o, sLo, sHi)) {
        return false;
    }
    return ReachesMaterial(material, ray, static_cast<float>(depthRef + sLo - kSlabMargin),
                           static_cast<float>(depthRef + sHi + kSlabMargin));
}

// A piece widened by margin on every side: its margin-neighbourhood lies inside. A frustum of
// slope k gains margin sqrt(1 + k^2) in radius (its surface's offset, continued to the widened
// ends), a sphere zone or torus band margin in its radius and both ends.
hbkToolPiece Widened(const hbkToolPiece& p, double margin) {
    if (p.kind == hbkToolPiece::Kind::torus) {
        const double R = p.R + margin;
        return hbkToolPiece::TorusBand(p.c, p.ch, R, std::max(p.h0 - margin, p.ch - R), std::min(p.h1 + margin, p.ch + R));
    }
    if (p.IsBall()) {
        const double centre = -p.q1 / 2;
        const double R = std::sqrt(std::max(0.0, centre * centre - p.q0)) + margin;
        if (!std::isfinite(p.h0) && !std::isfinite(p.h1)) {
            return hbkToolPiece::Ball(centre, R);
        }
        return hbkToolPiece::SphereZone(centre, R, std::max(p.h0 - margin, centre - R), std::min(p.h1 + margin, centre + R));
    }
    const double k = p.h1 > p.h0 ? (p.rHigh - p.rLow) / (p.h1 - p.h0) : 0.0;
    const double grow = margin * std::sqrt(1.0 + k * k);
    return hbkToolPiece::Frustum(p.h0 - margin, p.h1 + margin, std::max(0.0, p.rLow - k * margin + grow),
                                 std::max(0.0, p.rHigh + k * margin + grow));
}

// Whether some of the ray's material inside [lo, hi] lies in no hit of found long enough to cut:
// a segment's part there that no such hit holds whole.
template <class Hits>
bool UncoveredMaterial(const std::vector<hbkDexelSegment>& ray, double lo, double hi, const Hits& found,
                       double minLength) {
    for (const hbkDexelSegment& seg : ray) {
        const double a = std::max(static_cast<double>(seg.lo), lo);
        const double b = std::min(static_cast<double>(seg.hi), hi);
        if (!(a < b)) {
            if (seg.lo >= hi) {
                return false;
            }
            continue;
        }
        bool held = false;
        for (const auto& f : found) {
            if (f.lo <= a && f.hi >= b && f.hi - f.lo >= minLength) {
                held = true;
                break;
            }
        }
        if (!held) {
            return true;
        }
    }
    return false;
}

} // namespace

} // namespace calvex
