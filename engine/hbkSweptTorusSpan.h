#pragma once
// calvex::SweptTorusHit: SweptPieceHit for a torus band (see hbkSweptSolidSpan.h for the
// frames, the result and its normals).
//
// The band's curved face is the outer half of a torus; its silhouette for a move d with an
// axial part is found as the roots of a degree-8 polynomial in tan(phi / 2) (phi the angle
// about the tool axis), in two charts of half a turn each; for a move across the axis the
// silhouette is the two meridians across d plus the tube's top and bottom circles. Crossings
// of a ray with the torus are the roots of its quartic. All roots are refined to double
// precision (hbkPolynomialRoots.h).
#include "engine/hbkSweptSolidSpan.h"

namespace calvex {

// SweptPieceHit and SweptPieceNormal for a torus band; the General form leaves out the closed
// forms for rays along or across the axis under a move across the axis.
bool SweptTorusHit(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepHit& hit);
bool SweptTorusHitGeneral(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepHit& hit);
hbkVec3 SweptTorusNormal(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepEnd& end);

} // namespace calvex
