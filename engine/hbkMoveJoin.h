#pragma once
// Joining of consecutive moves that continue one straight line.
//
// A tool of convex pieces swept from A to B and then on from B to C, with C on the line A-B
// beyond B and the same tool axis, sweeps exactly what it sweeps from A to C. Removing the
// joined move visits each ray under the line once instead of once per piece of it, which is
// what makes long straight cuts split into short moves cheap.
//
// A move joins the run before it when
//  - its start equals the run's end exactly and its tool axis equals the run's exactly;
//  - its end lies within kJoinDeviation (1e-9 mm) of the run's line, ahead of or at the
//    run's end (no turning back);
//  - the joined move's swept box does not cost more ray visits than the run's and the move's
//    boxes together (a long diagonal line has a box far larger than its pieces' boxes).
// Moves of zero length join any run whose end they start at.
#include <cstddef>
#include <vector>

#include "engine/hbkLinearMove.h"
#include "engine/hbkToolPiece.h"

namespace calvex {

inline constexpr double kJoinDeviation = 1e-9;

// The moves joined; firstMoves, when given, receives for each joined move the number of the
// first of the moves it holds. Joining starts anew at each of those, so moves split into calls
// there are joined in each call as in one.
std::vector<hbkLinearMove> JoinCollinearMoves(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves,
                                              std::size_t count, std::vector<std::size_t>* firstMoves = nullptr);

} // namespace calvex
