/*
 * Turns each tool part's half-profile into a bottom-to-top list of pieces and keeps both per part.
 * MakePieces validates the profile, turns it upwards, and maps lines to frustums and arcs to
 * sphere zones, torus bands or, where they hollow the tool, frustums that touch the arc from
 * inside. A sphere zone can be tested for growing to a whole ball once all pieces exist, since
 * that asks what the others cover; cylinders are merged last. SetPart stores a finished record,
 * and RemovingPieces joins the pieces of the parts flagged as removing material.
 */
#include "engine/hbkRevolvedTool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

constexpr double kTol = kProfileTolerance;

const char* PartName(int part) {
    static const char* const names[] = {"cutting part", "non-cutting part", "arbor", "holder"};
    return names[part];
}

// Whether angle a lies strictly inside the arc that starts at angle a0 and sweeps by sweep.
bool AngleStrictlyInside(double a, double a0, double sweep) {
    const double turn = 2.0 * std::numbers::pi;
    // The angle is measured from a0 in the direction of the sweep. For a quarter arc from -90 to 0
    // degrees, -90 gives 0 and +90 gives 180, so neither is strictly inside and an arc may start
    // at the bottom of its circle.
    double rel = sweep >= 0 ? a - a0 : a0 - a;
    rel = std::fmod(rel, turn);
    if (rel < 0) {
        rel += turn;
    }
    const double span = std::fabs(sweep);
    const double eps = 1e-12;
    return rel > eps && rel < span - eps;
}

double PieceRadiusAt(const hbkToolPiece& p, double h) {
    if (p.kind == hbkToolPiece::Kind::torus || p.IsBall() || p.q2 == 1.0) {
        const double e = h - p.ch;
        return p.c + std::sqrt(std::max(0.0, p.R * p.R - e * e));
    }
    // frustum: r(h) linear between rLow and rHigh
    if (p.h1 <= p.h0) {
        return p.rLow;
    }
    return p.rLow + (p.rHigh - p.rLow) * (h - p.h0) / (p.h1 - p.h0);
}

// Whether the other pieces hold the ball of zone z over heights [a, b]: every height of
// [a, b] lies in some piece whose radius there is at least the ball's. Each piece's radius is
// concave in height, so comparing at the ends of each overlap suffices against the largest
// ball radius over that overlap.
bool PiecesHoldBall(const std::vector<hbkToolPiece>& pieces, std::size_t zone, double a, double b) {
    const hbkToolPiece& z = pieces[zone];
    // Heights from a up to covered are known to be held; each pass looks for pieces that carry it
    // further, and a pass without progress means a gap or a piece that is too narrow.
    double covered = a;
    bool progress = true;
    while (covered < b - kTol && progress) {
        progress = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const hbkToolPiece& p = pieces[i];
            if (i == zone || p.h0 > covered + kTol || p.h1 <= covered + kTol) {
                continue;
            }
            const double lo = covered;
            const double hi = std::min(b, p.h1);
            // The ball is widest at the height nearest its centre: for centre 5, R 5 and overlap
            // [6, 8] that is 6, where its radius is sqrt(25 - 1) = 4.899. A cylinder of radius 4.8
            // fails there and one of radius 5 holds it.
            const double nearest = std::clamp(z.ch, lo, hi);
            const double e = nearest - z.ch;
            const double ballMax = std::sqrt(std::max(0.0, z.R * z.R - e * e));
            if (std::min(PieceRadiusAt(p, lo), PieceRadiusAt(p, hi)) + 1e-12 >= ballMax) {
                covered = hi;
                progress = true;
            }
        }
    }
    return covered >= b - kTol;
}

void AddConcaveArc(const hbkProfileElement& e, double hA, double hB, std::vector<hbkToolPiece>& out) {
    const double R = e.Radius();
    const double cr = e.centre.x;
    const double ch = e.centre.y;
    // angle of a point of the left half of the circle (r <= cr) from its height
    auto angleAt = [&](double h) { return std::asin(std::clamp((h - ch) / R, -1.0, 1.0)); };
    const double a0 = angleAt(hA);
    const double a1 = angleAt(hB);
    // A tangent at the middle of a step leaves the arc by about R step^2 / 8 at the step's ends,
    // and this sets that to kConcaveArcDeviation. For R = 4 the step is 0.0316 rad, so a quarter
    // circle takes 50 frustums.
    const double step = std::sqrt(8.0 * kConcaveArcDeviation / R);
    const int n = std::max(1, static_cast<int>(std::ceil((a1 - a0) / step)));
    for (int i = 0; i < n; ++i) {
        const double b0 = a0 + (a1 - a0) * i / n;
        const double b1 = a0 + (a1 - a0) * (i + 1) / n;
        const double h0 = ch + R * std::sin(b0);
        const double h1 = ch + R * std::sin(b1);
        if (!(h1 > h0)) {
            continue;
        }
        // tangent of r(h) = cr - R cos(angle) at the middle angle: it lies below the convex
        // r(h), so the frustum lies inside the tool
        const double bm = 0.5 * (b0 + b1);
        const double hm = ch + R * std::sin(bm);
        const double rm = cr - R * std::cos(bm);
        const double slope = std::tan(bm); // dr/dh
        const double r0 = std::max(0.0, rm + slope * (h0 - hm));
        const double r1 = std::max(0.0, rm + slope * (h1 - hm));
        out.push_back(hbkToolPiece::Frustum(h0, h1, r0, r1));
    }
}

} // namespace

