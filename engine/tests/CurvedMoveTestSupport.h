#pragma once
// Helpers of the curved and five-axis move tests: cutting a pose path into fixed-axis pieces
// as the engine library does, and the largest difference of two stocks along any ray.
#include <algorithm>
#include <cmath>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkFixedAxisPieces.h"

namespace calvex::test {

// Removes the path (a callable double -> hbkToolPose with its bounds) within tolerance, as
// one call of fixed-axis pieces; returns the number of pieces.
template <class Path>
int64_t RemovePath(hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces, const Path& path,
                   const hbkPathBounds& bounds, double tolerance) {
    const int64_t n = PieceCount(bounds, ToolExtent(pieces), tolerance);
    std::vector<hbkLinearMove> moves;
    AppendFixedAxisPieces(path, n, moves);
    stock.RemoveLinearMoves(pieces, moves.data(), moves.size());
    return n;
}

// The tool at each of the poses (zero-length moves of fixed orientation).
inline void RemovePoses(hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces,
                        const std::vector<hbkToolPose>& poses) {
    std::vector<hbkLinearMove> moves;
    for (const hbkToolPose& p : poses) {
        moves.push_back({p.position, p.position, ToolAxis(p.orientation)});
    }
    stock.RemoveLinearMoves(pieces, moves.data(), moves.size());
}

// The longest piece of any ray (mm) that holds material in one of a and b (made on one grid)
// and not in the other.
inline double MaxRayDeviation(const hbkTriDexelStock& a, const hbkTriDexelStock& b) {
    std::vector<hbkDexelSegment> sa, sb;
    double worst = 0;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& ga = a.Grid(k);
        const hbkDexelGrid& gb = b.Grid(k);
        for (int j = 0; j < ga.RaysV(); ++j) {
            for (int i = 0; i < ga.RaysU(); ++i) {
                ga.RaySegments(i, j, sa);
                gb.RaySegments(i, j, sb);
                Intervals ia, ib;
                for (const hbkDexelSegment& s : sa) {
                    ia.push_back({s.lo, s.hi});
                }
                for (const hbkDexelSegment& s : sb) {
                    ib.push_back({s.lo, s.hi});
                }
                for (const Intervals& d : {Minus(ia, ib), Minus(ib, ia)}) {
                    for (const Interval& piece : d) {
                        worst = std::max(worst, piece.second - piece.first);
                    }
                }
            }
        }
    }
    return worst;
}

} // namespace calvex::test
