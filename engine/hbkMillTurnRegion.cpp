#include "engine/hbkMillTurnRegion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkMillTurnStations.h"

namespace calvex {

namespace {

using namespace millturn;

constexpr double kGolden = 0.6180339887498949;
constexpr int kSearchSteps = 40;     // golden sections and bisections: the range shrinks by 4e-9
constexpr int kChordSamples = 16;    // heights sampled per station before the refinement
constexpr int kMoveSteps = 8;        // displacements sampled per station before the refinement

// The piece's radius over its height range (tool frame).
struct PieceProfile {
    const hbkToolPiece& piece;
    double zLo, zHi;

    explicit PieceProfile(const hbkToolPiece& p) : piece(p), zLo(p.h0), zHi(p.h1) {
        if (p.IsBall()) { // a ball may leave its slab open
            zLo = std::max(zLo, p.ch - p.R);
            zHi = std::min(zHi, p.ch + p.R);
        }
    }
    double Radius(double z) const {
        if (piece.kind == hbkToolPiece::Kind::torus) {
            const double e = z - piece.ch;
            return std::max(0.0, piece.c + std::sqrt(std::max(0.0, piece.R * piece.R - e * e)));
        }
        return std::sqrt(std::max(0.0, -(piece.q2 * z * z + piece.q1 * z + piece.q0)));
    }
};

// The argument of the largest value of f, unimodal on [lo, hi].
template <class F> double ArgMax(const F& f, double lo, double hi) {
    double x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    for (int step = 0; step < kSearchSteps; ++step) {
        if (f1 < f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = f(x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = f(x1);
        }
    }
    return f1 < f2 ? x2 : x1;
}

// A point of [from, to] where f changes sign: f(from) < 0 <= f(to) (either order of from, to).
template <class F> double Crossing(const F& f, double from, double to) {
    for (int step = 0; step < kSearchSteps; ++step) {
        const double mid = (from + to) / 2;
        (f(mid) < 0 ? from : to) = mid;
    }
    return to;
}

// One piece moving straight by a displacement from a pose (its orientation kept) against the
// rotary axis: the slices of the swept piece, a convex solid.
class PieceSlicer {
public:
    PieceSlicer(const hbkToolPiece& piece, const hbkToolPose& pose, const hbkVec3& move, int axis)
        : m_profile(piece), m_move(move) {
        m_axis[axis] = 1;
        m_origin = pose.position;
        m_u = ToolAxis(pose.orientation);
        m_u = (1 / Length(m_u)) * m_u;
        m_cos = Dot(m_u, m_axis);
        const hbkVec3 g = m_axis - m_cos * m_u;
        m_sin = Length(g);
        m_parallel = m_sin < 1e-6;
        if (!m_parallel) {
            m_g = (1 / m_sin) * g;
            m_w = Cross(m_u, m_g);
        }
        m_a0 = Dot(m_origin, m_axis);
        m_moveA = Dot(m_move, m_axis);
        m_moving = Length(m_move) > 0;
        if (m_parallel) {
            m_aLo = m_a0 + std::min(m_profile.zLo * m_cos, m_profile.zHi * m_cos);
            m_aHi = m_a0 + std::max(m_profile.zLo * m_cos, m_profile.zHi * m_cos);
        } else {
            const auto top = [&](double z) { return m_a0 + z * m_cos + m_profile.Radius(z) * m_sin; };
            const auto bottom = [&](double z) { return -(m_a0 + z * m_cos - m_profile.Radius(z) * m_sin); };
            m_aHi = top(ArgMax(top, m_profile.zLo, m_profile.zHi));
            m_aLo = -bottom(ArgMax(bottom, m_profile.zLo, m_profile.zHi));
        }
    }

    bool HasVolume() const {
        const double mid = (m_profile.zLo + m_profile.zHi) / 2;
        return m_profile.zHi > m_profile.zLo && m_profile.Radius(mid) > 0;
    }

    // The axial extent of the swept piece.
    double ExtentLo() const { return std::min(m_aLo, m_aLo + m_moveA); }
    double ExtentHi() const { return std::max(m_aHi, m_aHi + m_moveA); }

    // The radii the plane at a meets: over the moves t in [0, 1] that bring the piece to a.
    Radii SliceAt(double a) const {
        if (!m_moving)
            return Shifted(a, 0);
        double tLo = 0, tHi = 1;
        if (m_moveA != 0) {
            tLo = std::clamp(std::min((a - m_aHi) / m_moveA, (a - m_aLo) / m_moveA), 0.0, 1.0);
            tHi = std::clamp(std::max((a - m_aHi) / m_moveA, (a - m_aLo) / m_moveA), 0.0, 1.0);
        }
        const double far = Extreme([&](double t) { return Shifted(a, t).hi; }, tLo, tHi, kMoveSteps);
        const double near = -Extreme([&](double t) { return -Shifted(a, t).lo; }, tLo, tHi, kMoveSteps);
        return {near, far};
    }

private:
    // The largest value of f on [lo, hi]: samples, then golden sections about the best.
    template <class F> static double Extreme(const F& f, double lo, double hi, int samples) {
        if (!(hi > lo))
            return f(lo);
        const double step = (hi - lo) / samples;
        int best = 0;
        double bestValue = f(lo);
        for (int k = 1; k <= samples; ++k)
            if (const double v = f(lo + k * step); v > bestValue) {
                bestValue = v;
                best = k;
            }
        const double from = lo + std::max(0, best - 1) * step, to = lo + std::min(samples, best + 1) * step;
        return std::max(bestValue, f(ArgMax(f, from, to)));
    }

    // The radii at a of the piece moved by t of the displacement.
    Radii Shifted(double a, double t) const {
        const hbkVec3 origin = m_origin + t * m_move;
        const double a0 = m_a0 + t * m_moveA;
        if (m_parallel) {
            const double z = std::clamp((a - a0) / m_cos, m_profile.zLo, m_profile.zHi);
            const hbkVec3 centre = origin + z * m_u;
            const double d = Length(centre - Dot(centre, m_axis) * m_axis);
            const double r = m_profile.Radius(z);
            return {std::max(0.0, d - r), d + r};
        }
        const double zLo = m_profile.zLo, zHi = m_profile.zHi;
        const auto offset = [&](double z) { return (a - a0 - z * m_cos) / m_sin; };
        const auto room = [&](double z) { return m_profile.Radius(z) - std::abs(offset(z)); };
        const double widest = ArgMax(room, zLo, zHi);
        double z0 = widest, z1 = widest;
        if (room(widest) > 0) {
            z0 = room(zLo) >= 0 ? zLo : Crossing(room, zLo, widest);
            z1 = room(zHi) >= 0 ? zHi : Crossing(room, zHi, widest);
        }
        const auto chord = [&](double z, bool far) {
            const double delta = offset(z);
            const double r = m_profile.Radius(z);
            const double h = std::sqrt(std::max(0.0, r * r - delta * delta));
            const hbkVec3 q = origin + z * m_u + delta * m_g - a * m_axis;
            const double along = std::abs(Dot(q, m_w));
            const double across = std::max(0.0, Dot(q, q) - along * along);
            const double s = far ? h + along : std::max(0.0, along - h);
            return std::sqrt(across + s * s);
        };
        const double far = Extreme([&](double z) { return chord(z, true); }, z0, z1, kChordSamples);
        const double near = -Extreme([&](double z) { return -chord(z, false); }, z0, z1, kChordSamples);
        return {near, far};
    }

    PieceProfile m_profile;
    hbkVec3 m_move, m_axis, m_origin, m_u, m_g, m_w;
    double m_cos = 0, m_sin = 0, m_a0 = 0, m_moveA = 0, m_aLo = 0, m_aHi = 0;
    bool m_parallel = false, m_moving = false;
};

} // namespace

std::vector<std::vector<hbkVec2>> MillTurnRegions(const std::vector<hbkToolPiece>& pieces, const hbkToolPose& pose,
                                                  const hbkVec3& move, int axis, double tolerance) {
    if (axis < 0 || axis > 2)
        ThrowEngineError("The rotary axis " + std::to_string(axis) + " of a mill-turn move is not 0, 1 or 2.");
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        ThrowEngineError("The tolerance of a mill-turn move's regions is not a positive number.");
    const hbkQuat& q = pose.orientation;
    if (!std::isfinite(pose.position.x + pose.position.y + pose.position.z + move.x + move.y + move.z + q.w + q.x +
                       q.y + q.z) ||
        !(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z > 0))
        ThrowEngineError("A mill-turn move's pose or displacement is not finite, or its pose has no orientation.");
    const double allowance = tolerance / 4;
    std::vector<std::vector<hbkVec2>> regions;
    for (const hbkToolPiece& piece : pieces) {
        const PieceSlicer slicer(piece, pose, move, axis);
        if (!slicer.HasVolume())
            continue;
        const std::vector<Station> stations =
            Stations([&](double a) { return slicer.SliceAt(a); }, slicer.ExtentLo(), slicer.ExtentHi(), allowance);
        if (std::vector<hbkVec2> outline = Outline(stations); !outline.empty())
            regions.push_back(std::move(outline));
    }
    return regions;
}

hbkToolPiece GrownToolPiece(const hbkToolPiece& piece, double distance) {
    const double d = std::max(0.0, distance);
    if (piece.kind == hbkToolPiece::Kind::torus)
        return hbkToolPiece::TorusBand(piece.c, piece.ch, piece.R + d, std::max(piece.h0 - d, piece.ch - piece.R - d),
                                       std::min(piece.h1 + d, piece.ch + piece.R + d));
    if (piece.IsBall())
        return hbkToolPiece::SphereZone(piece.ch, piece.R + d, piece.h0 - d, piece.h1 + d);
    // A frustum r(z) = r0 + k (z - h0): its lateral surface moved out by d along its normal is
    // the frustum of radius r(z) + d sqrt(1 + k^2); lengthened by d at both caps, that cone
    // also holds the rounded rims (Cauchy-Schwarz: sqrt(d^2 - s^2) + k s <= d sqrt(1 + k^2)).
    const double k = piece.h1 > piece.h0 ? (piece.rHigh - piece.rLow) / (piece.h1 - piece.h0) : 0.0;
    const double out = d * std::sqrt(1 + k * k);
    return hbkToolPiece::Frustum(piece.h0 - d, piece.h1 + d, piece.rLow - k * d + out, piece.rHigh + k * d + out);
}

} // namespace calvex