std::vector<hbkToolPiece> hbkRevolvedTool::MakePieces(const hbkProfile& input, const std::string& name) {
    ValidateProfile(input, false, name);
    hbkProfile profile = input;
    // The checks and pieces below assume rising heights, so a profile given from the top has both
    // its order and each element's direction reversed.
    if (profile.front().start.y > profile.back().end.y) {
        std::reverse(profile.begin(), profile.end());
        for (hbkProfileElement& e : profile) {
            e = e.Reversed();
        }
    }
    std::vector<hbkToolPiece> pieces;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const hbkProfileElement& e = profile[i];
        const std::string where = "element " + std::to_string(i) + " of the " + name;
        if (e.start.x < -kTol || e.end.x < -kTol) {
            ThrowEngineError("The " + where + " lies at a negative radius.");
        }
        if (e.kind == hbkProfileElement::Kind::line) {
            const double dh = e.end.y - e.start.y;
            if (dh < -kTol) {
                ThrowEngineError("The " + where + " runs back down the tool axis; a tool profile must not "
                                 "decrease in height.");
            }
            // A line within kTol of level is a step in radius: it makes no piece, and the next
            // element starts at its own radius.
            if (dh > kTol) {
                pieces.push_back(hbkToolPiece::Frustum(e.start.y, e.end.y, std::max(0.0, e.start.x),
                                                       std::max(0.0, e.end.x)));
            }
            continue;
        }
        const double sweep = e.Sweep();
        const double a0 = std::atan2(e.start.y - e.centre.y, e.start.x - e.centre.x);
        // Height turns round at the top and bottom of a circle, so an arc through either would
        // rise and fall.
        if (AngleStrictlyInside(std::numbers::pi / 2, a0, sweep) ||
            AngleStrictlyInside(-std::numbers::pi / 2, a0, sweep)) {
            ThrowEngineError("The " + where + " passes over the top or bottom of its circle; a tool profile "
                             "must not decrease in height.");
        }
        const double hA = e.start.y;
        const double hB = e.end.y;
        if (hB < hA - kTol) {
            ThrowEngineError("The " + where + " runs back down the tool axis; a tool profile must not "
                             "decrease in height.");
        }
        if (!(hB - hA > kTol)) {
            continue;
        }
        const hbkVec2 mid = e.PointAt(0.5);
        if (mid.x < -kTol) {
            ThrowEngineError("The " + where + " lies at a negative radius.");
        }
        const double R = e.Radius();
        // The arc passes neither top nor bottom, so it lies on one side of its centre and its
        // middle point tells which: the outer side bulges away from the axis, the inner side is a
        // hollow.
        if (mid.x >= e.centre.x) {
            if (std::fabs(e.centre.x) <= kTol) {
                pieces.push_back(hbkToolPiece::SphereZone(e.centre.y, R, hA, hB));
            } else {
                pieces.push_back(hbkToolPiece::TorusBand(e.centre.x, e.centre.y, R, hA, hB));
            }
        } else {
            AddConcaveArc(e, hA, hB, pieces);
        }
    }
    if (pieces.empty()) {
        ThrowEngineError("The " + name + " encloses no volume.");
    }
    // a sphere zone grows to its ball when the other pieces hold the rest of the ball
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        hbkToolPiece& z = pieces[i];
        if (!(z.kind == hbkToolPiece::Kind::quadric && z.q2 == 1.0) || !std::isfinite(z.h0)) {
            continue;
        }
        const double bottom = z.ch - z.R;
        const double top = z.ch + z.R;
        // A zone from 0 to 5 with centre 5 and R 5 already reaches the ball's bottom; the half
        // from 5 to 10 must be held by others, as by a cylinder of radius 5 from 5 to 30. If that
        // ended at 8 with nothing above, the zone would stay as it is.
        const bool below = z.h0 <= bottom + kTol || PiecesHoldBall(pieces, i, bottom, z.h0);
        const bool above = z.h1 >= top - kTol || PiecesHoldBall(pieces, i, z.h1, top);
        if (below && above) {
            z = hbkToolPiece::Ball(z.ch, z.R);
        }
    }
    // merge stacked cylinders of one radius
    std::vector<hbkToolPiece> merged;
    for (const hbkToolPiece& p : pieces) {
        // Radii must be exactly equal, while heights may meet within kTol. Replacing the last
        // entry lets a whole run collapse: 0 to 10, 10 to 25 and 25 to 40 become one cylinder from
        // 0 to 40.
        if (!merged.empty() && p.IsCylinder() && merged.back().IsCylinder() && p.rLow == merged.back().rLow &&
            std::fabs(p.h0 - merged.back().h1) <= kTol) {
            merged.back() = hbkToolPiece::Frustum(merged.back().h0, p.h1, p.rLow, p.rLow);
            continue;
        }
        merged.push_back(p);
    }
    return merged;
}

void hbkRevolvedTool::SetPart(Part part, const hbkProfile& halfProfile, bool removesMaterial) {
    if (part < 0 || part >= kPartCount) {
        ThrowEngineError("Unknown tool part " + std::to_string(static_cast<int>(part)) + ".");
    }
    PartRecord record;
    record.profile = halfProfile;
    record.removes = removesMaterial;
    if (!halfProfile.empty()) {
        record.pieces = MakePieces(halfProfile, std::string(PartName(part)) + " profile");
    }
    // Stored last, because MakePieces may throw and the part's old record must survive that.
    m_parts[part] = std::move(record);
}

std::vector<hbkToolPiece> hbkRevolvedTool::RemovingPieces() const {
    std::vector<hbkToolPiece> all;
    for (const PartRecord& p : m_parts) {
        if (p.removes) {
            all.insert(all.end(), p.pieces.begin(), p.pieces.end());
        }
    }
    return all;
}

} // namespace calvex
