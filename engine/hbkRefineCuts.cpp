#include "engine/hbkRefineCuts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Consecutive vertices taken together: a compact piece of the surface, whose moves are picked
// once.
constexpr std::size_t kRunVertices = 1024;

// A move as the vertices test it: its pieces, the frame of its tool axis, its translation in
// that frame and its swept box widened by the tolerance.
struct Candidate {
    int32_t index = 0;
    const std::vector<hbkToolPiece>* pieces = nullptr;
    hbkAxisFrame frame;
    hbkVec3 start, d;
    hbkVec3 lo, hi;
};

bool Holds(const Candidate& move, const hbkVec3& p) {
    for (int k = 0; k < 3; ++k)
        if (p[k] < move.lo[k] || p[k] > move.hi[k])
            return false;
    return true;
}

bool Reaches(const Candidate& move, const hbkVec3& lo, const hbkVec3& hi) {
    for (int k = 0; k < 3; ++k)
        if (move.hi[k] < lo[k] || move.lo[k] > hi[k])
            return false;
    return true;
}

// The move (index) that made the surface at p with outward normal n, of moves (oldest first);
// -1 when none did within tolerance.
int32_t CutOf(const std::vector<const Candidate*>& moves, const hbkVec3& p, const hbkVec3& n, double tolerance) {
    int32_t best = -1;
    double bestOff = 0;
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        const Candidate& m = **move;
        if (!Holds(m, p))
            continue;
        hbkSweepRay ray;
        ray.o = m.frame.ToLocal(p - m.start);
        ray.u = m.frame.ToLocal(n);
        ray.d = m.d;
        for (const hbkToolPiece& piece : *m.pieces) {
            hbkSweepHit hit;
            if (!SweptPieceHit(piece, ray, hit))
                continue;
            // the line enters the removed volume at lo: at the vertex when the move made it
            const double off = std::abs(hit.lo.s);
            if (off <= kRefineCutExactMm)
                return m.index;
            if (off <= tolerance && (best < 0 || off < bestOff)) {
                bestOff = off;
                best = m.index;
            }
        }
    }
    return best;
}

} // namespace

void RefineCuts(const hbkRefineSource& source, const hbkSurfaceGroup& surface, double tolerance, int threads,
                std::vector<int32_t>& out) {
    const std::size_t count = surface.positions.size() / 3;
    out.assign(count, -1);
    if (count == 0 || source.moves.empty())
        return;
    const auto point = [&](std::size_t v) {
        return hbkVec3{surface.positions[3 * v], surface.positions[3 * v + 1], surface.positions[3 * v + 2]};
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    hbkVec3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
    for (std::size_t v = 0; v < count; ++v) {
        const hbkVec3 p = point(v);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    // the moves that reach the surface, oldest first
    std::vector<Candidate> moves;
    for (std::size_t i = 0; i < source.moves.size(); ++i) {
        const hbkRefineSource::Move& move = source.moves[i];
        Candidate c;
        for (int k = 0; k < 3; ++k) {
            c.lo[k] = move.lo[k] - tolerance;
            c.hi[k] = move.hi[k] + tolerance;
        }
        if (!move.pieces || move.pieces->empty() || !Reaches(c, lo, hi))
            continue;
        c.index = static_cast<int32_t>(i);
        c.pieces = move.pieces.get();
        c.frame = hbkAxisFrame::FromAxis(Normalized(move.move.axis));
        c.start = move.move.start;
        c.d = c.frame.ToLocal(move.move.end - move.move.start);
        moves.push_back(c);
    }
    if (moves.empty())
        return;
    const std::size_t runs = (count + kRunVertices - 1) / kRunVertices;
    ParallelFor(static_cast<int>(runs), threads, [&](int run, int) {
        const std::size_t first = static_cast<std::size_t>(run) * kRunVertices;
        const std::size_t end = std::min(count, first + kRunVertices);
        hbkVec3 runLo{kInf, kInf, kInf}, runHi{-kInf, -kInf, -kInf};
        for (std::size_t v = first; v < end; ++v) {
            const hbkVec3 p = point(v);
            for (int k = 0; k < 3; ++k) {
                runLo[k] = std::min(runLo[k], p[k]);
                runHi[k] = std::max(runHi[k], p[k]);
            }
        }
        std::vector<const Candidate*> reaching;
        for (const Candidate& move : moves)
            if (Reaches(move, runLo, runHi))
                reaching.push_back(&move);
        if (reaching.empty())
            return;
        for (std::size_t v = first; v < end; ++v) {
            hbkVec3 n{surface.normals[3 * v], surface.normals[3 * v + 1], surface.normals[3 * v + 2]};
            const double length = Length(n);
            // a vertex whose normals cancelled: the line straight up
            n = length > 0 && std::isfinite(length) ? (1 / length) * n : hbkVec3{0, 0, 1};
            out[v] = CutOf(reaching, point(v), n, tolerance);
        }
    });
}

} // namespace calvex
