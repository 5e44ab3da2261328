#pragma once
// calvex::FitLinesAndArcs: a closed loop of points as few lines and circular arcs that stay
// within a tolerance of it.
//
// How: the loop starts at its sharpest corner. A run of points becomes a line when every point
// and the middle of every step lies within half the tolerance of the line through its ends,
// else an arc when it does of the circle fitted to the run (least squares of the circle's
// algebraic distance) and the points turn one way about its centre by less than a full turn,
// else the run is split at the point farthest from the line through its ends and each half is
// fitted alike. Neighbouring elements are then joined while one line or arc fits both runs,
// and an element between two others is dropped where a split of its run lets both take it.
// The ends of an arc are its run's ends moved onto its circle; a line takes the ends of the
// arcs beside it. Every element lies within the tolerance of its points: half of it for the
// fit and at most half of it for the moved ends.
//
// Result: a closed profile (hbkProfile2d.h) in the loop's order. Loops of fewer than three
// points give no elements.
#include "engine/hbkProfile2d.h"
#include "engine/hbkRotationalSection.h"

namespace calvex {

hbkProfile FitLinesAndArcs(const hbkLoop2& loop, double tolerance);

} // namespace calvex
