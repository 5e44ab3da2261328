#pragma once
// calvex::SweptPieceSpan: where a ray runs inside the solid that one tool piece sweeps along
// a straight move with fixed orientation.
//
// Everything is given in the tool frame of the start pose (see hbkToolPiece): the ray is
// o + s u (u a unit vector, s in mm), the tool moves by t d for t in [0, 1]. The swept solid
// S = union over t of (piece + t d) is convex because the piece is, so the ray meets it in
// one closed interval [sLo, sHi] (or not at all). Its ends lie on the start piece, on the end
// piece, or on the sweep of the piece's silhouette (the curve whose normal is perpendicular
// to d) or of a rim circle; nLo and nHi are the unit outward normals of S there (tool frame).
// On an edge of S the normal of the face that the ray crosses most squarely is taken.
//
// Exactness: quadric pieces are solved in closed form (candidate points of the (s, t)
// plane: tangent points, crossings with t = 0, t = 1 and the cap planes, and the corners);
// torus pieces by bracketed root finding to double precision. Constraint tolerances are
// 1e-9 mm, far below the 1 micrometre accuracy asked of the stock.
// Cost: a few dozen to a few hundred floating-point operations per call; torus pieces more.
#include <cstdint>

#include "engine/hbkSweepStrip.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkSweepRay {
    hbkVec3 o; // ray point at s = 0, tool frame of the start pose
    hbkVec3 u; // unit ray direction
    hbkVec3 d; // tool translation from start to end
};

// Where an end of the interval lies on the swept solid: on the piece's curved face (of the
// piece at t, or on the sweep of its silhouette), on a cap face, or on a rim circle between
// the two (swept along d when 0 < t < 1).
enum class hbkContact : uint8_t { surface, capLow, capHigh, rimLow, rimHigh };

// One end of the interval: ray parameter s, move parameter t of the touching tool pose.
struct hbkSweepEnd {
    double s = 0, t = 0;
    hbkContact kind = hbkContact::surface;
};

struct hbkSweepHit {
    hbkSweepEnd lo, hi;
};

struct hbkSweepSpan {
    double sLo = 0, sHi = 0;
    hbkVec3 nLo, nHi; // outward normals of the swept solid, tool frame
};

// The terms of a sweep that depend only on the ray's direction u and the move d, not on the
// ray's point or the piece: a caller that sweeps many rays of one direction along one move (the
// rays of one grid) makes them once (SweepTermsOf) instead of on every ray. The xy terms are
// the products in the tool's cross-section (the cylinders), the others the whole vectors' (the
// ball).
struct hbkSweepTerms {
    bool axial = false;  // u along the tool axis (u.x = u.y = 0)
    bool radial = false; // u across it (u.z = 0)
    double uuXY = 0, udXY = 0, ddXY = 0;
    double wZ = 0;    // (u x d).z
    double beta = 0;  // d.z / u.z where u.z is not 0: s along a cap plane grows by beta per t
    double capA = 0;  // a cylinder's F along a cap plane: its coefficient of t^2 (u.z not 0)
    double uu = 0, ud = 0, dd = 0;
    hbkVec3 w;        // u x d
    double ww = 0;    // w . w
    // the bounds of the poses' numerators divided by ddXY, capA and dd (a tilted cylinder's
    // touching and cap poses, the ball's path cylinder's), made with them
    sweep::StripNumerator ddXYStrip, capStrip, ddStrip;
};

hbkSweepTerms SweepTermsOf(const hbkVec3& u, const hbkVec3& d);

// True when the ray meets the swept solid in an interval of positive length; then hit holds
// its two ends. The normals are left to SweptPieceNormal, which callers run only for the ends
// they keep.
bool SweptPieceHit(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepHit& hit);
// The same with the ray's direction's and the move's terms made before (SweepTermsOf(ray.u,
// ray.d)): the same answer, bit for bit.
bool SweptPieceHit(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepTerms& terms, hbkSweepHit& hit);
// Outward unit normal (tool frame) of the swept solid at an end found by SweptPieceHit.
hbkVec3 SweptPieceNormal(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepEnd& end);
// The same direction, not normalised (enough for EncodeNormal, which normalises itself).
hbkVec3 SweptPieceNormalDirection(const hbkToolPiece& piece, const hbkSweepRay& ray, const hbkSweepEnd& end);

// Hit and both normals.
bool SweptPieceSpan(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepSpan& span);

// The same without the fast paths (axis-aligned rays, cylinders on any ray): the reference the
// fast paths are tested against.
bool SweptPieceSpanGeneral(const hbkToolPiece& piece, const hbkSweepRay& ray, hbkSweepSpan& span);

} // namespace calvex
