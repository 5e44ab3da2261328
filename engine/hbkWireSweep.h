#pragma once
// calvex::hbkWireSweep: what one wire move removes, and the split of a move whose wire tilts
// into pieces of fixed wire direction.
//
// The wire is a cylinder of radius r about the line through its two guide points, cut off by
// the guide planes n . x = p1 and n . x = p2 (n a unit normal). Over a move both guide points
// run straight from their start to their end positions, each at its own speed (taper cuts).
//
// One piece (hbkWireSweep) keeps the wire's direction e fixed and moves the line's point on
// the middle plane from a to b: its solid is, between the planes, the set of points whose
// projection along e lies within r of the projected segment a-b (a stadium). That is exact per
// ray: the ray projects to a line, clipped by the stadium's two discs and its rectangle in
// closed form, then by the two planes.
//
// SplitWireMove: a move whose wire keeps its direction (both guide points move by the same
// vector) is one exact piece. Otherwise piece k of n runs the middle point from t = k / n to
// (k + 1) / n with the direction at the middle parameter. A point of the wire at distance h
// from the middle plane's point lies within h times the angle between the true and the
// piece's direction of the piece's wire; with V(t) = upper - lower guide point (linear in t)
// the direction turns at most |V1 - V0| / min |V(t)| over the move, so a piece is within
// H |V1 - V0| / (4 n min |V|) of the move, H the longest wire between the guides. n is the
// smallest count within the tolerance.
#include <cstdint>
#include <vector>

#include "engine/hbkRaySweep.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkWireSweep final : public hbkRaySweep {
public:
    // normal: unit normal of the guide planes, p1 < p2 their positions; direction: unit wire
    // direction, not parallel to the planes; a, b: start and end of the wire's point on the
    // middle plane; radius > 0.
    hbkWireSweep(const hbkVec3& normal, double p1, double p2, const hbkVec3& direction, const hbkVec3& a,
                 const hbkVec3& b, double radius);

    hbkBox3 Box() const override { return m_box; }
    void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                  std::vector<hbkRaySpan>& out) const override;
    // An upright wire keeps the stadium of the lines it was last asked about in the memo (the
    // answers are the same as without).
    void RaySpansWithMemo(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                          std::vector<hbkRaySpan>& out, hbkRayMemo& memo) const override;
    // Guide planes normal to a world axis cut the solid in sections: the segment between the
    // wire's points on the plane widened by the radius over the cosine of the wire's angle
    // with the normal (the ellipse's longest half-axis). Rays parallel to the planes lie in
    // such sections.
    int RowAxis(int axis) const override { return m_rows && axis != m_normalAxis ? m_normalAxis : -1; }
    void RowReach(int axis, double c, double& lo, double& hi) const override;

private:
    // An end of the interval where a ray lies inside: its depth s and what it lies on, whose
    // outward normal is made only for the ends that are kept (Normal).
    enum Kind : int {
        kDepthLo,  // the asked depth range: -e_axis
        kDepthHi,  // e_axis
        kPlane1,   // the guide plane at p1: -n
        kPlane2,   // the guide plane at p2: n
        kDisc0,    // the stadium's disc about a: from its centre
        kDisc1,    // the disc about b
        kSide0,    // the rectangle's sides 0 to 3 (kSide0 + k)
    };
    struct End {
        double s;
        int kind;
    };
    // Where the ray's projected line q0 + s w runs inside the stadium: in.s < out.s when it
    // does; with made, the normals at both ends.
    struct StadiumCut {
        End in, out;
        bool made = false;
        hbkVec3 nIn, nOut;
    };
    // Per grid axis: the projected direction w of the axis (the line's direction) and |w|^2,
    // and its rate along each side's normal.
    struct AxisTerms {
        hbkVec2 w;
        double ww = 0;
        double rate[4] = {};
    };
    void Stadium(const hbkVec2& q0, const AxisTerms& terms, StadiumCut& cut) const;
    // The same, remembered in the memo for the last lines of an upright wire, with its normals
    // made.
    const StadiumCut& CachedStadium(int axis, const hbkVec2& q0, const AxisTerms& terms, hbkRayMemo& memo) const;
    hbkVec3 Normal(int axis, const End& end, const hbkVec2& q0, const hbkVec2& w) const;

    hbkVec3 m_n, m_e, m_a, m_b, m_b1, m_b2;
    double m_p1, m_p2, m_r;
    uint64_t m_serial;
    bool m_upright;        // the wire runs along a world axis
    int m_normalAxis = -1; // the world axis the planes' normal runs along, or -1
    bool m_rows = false;   // sections narrower than the box (the wire not along that axis)
    hbkVec2 m_d;           // b - a projected along e, in (b1, b2)
    double m_dLength;      // |m_d|
    double m_rr;           // m_r^2
    // the rectangle between the discs: its sides' outward normals (in (b1, b2) and in the
    // world) and offsets
    hbkVec2 m_side[4];
    hbkVec3 m_sideNormal[4];
    double m_sideLimit[4] = {};
    AxisTerms m_terms[3];
    hbkVec3 m_depthLoNormal[3], m_depthHiNormal[3]; // -e_axis, e_axis
    hbkVec3 m_plane1Normal;                         // -n
    hbkBox3 m_box;
};

// A wire move between guide planes: the guide points at the start and end of the move.
struct hbkWireMove {
    hbkVec3 lowerStart, upperStart, lowerEnd, upperEnd; // on planes p1 and p2
};

// The pieces of a wire move within tolerance (mm, > 0), appended to out. Throws
// misc::hbException for non-finite input, a zero radius or normal, planes that coincide,
// guide points whose wire is parallel to the planes or of zero length, or more than a million
// pieces.
void SplitWireMove(const hbkVec3& normal, double p1, double p2, double radius, const hbkWireMove& move,
                   double tolerance, std::vector<hbkWireSweep>& out);

} // namespace calvex
