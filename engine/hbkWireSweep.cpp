/*
 * Clips axis-parallel rays against the solid a cylindrical wire sweeps, and cuts a tilting move
 * into such solids. The constructor works out whatever depends only on the wire and its planes, so
 * a ray needs just a projection and a few comparisons. A ray is first cut to the asked depths and
 * the guide planes, then to the stadium across the wire; the interval's two ends carry a kind
 * along with their depth, from which the outward normals follow. SplitWireMove checks its input
 * and appends one sweep per piece.
 */
#include "engine/hbkWireSweep.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Numbers the sweeps for the stadium cache (copies share theirs: the same solid).
std::atomic<uint64_t> g_serial{1};

bool Finite(const hbkVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }


} // namespace

// Sorts the plane positions, so later code can rely on m_p1 <= m_p2. A direction parallel to the
// planes would make the cosine below zero and the box infinite or undefined.
hbkWireSweep::hbkWireSweep(const hbkVec3& normal, double p1, double p2, const hbkVec3& direction, const hbkVec3& a,
                           const hbkVec3& b, double radius)
    : m_n(normal), m_e(direction), m_a(a), m_b(b), m_p1(std::min(p1, p2)), m_p2(std::max(p1, p2)), m_r(radius),
      m_serial(g_serial.fetch_add(1, std::memory_order_relaxed)),
      m_upright((direction.x == 0) + (direction.y == 0) + (direction.z == 0) == 2) {
    // Exact zeros are wanted: the normal (0, 0, 1) gives axis 2, while a slightly tilted one
    // leaves -1 and so turns the row sections off.
    for (int k = 0; k < 3; ++k) {
        if (m_n[(k + 1) % 3] == 0 && m_n[(k + 2) % 3] == 0 && m_n[k] != 0) {
            m_normalAxis = k;
        }
    }
    // a basis of the plane across the wire
    const hbkVec3 helper = std::abs(m_e.x) < 0.6 ? hbkVec3{1, 0, 0} : hbkVec3{0, 1, 0};
    // The helper is never near parallel to the wire: with |e.x| >= 0.6 the y component is at most
    // 0.8, so the cross product keeps a length of at least 0.6.
    m_b1 = Normalized(Cross(m_e, helper));
    m_b2 = Cross(m_e, m_b1);
    const hbkVec3 d = b - a;
    m_d = {Dot(d, m_b1), Dot(d, m_b2)};
    m_dLength = Length(m_d);
    m_rr = m_r * m_r;
    if (m_dLength > 0) {
        const hbkVec2 t{m_d.x / m_dLength, m_d.y / m_dLength};
        const hbkVec2 p{-t.y, t.x};
        const hbkVec2 sides[4] = {{-t.x, -t.y}, t, p, {-p.x, -p.y}};
        const double limits[4] = {0, m_dLength, m_r, m_r};
        // The sides bound a rectangle from the first centre to the second and one radius to either
        // side: for m_d = (10, 0) and radius 2 it spans 0 to 10 by -2 to 2.
        for (int k = 0; k < 4; ++k) {
            m_side[k] = sides[k];
            m_sideNormal[k] = sides[k].x * m_b1 + sides[k].y * m_b2;
            m_sideLimit[k] = limits[k];
        }
    }
    m_plane1Normal = -1.0 * m_n;
    for (int axis = 0; axis < 3; ++axis) {
        hbkVec3 u;
        u[axis] = 1.0;
        m_depthLoNormal[axis] = -u;
        m_depthHiNormal[axis] = u;
        AxisTerms& terms = m_terms[axis];
        // The basis components along the axis are the axis projected across the wire; ww is thus
        // the squared sine of the angle between wire and axis, 0 for a ray along the wire.
        terms.w = {m_b1[axis], m_b2[axis]};
        terms.ww = Dot(terms.w, terms.w);
        for (int k = 0; k < 4; ++k) {
            terms.rate[k] = Dot(m_side[k], terms.w);
        }
    }
    // a wire along the planes' axis has the same section on every plane: the box
    m_rows = m_normalAxis >= 0 && !(m_e[(m_normalAxis + 1) % 3] == 0 && m_e[(m_normalAxis + 2) % 3] == 0);
    // the box of the wire's four ends, widened by the radius over the ellipse the planes cut
    const double cosine = std::abs(Dot(m_n, m_e));
    // Length along the wire from the middle plane to a guide plane: planes 100 apart and a cosine
    // of 0.8 give 62.5.
    const double half = 0.5 * (m_p2 - m_p1) / cosine;
    const double mid = 0.5 * (m_p1 + m_p2);
    const double grow = m_r / cosine;
    for (const hbkVec3& p : {a, b}) {
        const hbkVec3 onMid = p + ((mid - Dot(m_n, p)) / Dot(m_n, m_e)) * m_e;
        m_box.Add(onMid - half * m_e, {grow, grow, grow});
        m_box.Add(onMid + half * m_e, {grow, grow, grow});
    }
}

