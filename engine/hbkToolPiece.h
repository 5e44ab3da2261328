#pragma once
// calvex::hbkToolPiece: one convex solid of revolution out of which a revolved tool is built.
//
// Tool frame: the tool axis is local +z, pointing from the tool tip towards the holder;
// z = 0 is the tool's reference point (the point that moves lie on), x and y are radial.
// Lengths in mm. A piece is the set of points p with h0 <= p.z <= h1 and
//  - quadric:  x^2 + y^2 + q2 z^2 + q1 z + q0 <= 0. A frustum (cylinder, cone) of radius
//              r(z) = r0 + k (z - h0) >= 0 has q2 = -k^2, q1 = -2 k m, q0 = -m^2 with
//              m = r0 - k h0; a ball of radius R about (0, 0, c) has q2 = 1, q1 = -2 c,
//              q0 = c^2 - R^2 and may leave h0, h1 infinite.
//  - torus:    the outer half of a torus tube, radius R, whose centre circle has radius c
//              (c may be negative or zero) at height ch: sqrt(x^2 + y^2) <= c +
//              sqrt(R^2 - (z - ch)^2), with [h0, h1] inside [ch - R, ch + R].
// Every piece is convex; the union of a tool's pieces is the tool part.
#include <cstdint>

namespace calvex {

struct hbkToolPiece {
    enum class Kind : uint8_t { quadric, torus };

    Kind kind = Kind::quadric;
    double h0 = 0, h1 = 0;
    double q2 = 0, q1 = 0, q0 = 0; // quadric
    double c = 0, ch = 0, R = 0;   // torus
    double rMax = 0;               // largest radius of the piece (bounds)
    double rLow = 0, rHigh = 0;    // radius at h0 and at h1 (bounds; 0 for an open ball)

    bool IsCylinder() const { return kind == Kind::quadric && q2 == 0.0 && q1 == 0.0; }
    bool IsBall() const { return kind == Kind::quadric && q2 == 1.0; }

    static hbkToolPiece Frustum(double h0, double h1, double r0, double r1);
    static hbkToolPiece Ball(double centreHeight, double radius); // whole ball, no slab
    static hbkToolPiece SphereZone(double centreHeight, double radius, double h0, double h1);
    static hbkToolPiece TorusBand(double c, double ch, double R, double h0, double h1);
};

} // namespace calvex
