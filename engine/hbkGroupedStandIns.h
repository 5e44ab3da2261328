#pragma once
// Where a bound of a grouped removal (hbkGroupedRemoval.cpp) stands for its run on a ray: its own
// piece within the tolerance (StandIn, BoundStandsForRun) or its turning flute's span from the
// run's poses (TurningStandIn, TurningCylinderSpan), with what the bound test found of the ray.
//
// Internal to hbkGroupedRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the ray walk as before.
#include <algorithm>
#include <vector>

#include "engine/hbkBoundStandIn.h"
#include "engine/hbkDexelSegment.h"
#include "engine/hbkGroupedMoves.h"
#include "engine/hbkGroupedScratch.h"
#include "engine/hbkSweptSlabs.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkTurningCylinderSpan.h"

namespace calvex {

namespace {

// What the bound test found of a bound's ray that the stand-ins ask again: the ray's point (in
// the run move's sweep) and its stretch inside the bound's slabs. The test makes them only on
// the way to its answer; a stand-in makes what it did not.
struct BoundRay {
    bool placed = false;  // the sweep's point is the ray's
    bool stretch = false; // [sLo, sHi] is the ray's stretch inside the slabs (they are bounded)
    double sLo = 0, sHi = 0;
};

// Places the ray's point in sweep and finds its stretch inside slabs unless the bound test
// did; false when the slabs are unbounded or the ray misses them.
[[gnu::always_inline]] inline bool BoundRayStretch(BoundRay& br, hbkSweepRay& sweep, const PreparedMove& pm,
                                                   const GridSetup& gs, int i, int j, const hbkPieceSlabs& slabs) {
    if (!br.placed) {
        sweep.o = gs.o00 + static_cast<double>(i) * gs.di + static_cast<double>(j) * gs.dj;
        br.placed = true;
    }
    if (!br.stretch) {
        if (!slabs.bounded || !SlabStretch(slabs, pm.slabFrame, gs.slopes, sweep.o, br.sLo, br.sHi)) {
            return false;
        }
        br.stretch = true;
    }
    return true;
}

// Whether bound pm may stand for its run on ray (i, j) (BoundStandsForRun); if so its own
// piece's interval joins the ray's hits in place of the run's, under slot. sweep is the run
// move's (its direction and translation pm's in grid gs) and br what the bound test found of
// the ray. Kept out of the ray loop, whose other moves never ask it.
[[gnu::noinline]] bool StandIn(const PreparedMove& pm, const GridSetup& gs, int i, int j, hbkSweepRay& sweep,
                               BoundRay& br, const hbkToolPiece& piece, const hbkPieceSlabs& slabs, uint32_t slot,
                               Scratch& s) {
    if (!BoundRayStretch(br, sweep, pm, gs, i, j, slabs) ||
        !BoundStandsForRun(*pm.ap, pm.turnFrom, pm.turnTo, pm.stray, piece.rMax, sweep, br.sLo, br.sHi)) {
        return false;
    }
    hbkSweepHit h;
    if (SweptPieceHit(piece, sweep, gs.terms, h)) {
        s.column[slot].shared = false;
        s.hits.push_back(Hit{gs.depthRef + h.lo.s, gs.depthRef + h.hi.s, slot, slot, h.lo, h.hi});
    }
    return true;
}

// Whether the run of bound pm takes on ray (i, j) the span of its turning cylinder found from
// its poses (TurningCylinderSpan) within the tolerance; if so that span joins the ray's hits in
// place of the run's, under slot, with its normals' codes. Where the poses prove that the run's
// flute misses the ray (an empty span) the run's pieces are skipped with no hit. The span is
// asked about the ray's stretch inside the slabs and its material (ray, not empty), a little
// widened past the depths' rounding: outside both the ray has nothing to cut. sweep and br as
// for StandIn. Kept out of the ray loop.
[[gnu::noinline]] bool TurningStandIn(const PreparedMove& pm, const TurningRun& run, const GridSetup& gs, int i,
                                      int j, hbkSweepRay& sweep, BoundRay& br, const hbkToolPiece& cylinder,
                                      double pivot, double tolerance, const hbkPieceSlabs& slabs,
                                      const std::vector<hbkDexelSegment>& ray, uint32_t slot, Scratch& s) {
    if (!BoundRayStretch(br, sweep, pm, gs, i, j, slabs)) {
        return false;
    }
    const hbkVec3& o = sweep.o;
    double sLo = br.sLo, sHi = br.sHi;
    constexpr double kMaterialClear = 1e-3; // mm
    sLo = std::max(sLo, static_cast<double>(ray.front().lo) - gs.depthRef - kMaterialClear);
    sHi = std::min(sHi, static_cast<double>(ray.back().hi) - gs.depthRef + kMaterialClear);
    hbkTurningEnd lo, hi;
    // gs is one of pm's grids: its direction's terms sit at the same index
    const hbkTurningSpan span = TurningCylinderSpan(run.poses, run.widening, run.grid[&gs - pm.grid], cylinder.h0 - pivot,
                                                    cylinder.h1 - pivot, o, sLo, sHi, tolerance, lo, hi);
    if (span != hbkTurningSpan::taken) {
        return span == hbkTurningSpan::empty;
    }
    // the material's new ends face into the cut; their normals are encoded only where an end of
    // the span becomes one (the hits' codes)
    ColumnCut& col = s.column[slot];
    col.shared = true;
    col.span = true;
    col.codeLo = col.codeHi = kNoCode;
    col.normalLo = lo.normal;
    col.normalHi = hi.normal;
    s.hits.push_back(Hit{gs.depthRef + lo.s, gs.depthRef + hi.s, slot, slot, {lo.s, 0, hbkContact::surface},
                                    {hi.s, 1, hbkContact::surface}});
    return true;
}

} // namespace

} // namespace calvex
