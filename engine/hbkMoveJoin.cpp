#include "engine/hbkMoveJoin.h"

#include "engine/hbkSweptBox.h"

namespace calvex {

namespace {

bool Same(const hbkVec3& a, const hbkVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Rays of the three grids under a box, per unit of pitch squared: the sum of its face areas.
double RayVisits(const hbkBox3& b) {
    const hbkVec3 e = b.hi - b.lo;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

// The swept box of the tool along the move.
hbkBox3 ToolBox(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove& m) {
    const hbkVec3 axis = Normalized(m.axis);
    hbkBox3 box;
    for (const hbkToolPiece& p : pieces) {
        box.Add(PieceBox(p, m, axis));
    }
    return box;
}

} // namespace

std::vector<hbkLinearMove> JoinCollinearMoves(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves,
                                              std::size_t count, std::vector<std::size_t>* firstMoves) {
    std::vector<hbkLinearMove> joined;
    joined.reserve(count);
    if (firstMoves) {
        firstMoves->clear();
    }
    double runVisits = 0;  // ray visits of the moves joined into the last run, box by box
    hbkVec3 direction;     // unit direction of the last run; zero while it has no length
    for (std::size_t k = 0; k < count; ++k) {
        const hbkLinearMove& m = moves[k];
        const double visits = RayVisits(ToolBox(pieces, m));
        if (!joined.empty()) {
            hbkLinearMove& run = joined.back();
            if (Same(m.start, run.end) && Same(m.axis, run.axis)) {
                const hbkVec3 step = m.end - m.start;
                bool onLine = true;
                if (Length(direction) > 0) {
                    const hbkVec3 v = m.end - run.start;
                    onLine = Dot(step, direction) >= 0 && Length(v - Dot(v, direction) * direction) <= kJoinDeviation;
                }
                if (onLine) {
                    const hbkLinearMove candidate{run.start, m.end, run.axis};
                    const double candidateVisits = RayVisits(ToolBox(pieces, candidate));
                    if (candidateVisits <= runVisits + visits) {
                        run = candidate;
                        runVisits = candidateVisits;
                        if (!(Length(direction) > 0)) {
                            direction = Normalized(run.end - run.start);
                        }
                        continue;
                    }
                }
            }
        }
        joined.push_back(m);
        if (firstMoves) {
            firstMoves->push_back(k);
        }
        runVisits = visits;
        direction = Normalized(m.end - m.start);
    }
    return joined;
}

} // namespace calvex