// Finds where the line is inside the two discs and the rectangle and keeps the smallest entry and
// the largest exit. This is the exact union because the stadium is convex, so a line meets it in
// one interval. A miss leaves in.s = +inf and out.s = -inf.
void hbkWireSweep::Stadium(const hbkVec2& q0, const AxisTerms& terms, StadiumCut& cut) const {
    const hbkVec2& w = terms.w;
    const double ww = terms.ww;
    // The cut may be a reused memo slot, whose old normals must not pass for those of this line.
    cut.made = false;
    End& in = cut.in;
    End& out = cut.out;
    in = {kInf, kDisc0};
    out = {-kInf, kDisc0};
    auto disc = [&](const hbkVec2& c, int kind) {
        const hbkVec2 f = q0 - c;
        const double B = Dot(w, f);
        const double C = Dot(f, f) - m_rr;
        const double D = B * B - ww * C;
        // A line that only touches the disc has D = 0 and counts as a miss.
        if (!(D > 0)) {
            return;
        }
        // Solves ww s^2 + 2 B s + C = 0. For q0 = (-3, 0), w = (1, 0) and radius 1: B = -3, C = 8,
        // root = 1, qq = 4, so the depths are 4 and 8 / 4 = 2, then swapped.
        const double root = std::sqrt(D);
        // roots without cancellation
        const double qq = B >= 0 ? -(B + root) : -(B - root);
        double s1 = qq / ww;
        double s2 = qq != 0 ? C / qq : s1;
        if (s1 > s2) {
            std::swap(s1, s2);
        }
        if (s1 < in.s) {
            in = {s1, kind};
        }
        if (s2 > out.s) {
            out = {s2, kind};
        }
    };
    disc({0, 0}, kDisc0);
    if (m_dLength > 0) {
        disc(m_d, kDisc1);
        // the rectangle between the discs: Cyrus-Beck over its four sides
        double tIn = -kInf, tOut = kInf;
        int kIn = -1, kOut = -1;
        for (int k = 0; k < 4; ++k) {
            const double dist = Dot(m_side[k], q0) - m_sideLimit[k];
            const double rate = terms.rate[k];
            if (rate == 0) {
                if (dist > 0) {
                    // Parallel to this side and beyond it, the line misses the rectangle, but what
                    // the discs found stays valid.
                    return;
                }
                continue;
            }
            const double s = -dist / rate;
            // A negative rate means the line is entering through this side, a positive one that it
            // is leaving; the last entry and the first exit bound the rectangle's part.
            if (rate < 0 && s > tIn) {
                tIn = s;
                kIn = k;
            } else if (rate > 0 && s < tOut) {
                tOut = s;
                kOut = k;
            }
        }
        if (tIn < tOut && kIn >= 0 && kOut >= 0) {
            if (tIn < in.s) {
                in = {tIn, kSide0 + kIn};
            }
            if (tOut > out.s) {
                out = {tOut, kSide0 + kOut};
            }
        }
    }
}

// The reference points into the memo and holds only until another line takes the same slot, so
// callers must copy what they keep.
const hbkWireSweep::StadiumCut& hbkWireSweep::CachedStadium(int axis, const hbkVec2& q0, const AxisTerms& terms,
                                                            hbkRayMemo& memo) const {
    // An upright wire's rays across it that differ only along the wire project to the same
    // line: the rows of a grid's tile ask for it again and again.
    struct Slot {
        uint64_t serial = 0;
        int axis = -1;
        double qx = 0, qy = 0;
        StadiumCut cut;
    };
    struct Table {
        Slot slots[64];
    };
    static const char kOwner = 0;
    // The address of kOwner marks the table's type; the cast below relies on it.
    if (memo.owner != &kOwner) {
        memo.table = {new Table(), [](void* table) { delete static_cast<Table*>(table); }};
        memo.owner = &kOwner;
    }
    Slot* slots = static_cast<Table*>(memo.table.get())->slots;
    const uint64_t key =
        std::bit_cast<uint64_t>(q0.x) * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(q0.y) * 0xC2B2AE3D27D4EB4Full;
    // The top six bits of the key pick one of the 64 slots; a collision simply overwrites the
    // older line.
    Slot& slot = slots[key >> 58];
    // Zero and minus zero compare equal, so the sign bits are compared too: a hit needs exactly
    // the same input.
    if (slot.serial == m_serial && slot.axis == axis && slot.qx == q0.x && slot.qy == q0.y &&
        std::signbit(slot.qx) == std::signbit(q0.x) && std::signbit(slot.qy) == std::signbit(q0.y)) {
        return slot.cut;
    }
    Stadium(q0, terms, slot.cut);
    // the normals at its ends as RaySpans makes them, made once for all the line's rays
    if (slot.cut.out.s > slot.cut.in.s) {
        slot.cut.nIn = Normal(axis, slot.cut.in, q0, terms.w);
        slot.cut.nOut = Normal(axis, slot.cut.out, q0, terms.w);
        slot.cut.made = true;
    }
    slot.serial = m_serial;
    slot.axis = axis;
    slot.qx = q0.x;
    slot.qy = q0.y;
    return slot.cut;
}

