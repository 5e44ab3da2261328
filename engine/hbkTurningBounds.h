#pragma once
// calvex::hbkTurningBounds: per rotary axis, an upper bound of the material's distance from the
// axis in each cell along it, which narrows the rays a turning move's removal visits to those
// where the move can meet material (hbkSweepRemoval.cpp).
//
// Cells along axis k are [o + i p, o + (i + 1) p], i = 0 .. n - 1, for the grid box's origin o,
// pitch p and n cells: the rows of rays across the axis sit at their centres. A cell's bound
// holds every point of the stock's material whose axial coordinate lies in the closed cell. It
// starts as the farthest that the material of the rays reaching into the cell lies (each ray's
// position and its material's first and last ends) and is lowered, in the order the moves are
// removed, by what each turning move clears: radii from some L up to the bound over
// the whole cell widened by the margin (hbkTurningSweep::Cleared), giving L + margin. The
// margin (four minimum lengths of the stock) covers the float depths and the pieces narrower
// than the minimum length that a cut leaves standing. Other removals only take material away
// and keep the bounds; whatever adds material, or a removal that fails half way, resets them.
//
// A move's reach then is: the cells where its region comes within the bound (its solid meets
// nothing elsewhere), the radii from its nearest point to the farthest that is within the
// bound there (rays parallel to the axis outside them cross no material inside the solid),
// and per cell the radius within which rays across the axis may be cut. Skipping the other
// rays gives the same bits: a skipped ray's spans meet no material, and the depth range the
// removal asks a visited ray for still holds all of its material within the solid with at
// least the margin to spare.
#include <vector>

#include "engine/hbkDexelGrid.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

class hbkTurningBounds {
public:
    struct Reach {
        bool empty = true;
        int axis = 0;
        int cell0 = 0, cell1 = -1; // cells along the axis where the move may cut
        double rLo = 0, rHi = 0;   // radii of the rays parallel to the axis it may cut
        double boundMax = 0;       // the largest bound over cells cell0 .. cell1
        double margin = 0;
        // per cell from cell0: the radius within which rays across the axis may be cut, or
        // negative where none is
        std::vector<double> across;
        // per cell from cell0: the radius (margin less than the solid's nearest there, at least
        // 0) within which rays across the axis meet nothing of the solid
        std::vector<double> inner;
    };

    // What a move's planning needs of the sweep alone: per cell of its box widened by the
    // margin, the slab's radii (hbkTurningSweep::SlabOf). Independent of the bounds, so the
    // moves of a call make theirs at once on several threads. What a move clears
    // (hbkTurningSweep::Cleared) is asked in Plan, only in the cells where it meets the bounds.
    struct Cells {
        int i0 = 0, i1 = -1;                       // the cells; none when i1 < i0
        std::vector<hbkTurningSweep::Slab> slabs;  // per cell from i0
    };

    // Forgets every bound (the grid box's again).
    void Reset();
    // The cells of the sweep on the stock of these grids (minLength its minimum length); reads
    // only the sweep and the grids' geometry.
    static void Prepare(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength, Cells& cells);
    // The reach of the sweep from its cells, and the bounds lowered by what it clears; call for
    // the moves in their order of removal.
    void Plan(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength, const Cells& cells,
              Reach& reach);
    // Plan's reach with the bounds kept: a run's region along the axis (hbkTurningRuns.h), whose
    // moves lower the bounds when they are planned after it.
    void PlanKept(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength, const Cells& cells,
                  Reach& reach);
    // The reach alone, the bounds kept (a collision check's solid removes nothing); empty at
    // once, without the cells, where the region's nearest point to the axis lies beyond every
    // bound of the cells its box spans.
    void ReachOf(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength, Reach& reach);

private:
    // The bounds about axis k to start with: per cell, the farthest its tiles' material may lie.
    void Start(int k, const hbkDexelGrid (&grids)[3], double margin);
    // The cells along the axis that the sweep's box, widened by margin, spans (false: none).
    static bool SpannedCells(const hbkTurningSweep& sweep, const hbkDexelGrid& g, double margin, int& i0, int& i1);
    // Plan's reach, the bounds lowered only when lower is set.
    void ReachFrom(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength, const Cells& cells,
                   bool lower, Reach& reach);

    std::vector<double> m_bound[3];
};

} // namespace calvex
