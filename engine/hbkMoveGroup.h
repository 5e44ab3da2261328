#pragma once
// calvex::hbkMoveGroups: the fixed-axis pieces of curved moves, grouped by the move they come
// from, for hbkTriDexelStock::RemoveMoveGroups.
//
// A grouped move is a linear move (hbkLinearMove.h) that sweeps only the tool pieces
// [firstPiece, endPiece) of the tool it is removed with, so that a piece that needs fewer
// fixed-axis pieces than the rest (a ball turning about its own centre) is swept fewer times.
// The stock removes a group as one move: per ray, the union of the swept intervals of all the
// group's moves and pieces is subtracted once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/hbkEngineError.h"
#include "engine/hbkLargePageRoom.h"
#include "engine/hbkLinearMove.h"
#include "engine/hbkTurningCylinderSpan.h"

namespace calvex {

// A bound of cylinder pieces turning about a pivot may stand for the moves it bounds on a ray
// where its own pieces, unwidened, lie within tolerance of the move's swept solid along that
// ray (hbkTriDexelStock::RemoveMoveGroups): the cylinder's side moves by its height from the
// pivot times the turn's component along the side's normal, which for a ray beside the
// direction the axis turns in is far less than the turn. Off: tolerance 0.
struct hbkBoundAsPiece {
    double tolerance = 0;      // mm, the error allowed along a ray
    hbkVec3 axisFrom, axisTo;  // the tool axis at the start and the end of the bounded run
    double turnFirst = 0;      // radians: the rotation from the run's start to its middle, which
    double turnSecond = 0;     // bounds the length of the axis's path, and on to its end
    double pivot = 0;          // tool-frame height of the point the axis turns about
    double chord = 0;          // mm, how far the bound's pivot chord lies from the pivot's path
    // the run's poses, for its span on a ray found from them (TurningCylinderSpan) where the
    // bound's own piece does not stand in: count 0 for none
    hbkTurningPoses turning{};
};

// A grouped move's asPiece when it carries no hbkBoundAsPiece.
inline constexpr uint32_t kNoAsPiece = UINT32_MAX;

//
// A move with a boundMargin above 0 cuts nothing: it bounds the boundSpan moves after it in
// its group. Its pieces widened by that margin (radius and both ends) sweep, within the stock's
// box, a solid that holds the solids of those moves, so a ray whose material inside the bound
// is already cut by the group's earlier moves (or that has none there) skips them: they could
// only cut what is cut anyway.
struct hbkGroupedMove {
    hbkLinearMove move;
    uint32_t firstPiece = 0, endPiece = 0;
    double boundMargin = 0; // mm
    uint32_t boundSpan = 0;
    // a bound that may stand for its moves on some rays: its place in the asPieces list of the
    // group or groups that hold the move, or kNoAsPiece. Kept apart, since few moves carry one
    // and its run's poses are most of its bytes: a buffered move stays small.
    uint32_t asPiece = kNoAsPiece;
};

// The moves of one curved move and the records of its bounds that stand in (their asPiece
// numbers index asPieces).
struct hbkMoveGroup {
    std::vector<hbkGroupedMove> moves;
    std::vector<hbkBoundAsPiece> asPieces;
};

// The lists of a flush's moves, which the library fills move by move between flushes: on large
// pages once large, so that filling them does not fault in every 4 KB page.
struct hbkMoveGroups {
    hbkLargePageVector<hbkGroupedMove> moves;
    hbkLargePageVector<hbkBoundAsPiece> asPieces; // indexed by the moves' asPiece
    hbkLargePageVector<std::size_t> ends;         // group g holds moves [Begin(g), ends[g])

    std::size_t Count() const { return ends.size(); }
    std::size_t Begin(std::size_t g) const { return g == 0 ? 0 : ends[g - 1]; }
    // Appends the count moves as one group (none adds nothing), each sweeping its pieces
    // shifted by `shift` places; a move's asPiece numbers one of the fromCount records at from,
    // which is copied to this list. A number beyond them is refused before anything is added.
    void Add(const hbkGroupedMove* group, std::size_t count, const hbkBoundAsPiece* from, std::size_t fromCount,
             uint32_t shift = 0) {
        if (count == 0) {
            return;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (group[k].asPiece != kNoAsPiece && group[k].asPiece >= fromCount) {
                ThrowEngineError("Grouped move " + std::to_string(k) + " stands in by record " +
                                 std::to_string(group[k].asPiece) + " of " + std::to_string(fromCount) + ".");
            }
        }
        for (std::size_t k = 0; k < count; ++k) {
            hbkGroupedMove& m = moves.emplace_back(group[k]);
            m.firstPiece += shift;
            m.endPiece += shift;
            if (m.asPiece != kNoAsPiece) {
                m.asPiece = static_cast<uint32_t>(asPieces.size());
                asPieces.push_back(from[group[k].asPiece]);
            }
        }
        ends.push_back(moves.size());
    }
    void Add(const hbkMoveGroup& group) {
        Add(group.moves.data(), group.moves.size(), group.asPieces.data(), group.asPieces.size());
    }
    // Moves without records.
    void Add(const std::vector<hbkGroupedMove>& group) { Add(group.data(), group.size(), nullptr, 0); }
    void Clear() {
        moves.clear();
        asPieces.clear();
        ends.clear();
    }
};

} // namespace calvex
