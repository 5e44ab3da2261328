#pragma once
// A grouped removal's prepared moves (hbkGroupedRemoval.cpp): a move's set-up per grid
// (GridSetup), a bound's run sampled at poses (TurningRun), what a tile's walk reads of a move
// per grid (MoveInGrid), the whole prepared move (PreparedMove), where its entries begin in a
// chunk's tables (MoveStart), and a tile job (Work).
//
// Internal to hbkGroupedRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the ray walk as before.
#include <cstddef>
#include <cstdint>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkBoundStandIn.h"
#include "engine/hbkMoveGroup.h"
#include "engine/hbkRayRange.h"
#include "engine/hbkSweptInner.h"
#include "engine/hbkSweptSlabs.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkTurningCylinderSpan.h"
#include "engine/hbkVec3.h"

namespace calvex {

namespace {

// A move's set-up for one grid (as the linear removal's): the tool-frame ray of ray (i, j) is
// o00 + i di + j dj along u; columnIndex says which ray index steps along the tool axis for
// rays across it (1: j, 0: i, -1: neither), where a cylinder piece cuts a column's rays alike.
struct GridSetup {
    hbkVec3 o00, di, dj, u;
    double depthRef;
    hbkRayRange range; // union of the move's pieces' ranges
    int columnIndex;
    hbkSlabSlopes slopes; // u against the move's slabs
    hbkSweepTerms terms;  // the sweeps' terms of u and the move (SweptPieceHit)
    bool tilted;          // u neither along nor across the tool axis
    // the bound test tries a widened piece's slabs and its sure stretch before its sweep: on the
    // rays of a tool tilted against the grids (some grid's rays tilted), whose world-axis boxes
    // leave much room about it; where the tool stands along a grid axis the sweeps' fast paths
    // cost about what those tests do
    bool boundTests;
};

constexpr std::size_t kNoTurning = ~std::size_t{0};

// A bound's run sampled at poses (in its frame) with the terms of its spans made once: the
// widening's for its flute's radius and each grid's ray direction's (TurningCylinderSpan)
struct TurningRun {
    hbkTurningPoses poses;
    hbkTurningWidening widening;
    hbkTurningDirection grid[3];
};

// What a tile's walk reads of a prepared move for one grid before its rays (which moves reach
// the tile's material, the runs' rays and columns), kept apart from the move's larger set-up
// and grid by grid, so that the walk over a tile's binned moves reads them in a row.
struct MoveInGrid {
    hbkRayRange range;
    int columnIndex;
    uint32_t firstPiece, endPiece, boundSpan; // the grouped move's
    bool bound, asPiece, turning;             // the prepared move's (turning: it carries poses)
};

struct PreparedMove {
    hbkAxisFrame frame;
    hbkVec3 dLocal;
    GridSetup grid[3];
    std::size_t firstRange; // piece p of the move: ranges[firstRange + (p - firstPiece) * 3 + grid]
    std::size_t firstSlab;  // piece p: slabs[firstSlab + p - firstPiece] (beside firstRange: a
                            // run's set-up reads both)
    bool bound;             // a bound (hbkGroupedMove::boundMargin): its pieces are widened ones
    std::size_t firstWide;  // a bound's piece p: wide[firstWide + p - firstPiece]
    hbkSlabFrame slabFrame; // the directions of its pieces' slabs
    // a bound that may stand for its run (hbkBoundAsPiece): the axis at the run's ends less the
    // bound's axis, in its frame, and how far the axis's path strays from those two chords
    bool asPiece = false;
    const hbkBoundAsPiece* ap = nullptr; // its record (hbkMoveGroups::asPieces)
    hbkVec3 turnFrom, turnTo;
    double stray = 0;
    // such a bound's run sampled at poses (hbkTurningPoses, in its frame): turning[this]
    std::size_t turning = kNoTurning;
};

// Where a move's entries begin in a chunk's tables, counted in turn before the moves are
// prepared on the pool's threads (each move then writes only its own entries).
struct MoveStart {
    std::size_t firstWide, firstSlab, firstRange, turning;
};

// Bands of tile rows a grid's moves are binned in, each on a thread of its own.
constexpr int kBinBands = 8;

// A tile job: the binned moves of one tile of one grid.
struct Work {
    int grid, tile;
    const uint32_t *begin, *end; // into the grid's binned moves
};

} // namespace

} // namespace calvex