hbkVec3 hbkWireSweep::Normal(int axis, const End& end, const hbkVec2& q0, const hbkVec2& w) const {
    switch (end.kind) {
    case kDepthLo:
        return m_depthLoNormal[axis];
    case kDepthHi:
        return m_depthHiNormal[axis];
    case kPlane1:
        return m_plane1Normal;
    case kPlane2:
        return m_n;
    case kDisc0:
    case kDisc1: {
        const hbkVec2 c = end.kind == kDisc0 ? hbkVec2{0, 0} : m_d;
        // The vector from the disc's centre to the point hit, turned back into world coordinates
        // through the basis.
        const hbkVec2 p = q0 + end.s * w - c;
        return Normalized(p.x * m_b1 + p.y * m_b2);
    }
    default:
        return m_sideNormal[end.kind - kSide0];
    }
}

// Needs a normal along a world axis and a ray axis other than it, as RowAxis reports. With axis 0
// and normal axis 2, other is 3 - 0 - 2 = 1. A plane outside the guides gives the empty range lo >
// hi.
void hbkWireSweep::RowReach(int axis, double c, double& lo, double& hi) const {
    const int k = m_normalAxis;
    const int other = 3 - axis - k;
    // the section lies on the plane n . x = h; a margin far above the rounding of RaySpans
    const double margin = 1e-6;
    const double h = m_n[k] * c;
    lo = kInf;
    hi = -kInf;
    if (!(h >= m_p1 - margin && h <= m_p2 + margin)) {
        return;
    }
    const double ne = Dot(m_n, m_e);
    const double grow = m_r / std::abs(ne) + margin;
    for (const hbkVec3& p : {m_a, m_b}) {
        // Slides the point along the wire onto the plane at h and takes its coordinate across the
        // rays.
        const double x = p[other] + ((h - Dot(m_n, p)) / ne) * m_e[other];
        lo = std::min(lo, x - grow);
        hi = std::max(hi, x + grow);
    }
}

void hbkWireSweep::RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                            std::vector<hbkRaySpan>& out) const {
    // One memo per thread lets concurrent calls on the same sweep work without a lock.
    thread_local hbkRayMemo memo;
    RaySpansWithMemo(axis, origin, depthLo, depthHi, out, memo);
}

// Appends at most one span. Depths count from origin along the axis, so they are world coordinates
// when origin's own component there is 0.
void hbkWireSweep::RaySpansWithMemo(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                                    std::vector<hbkRaySpan>& out, hbkRayMemo& memo) const {
    // the slab between the guide planes
    End lo{depthLo, kDepthLo}, hi{depthHi, kDepthHi};
    const hbkVec3 *nLo = nullptr, *nHi = nullptr; // normals already made
    const double nu = m_n[axis];
    const double no = Dot(m_n, origin);
    if (nu != 0) {
        End e1{(m_p1 - no) / nu, kPlane1}, e2{(m_p2 - no) / nu, kPlane2};
        // When the normal points against the ray, the plane at p2 is met first; swapping whole
        // ends keeps each depth with its kind and normal.
        if (e1.s > e2.s) {
            std::swap(e1, e2);
        }
        if (e1.s > lo.s) {
            lo = e1;
        }
        if (e2.s < hi.s) {
            hi = e2;
        }
    } else if (no < m_p1 || no > m_p2) {
        return;
    }
    if (!(hi.s > lo.s)) {
        return;
    }
    // the stadium across the wire: the ray projects to q0 + s w
    const hbkVec3 rel = origin - m_a;
    const hbkVec2 q0{Dot(rel, m_b1), Dot(rel, m_b2)};
    const AxisTerms& terms = m_terms[axis];
    // Dividing by such a small ww would be meaningless, so the distance from the segment decides
    // instead.
    if (terms.ww < 1e-24) {
        // along the wire: inside everywhere or nowhere
        double t = m_dLength > 0 ? std::clamp(Dot(q0, m_d) / (m_dLength * m_dLength), 0.0, 1.0) : 0.0;
        const hbkVec2 off = q0 - t * m_d;
        if (Dot(off, off) > m_rr) {
            return;
        }
    } else {
        StadiumCut own;
        if (!m_upright) {
            Stadium(q0, terms, own);
        }
        const StadiumCut& cut = m_upright ? CachedStadium(axis, q0, terms, memo) : own;
        if (!(cut.out.s > cut.in.s)) {
            return;
        }
        // On equal depths the plane or depth end stays, and with it that end's normal.
        if (cut.in.s > lo.s) {
            lo = cut.in;
            nLo = cut.made ? &cut.nIn : nullptr;
        }
        if (cut.out.s < hi.s) {
            hi = cut.out;
            nHi = cut.made ? &cut.nOut : nullptr;
        }
    }
    if (hi.s > lo.s) {
        out.push_back({lo.s, hi.s, nLo ? *nLo : Normal(axis, lo, q0, terms.w), nHi ? *nHi : Normal(axis, hi, q0, terms.w)});
    }
}

