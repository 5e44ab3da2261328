/*
 * Treats a closed profile as a plane region and answers whether a point is inside it and which way
 * its boundary faces. The constructor validates the profile, then gathers the signed area and the
 * bounding box in one pass, correcting each arc for what lies beyond its chord. The sign of the
 * area records the orientation, which OutwardNormal needs; Contains works for both orientations
 * because it uses the size of the winding angle.
 */
#include "engine/hbkProfileRegion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

double AngleBetween(hbkVec2 a, hbkVec2 b) { return std::atan2(Cross(a, b), Dot(a, b)); }

} // namespace

hbkProfileRegion::hbkProfileRegion(const hbkProfile& profile, const std::string& what) : m_profile(profile) {
    ValidateProfile(profile, true, what);
    m_min = m_max = profile.front().start;
    for (const hbkProfileElement& e : profile) {
        const hbkVec2 a = e.start, b = e.end;
        // The chords' share of the area, positive for a counter-clockwise profile.
        m_area += 0.5 * Cross(a, b);
        for (const hbkVec2& p : {a, b}) {
            m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
            m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
        }
        if (e.kind == hbkProfileElement::Kind::arc) {
            const double r = e.Radius();
            const double sweep = e.Sweep();
            // The sign follows the sweep, so a clockwise arc takes area away. A full circle has no
            // chord area and gets everything here: with r = 1 and sweep 2 pi this adds pi.
            m_area += 0.5 * r * r * (sweep - std::sin(sweep)); // circular segment beyond the chord
            // extreme points of the circle that lie on the arc
            const hbkVec2 c = e.centre;
            for (const hbkVec2& q : {hbkVec2{c.x + r, c.y}, hbkVec2{c.x - r, c.y}, hbkVec2{c.x, c.y + r},
                                     hbkVec2{c.x, c.y - r}}) {
                // The index comes from the address of e, so the loop must run by reference over
                // profile itself.
                if (OnArc(static_cast<std::size_t>(&e - profile.data()), q)) {
                    m_min = {std::min(m_min.x, q.x), std::min(m_min.y, q.y)};
                    m_max = {std::max(m_max.x, q.x), std::max(m_max.y, q.y)};
                }
            }
        }
    }
    if (!(std::fabs(m_area) > kProfileTolerance * kProfileTolerance)) {
        ThrowEngineError("The " + what + " encloses no area.");
    }
}

// Compares angles only; p is taken to be on the circle. The angle is measured from the start in
// the arc's own direction: for a counter-clockwise arc from 0 to 90 degrees, a point at -10
// becomes 350 and is off the arc. The last test accepts points a rounding error before the start.
bool hbkProfileRegion::OnArc(std::size_t e, hbkVec2 p) const {
    const hbkProfileElement& el = m_profile[e];
    const double sweep = el.Sweep();
    const double a0 = std::atan2(el.start.y - el.centre.y, el.start.x - el.centre.x);
    const double a = std::atan2(p.y - el.centre.y, p.x - el.centre.x);
    double rel = sweep >= 0 ? a - a0 : a0 - a;
    rel = std::fmod(rel, kTurn);
    if (rel < 0) {
        rel += kTurn;
    }
    const double span = std::fabs(sweep);
    return rel <= span + 1e-9 || rel >= kTurn - 1e-9;
}

// Adds up the signed angle under which p sees each element; the total is about a full turn inside
// and about zero outside, so half a turn separates them.
bool hbkProfileRegion::Contains(hbkVec2 p) const {
    double total = 0;
    for (const hbkProfileElement& e : m_profile) {
        const hbkVec2 a = e.start - p;
        const hbkVec2 b = e.end - p;
        double angle = AngleBetween(a, b);
        if (e.kind == hbkProfileElement::Kind::arc) {
            const double sweep = e.Sweep();
            const double r = e.Radius();
            if (Length(e.end - e.start) <= kProfileTolerance) {
                // a full circle: one turn around the points inside it
                angle = Length(p - e.centre) < r ? (sweep > 0 ? kTurn : -kTurn) : 0.0;
            } else if (Length(p - e.centre) < r) {
                // inside the circle and on the arc's side of the chord: between arc and chord
                const hbkVec2 mid = e.PointAt(0.5);
                const double sideP = Cross(e.end - e.start, p - e.start);
                const double sideArc = Cross(e.end - e.start, mid - e.start);
                // From here p sees the arc pass on the other side than the chord, a full turn
                // apart. For the upper unit half circle from (1, 0) to (-1, 0) and p = (0, 0.5),
                // the chord gives about -127 degrees and the arc 233.
                if ((sideP > 0) == (sideArc > 0)) {
                    angle += sweep > 0 ? kTurn : -kTurn;
                }
            }
        }
        total += angle;
    }
    return std::fabs(total) > 0.5 * kTurn;
}

// p matters only for arcs and must not be the centre, since the radial is divided by its length.
hbkVec2 hbkProfileRegion::OutwardNormal(std::size_t e, hbkVec2 p) const {
    const hbkProfileElement& el = m_profile[e];
    hbkVec2 n;
    if (el.kind == hbkProfileElement::Kind::line) {
        const hbkVec2 t = el.end - el.start;
        const double l = Length(t);
        n = {t.y / l, -t.x / l}; // right of the direction: outside for a counter-clockwise profile
    } else {
        const hbkVec2 radial = p - el.centre;
        const double l = Length(radial);
        // In a counter-clockwise profile a clockwise arc is a hollow, so its outside lies towards
        // the centre.
        const double sign = el.Sweep() > 0 ? 1.0 : -1.0;
        n = {sign * radial.x / l, sign * radial.y / l};
    }
    return m_area > 0 ? n : hbkVec2{-n.x, -n.y};
}

} // namespace calvex
