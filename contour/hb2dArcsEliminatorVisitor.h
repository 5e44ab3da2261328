#pragma once
// Arc elimination: every arc of a contour is replaced by the two segments that continue its end
// tangents until they meet (the sharp corner the arc rounds off), provided that they meet
// within an extension limit L (absolute, model units).
//
// For an arc from S to E (along its direction) about O, with tangent directions D1 at S and D2
// at E pointing along the arc, the tangents meet at distance G = |E - S| / (2 k) from both ends,
// k = cos(sweep / 2): the corner is S + G D1 = E - G D2, on the bisector of the arc at
// R / cos(sweep / 2) from the centre; it is computed as S + G D1 and shared by both lines.
// Pieces:
//  - resolved (G <= L), sweep at most 180 degrees: the lines S-corner and corner-E;
//  - resolved, sweep above 180 degrees: the tangents meet behind the arc, so there is no
//    corner to make; the arc is kept (one copy);
//  - unresolved (G > L, or a half circle, whose tangents are parallel): the line from S along
//    D1 and the line along D2 into E, each |L| long, and between them a connecting arc from the
//    end of the first line to the start of the second (MakeConnectingArc);
//  - a line is copied; every other kind gives no piece.
// L = 1e308 means no limit; a half circle then raises misc::hbException code 0 "Parallel lines
// with no extension limit found". An arc with a zero radius vector at either end raises
// hbcadcamException 2189. Consecutive pieces share their joint points exactly.
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

// The extension limit: the largest length by which the end tangents of an arc may be extended.
struct ArcsEliminationTolerance {
    static constexpr double noLimit = 1e308;

    explicit ArcsEliminationTolerance(double limit) : extensionLimit(limit) {}

    double extensionLimit;
};

template <hbCoordinate T>
class hb2dArcsEliminatorVisitor;

template <>
class hb2dArcsEliminatorVisitor<double> : public hb2dGeometryConstVisitorParam<double> {
public:
    using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;
    using ArcPointer = misc::hbAutoPointer<hb2dArc<double>>;
    using hb2dGeometryConstVisitorParam<double>::Visit;

    explicit hb2dArcsEliminatorVisitor(const ArcsEliminationTolerance& limit);
    ~hb2dArcsEliminatorVisitor() override = default;

    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;

    // The pieces made for the geometries visited so far, in order.
    const std::vector<GeometryPointer>& GetPieces() const { return pieces; }

    // The arc of turn 2 acos(k) from the end P1 of the first line to the start P2 of the second:
    // radius |P2 - P1| / (2 sqrt(1 - k^2)), centre at distance radius k from the middle of
    // P1P2 on the side the lines turn to, built by the arc creator with tolerance 1e-12 and
    // then oriented by OrientConnectingArc. A zero P1P2 raises hbcadcamException 2189; the
    // arc creator's errors pass through.
    static ArcPointer MakeConnectingArc(const hb2dLine<double>& first, const hb2dLine<double>& second, double k);

    // Replaces an arc that bulges backwards (its middle lies on the side of P1 where the first
    // line starts) by the complementary arc of its circle between the same two points, and
    // makes the arc start at P1, the end of the first line. The end points stay bit for bit.
    static void OrientConnectingArc(ArcPointer& arc, const hb2dLine<double>& first);

private:
    std::vector<GeometryPointer> pieces;
    double extensionLimit;
};

// A new contour of the pieces of every member of the contour, in order. With keepUnresolved an
// unresolved arc is kept as it is (the member itself, shared) instead of its three pieces. The
// contour is never changed; the errors of the visitor pass through.
hb2dContour<double> EliminateArcs(const ArcsEliminationTolerance& limit, const hb2dContour<double>& contour,
                                  bool keepUnresolved);

} // namespace cadcam