void SplitWireMove(const hbkVec3& normal, double p1, double p2, double radius, const hbkWireMove& move,
                   double tolerance, std::vector<hbkWireSweep>& out) {
    if (!Finite(normal) || !std::isfinite(p1) || !std::isfinite(p2) || !std::isfinite(radius) ||
        !Finite(move.lowerStart) || !Finite(move.upperStart) || !Finite(move.lowerEnd) || !Finite(move.upperEnd)) {
        ThrowEngineError("A wire move has a value that is not a finite number.");
    }
    if (!(radius > 0)) {
        ThrowEngineError("A wire of radius " + NumberText(radius) + " mm cuts nothing; it needs a positive radius.");
    }
    if (!(Length(normal) > 0)) {
        ThrowEngineError("The wire's guide planes have no normal.");
    }
    if (!(std::abs(p2 - p1) > 0)) {
        ThrowEngineError("The wire's guide planes coincide (both at " + NumberText(p1) + " mm).");
    }
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        ThrowEngineError("The tolerance of a wire move must be a positive number.");
    }
    const hbkVec3 n = Normalized(normal);
    const hbkVec3 v0 = move.upperStart - move.lowerStart;
    const hbkVec3 v1 = move.upperEnd - move.lowerEnd;
    const hbkVec3 dv = v1 - v0;
    // the shortest V(t) over the move: the distance of the origin from the segment v0-v1
    const double dd = Dot(dv, dv);
    // Minimises |v0 + t dv| over the move; clamping picks an end when the closest point lies
    // outside it.
    const double t = dd > 0 ? std::clamp(-Dot(v0, dv) / dd, 0.0, 1.0) : 0.0;
    const double minV = Length(v0 + t * dv);
    if (!(minV > 0)) {
        ThrowEngineError("A wire move's guide points meet: the wire has no direction.");
    }
    for (const hbkVec3& v : {v0, v1}) {
        if (!(std::abs(Dot(n, v)) > 1e-9 * Length(v))) {
            ThrowEngineError("A wire move's wire runs parallel to its guide planes.");
        }
    }
    // The component along the normal is linear in t, so opposite signs at the ends mean it passes
    // through zero on the way.
    if (Dot(n, v0) * Dot(n, v1) <= 0) {
        ThrowEngineError("A wire move's wire turns through the direction of its guide planes.");
    }
    const double longest = std::max(Length(v0), Length(v1));
    // For v0 = (0, 0, 100), v1 = (1, 0, 100) and tolerance 0.01 this is 100.005 / 4 = 25.001,
    // hence 26 pieces. The limit is tested before the cast to int, which could overflow.
    const double pieces = std::ceil(longest * std::sqrt(dd) / (4.0 * minV * tolerance));
    if (pieces > 1e6) {
        ThrowEngineError("A wire move would need more than a million pieces at the tolerance of " +
                         NumberText(tolerance) + " mm.");
    }
    // A wire of fixed direction gives 0 pieces here and still needs one.
    const int count = std::max(1, static_cast<int>(pieces));
    auto middle = [&](double s) {
        return 0.5 * ((move.lowerStart + s * (move.lowerEnd - move.lowerStart)) +
                      (move.upperStart + s * (move.upperEnd - move.upperStart)));
    };
    for (int k = 0; k < count; ++k) {
        // Neighbours compute their shared parameter by the same division, so one piece ends
        // exactly where the next starts.
        const double t0 = static_cast<double>(k) / count;
        const double t1 = static_cast<double>(k + 1) / count;
        const hbkVec3 e = Normalized(v0 + (0.5 * (t0 + t1)) * dv);
        out.emplace_back(n, p1, p2, e, middle(t0), middle(t1), radius);
    }
}

} // namespace calvex
