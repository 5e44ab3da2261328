// Wire moves on the tri-dexel stock: a plate cut by a wire between guide planes normal to z,
// checked ray by ray against closed forms and by volume.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "WholeBoxSweep.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkWireSweep.h"
#include "foundation/hbException.h"

namespace calvex::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kR = 0.125; // wire radius
const hbkVec3 kUp{0, 0, 1};

hbkTriDexelStock Plate(double pitch) {
    hbkTriDexelStock stock({0, 0, 0}, {60, 40, 20}, pitch);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {60, 40, 20}));
    return stock;
}

// Cuts the plate along the lower and upper guide paths (points in x, y; lower at z = p1,
// upper at z = p2), one move per step.
void Cut(hbkTriDexelStock& stock, double p1, double p2, const std::vector<hbkVec2>& lower,
         const std::vector<hbkVec2>& upper, double tolerance, std::size_t* pieceCount = nullptr) {
    std::vector<hbkWireSweep> sweeps;
    for (std::size_t k = 0; k + 1 < lower.size(); ++k) {
        const hbkWireMove move{{lower[k].x, lower[k].y, p1}, {upper[k].x, upper[k].y, p2},
                               {lower[k + 1].x, lower[k + 1].y, p1}, {upper[k + 1].x, upper[k + 1].y, p2}};
        SplitWireMove(kUp, p1, p2, kR, move, tolerance, sweeps);
    }
    std::vector<const hbkRaySweep*> pointers;
    for (const hbkWireSweep& s : sweeps) {
        pointers.push_back(&s);
    }
    stock.RemoveSweeps(pointers.data(), pointers.size());
    if (pieceCount) {
        *pieceCount = sweeps.size();
    }
}

double SegmentDistance(const hbkVec2& p, const hbkVec2& a, const hbkVec2& b) {
    const hbkVec2 ab = b - a;
    const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
    return Length(p - (a + t * ab));
}

// The plate minus the kerf of a vertical wire along the path: exact per ray.
Intervals PlateMinusKerf(const std::vector<hbkVec2>& path, int axis, const hbkVec3& p) {
    const double length = axis == 0 ? 60 : axis == 1 ? 40 : 20;
    Intervals removed;
    if (axis == 2) {
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            if (SegmentDistance({p.x, p.y}, path[k], path[k + 1]) <= kR) {
                removed.push_back({0, 20});
            }
        }
    } else {
        const hbkVec2 point = axis == 0 ? hbkVec2{0, p.y} : hbkVec2{p.x, 0};
        const hbkVec2 dir = axis == 0 ? hbkVec2{1, 0} : hbkVec2{0, 1};
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            double s0, s1;
            if (StadiumChord(point, dir, path[k], path[k + 1], kR, s0, s1)) {
                removed.push_back({s0, s1});
            }
        }
    }
    return Minus({{0, length}}, Union({}, removed));
}

const std::vector<hbkVec2> kSquarePath{{-5, 20}, {10, 20}, {10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 20}, {-5, 20}};

// At a pitch of 1/16 mm the kerf's straight walls (at multiples of 1/8 mm) lie on cell
// boundaries, so every grid measures the kerf's width exactly; only its rounded corners are
// sampled.
TEST(WireSweep, SquarePunchLeavesTheFrameAndThePunch) {
    hbkTriDexelStock stock = Plate(1.0 / 16);
    std::size_t pieces = 0;
    Cut(stock, 0, 20, kSquarePath, kSquarePath, 1e-3, &pieces);
    EXPECT_EQ(pieces, kSquarePath.size() - 1); // an upright wire: one exact piece per move
    ExpectRaysMatch(
        stock, [](int axis, const hbkVec3& p) { return PlateMinusKerf(kSquarePath, axis, p); }, 1e-5, "square punch");
    // the kerf about the closed square (perimeter 120) and the entry slot up to it
    const double kerf = 2 * 120 * kR + (kPi - 4) * kR * kR + (10 - kR) * 2 * kR;
    const double punch = (40 - 2 * kR) * (20 - 2 * kR) * 20;
    const double frame = 60 * 40 * 20 - kerf * 20 - punch;
    EXPECT_NEAR(stock.CurrentVolume(), frame + punch, 0.5);
}

// Guide planes beyond the plate cut the same: only the wire between them counts.
TEST(WireSweep, GuidePlanesOutsideThePlateCutTheSame) {
    hbkTriDexelStock a = Plate(0.2), b = Plate(0.2);
    Cut(a, 0, 20, kSquarePath, kSquarePath, 1e-3);
    Cut(b, -5, 35, kSquarePath, kSquarePath, 1e-3);
    ExpectSameStock(a, b, 1e-5, false, "planes at 0, 20 against -5, 35");
}

// A taper: the upper guide runs a square 1 mm smaller on each side, so the punch is a
// prismatoid whose faces are the wire's planes moved inwards by its radius.
TEST(WireSweep, TaperCutGivesAFrustum) {
    const std::vector<hbkVec2> lower{{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}};
    const std::vector<hbkVec2> upper{{11, 11}, {49, 11}, {49, 29}, {11, 29}, {11, 11}};
    hbkTriDexelStock stock = Plate(0.1);
    std::size_t pieces = 0;
    Cut(stock, 0, 20, lower, upper, 1e-3, &pieces);
    EXPECT_GT(pieces, 4u); // the wire turns along each side
    // a face leans by 1 in 20; its trace in a level plane moves by r / cos
    const double shift = kR * std::sqrt(401.0) / 20.0;
    auto face = [](double z) { return z / 20; }; // inward lean at height z
    std::vector<hbkDexelSegment> segs;
    int failures = 0;
    for (int axis = 0; axis < 2; ++axis) {
        const hbkDexelGrid& g = stock.Grid(axis);
        for (int j = 0; j < g.RaysV() && failures < 5; ++j) {
            for (int i = 0; i < g.RaysU() && failures < 5; ++i) {
                const hbkVec3 p = g.RayOrigin(i, j);
                const double across = axis == 0 ? p.y : p.x;
                const double lo = axis == 0 ? 10 : 10, hi = axis == 0 ? 50 : 30; // along the ray
                const double alo = axis == 0 ? 10 : 10, ahi = axis == 0 ? 30 : 50; // across it
                // away from the corners, inside the punch's band
                if (across < alo + 3 || across > ahi - 3) {
                    continue;
                }
                const double in = face(p.z);
                const Intervals want{{0, lo + in - shift}, {lo + in + shift, hi - in - shift}, {hi - in + shift,
                                     axis == 0 ? 60.0 : 40.0}};
                g.RaySegments(i, j, segs);
                bool ok = segs.size() == 3;
                for (std::size_t n = 0; ok && n < 3; ++n) {
                    ok = std::abs(segs[n].lo - want[n].first) < 2e-4 && std::abs(segs[n].hi - want[n].second) < 2e-4;
                }
                if (!ok) {
                    ++failures;
                    ADD_FAILURE() << "ray " << i << ", " << j << " of grid " << axis << " at z " << p.z << ": "
                                  << segs.size() << " segments, first " << (segs.empty() ? 0.0 : segs[0].hi);
                }
            }
        }
    }
    // the punch: the x rays' segments that touch neither side of the plate
    double punch = 0;
    const hbkDexelGrid& g = stock.Grid(0);
    for (int j = 0; j < g.RaysV(); ++j) {
        for (int i = 0; i < g.RaysU(); ++i) {
            g.RaySegments(i, j, segs);
            for (const hbkDexelSegment& s : segs) {
                if (s.lo > 5 && s.hi < 55) {
                    punch += (s.hi - s.lo) * g.Pitch() * g.Pitch();
                }
            }
        }
    }
    auto area = [&](double z) { return (40 - 2 * face(z) - 2 * shift) * (20 - 2 * face(z) - 2 * shift); };
    const double prismatoid = 20.0 / 6 * (area(0) + 4 * area(10) + area(20));
    EXPECT_NEAR(punch, prismatoid, 2e-3 * prismatoid);
}

// An arc of radius 15 about (30, 20), from angle 0 to 180 degrees, in 720 chords: a half
// ring 2r wide, within the chords' sagitta of the arc.
TEST(WireSweep, ArcCutGivesAHalfRing) {
    std::vector<hbkVec2> path;
    const int chords = 720;
    for (int k = 0; k <= chords; ++k) {
        const double a = kPi * k / chords;
        path.push_back({30 + 15 * std::cos(a), 20 + 15 * std::sin(a)});
    }
    hbkTriDexelStock stock = Plate(0.1);
    Cut(stock, 0, 20, path, path, 1e-3);
    const double sagitta = 15 * (1 - std::cos(kPi / chords / 2));
    std::vector<hbkDexelSegment> segs;
    int failures = 0;
    for (int axis : {0, 2}) {
        const hbkDexelGrid& g = stock.Grid(axis);
        for (int j = 0; j < g.RaysV() && failures < 5; ++j) {
            for (int i = 0; i < g.RaysU() && failures < 5; ++i) {
                const hbkVec3 p = g.RayOrigin(i, j);
                if (p.y < 21) { // away from the ring's ends
                    continue;
                }
                g.RaySegments(i, j, segs);
                Intervals have;
                for (const hbkDexelSegment& s : segs) {
                    have.push_back({s.lo + g.Origin()[axis], s.hi + g.Origin()[axis]});
                }
                Intervals want{{0, axis == 0 ? 60.0 : 20.0}};
                const double dy = p.y - 20;
                if (axis == 0) {
                    const double outer = (15 + kR) * (15 + kR) - dy * dy;
                    const double inner = (15 - kR) * (15 - kR) - dy * dy;
                    if (outer > 0) {
                        const double o = std::sqrt(outer), n = inner > 0 ? std::sqrt(inner) : 0;
                        want = inner > 0 ? Intervals{{0, 30 - o}, {30 - n, 30 + n}, {30 + o, 60}}
                                         : Intervals{{0, 30 - o}, {30 + o, 60}};
                    }
                } else {
                    const double d = std::hypot(p.x - 30, dy);
                    if (std::abs(d - 15) < kR - 2 * sagitta) {
                        want.clear();
                    } else if (std::abs(d - 15) < kR + 2 * sagitta) {
                        continue; // at the kerf's edge: within the sagitta either way
                    }
                }
                // near the ring's top the chords' sagitta moves the ends more along x
                const double tol = axis == 0 ? 2 * sagitta * 15 / std::max(1e-3, std::abs(dy)) + 1e-4 : 0;
                bool ok = have.size() == want.size();
                for (std::size_t n = 0; ok && n < want.size(); ++n) {
                    ok = std::abs(have[n].first - want[n].first) <= tol && std::abs(have[n].second - want[n].second) <= tol;
                }
                if (!ok && !(axis == 0 && std::abs(dy - 15) < 1)) {
                    ++failures;
                    ADD_FAILURE() << "ray at (" << p.x << ", " << p.y << ", " << p.z << ") of grid " << axis << ": "
                                  << have.size() << " segments against " << want.size();
                }
            }
        }
    }
    // the half ring's volume, with the two half discs at its ends
    const double ring = kPi / 2 * ((15 + kR) * (15 + kR) - (15 - kR) * (15 - kR)) + kPi * kR * kR;
    EXPECT_NEAR(60 * 40 * 20 - stock.CurrentVolume(), ring * 20, 0.02 * ring * 20);
}

TEST(WireSweep, SplitCountsFollowTheTolerance) {
    std::vector<hbkWireSweep> out;
    // upright, then moved: one piece
    SplitWireMove(kUp, 0, 20, kR, {{0, 0, 0}, {0, 0, 20}, {10, 0, 0}, {10, 0, 20}}, 1e-3, out);
    EXPECT_EQ(out.size(), 1u);
    // the upper guide moves 1 mm more than the lower one over 20 mm of wire: 20 * 1 / (4 * 20 * tol)
    out.clear();
    SplitWireMove(kUp, 0, 20, kR, {{0, 0, 0}, {0, 0, 20}, {10, 0, 0}, {11, 0, 20}}, 1e-3, out);
    EXPECT_GE(out.size(), 250u);
    EXPECT_LE(out.size(), 251u);
}

TEST(WireSweep, BadMovesAreRefused) {
    std::vector<hbkWireSweep> out;
    const hbkWireMove upright{{0, 0, 0}, {0, 0, 20}, {10, 0, 0}, {10, 0, 20}};
    EXPECT_THROW(SplitWireMove(kUp, 0, 20, 0, upright, 1e-3, out), misc::hbException);
    EXPECT_THROW(SplitWireMove({0, 0, 0}, 0, 20, kR, upright, 1e-3, out), misc::hbException);
    EXPECT_THROW(SplitWireMove(kUp, 5, 5, kR, upright, 1e-3, out), misc::hbException);
    EXPECT_THROW(SplitWireMove(kUp, 0, 20, kR, upright, 0, out), misc::hbException);
    EXPECT_THROW(SplitWireMove(kUp, 0, 20, kR, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 20}}, 1e-3, out),
                 misc::hbException);
    EXPECT_THROW(SplitWireMove(kUp, 0, 20, kR, {{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, {1, 0, 20}}, 1e-3, out),
                 misc::hbException);
    EXPECT_THROW(SplitWireMove(kUp, 0, 20, kR, {{0, 0, 0}, {0, 0, NAN}, {1, 0, 0}, {1, 0, 20}}, 1e-3, out),
                 misc::hbException);
    EXPECT_TRUE(out.empty());
}

// An upright wire remembers the stadium of the rays it was last asked about: rays along x at
// the same y and different z share it. Sweeps asked in turn about the same rays, one made
// again in the other's place, each answer for themselves: spans 2 sqrt(r^2 - y^2) long about
// the wire, the normal at each end pointing away from it.
TEST(WireSweep, UprightWiresAnswerEachForItselfRayAfterRay) {
    for (int round = 0; round < 3; ++round) {
        const double radii[] = {0.125, 0.25 + 0.1 * round};
        std::vector<std::unique_ptr<hbkWireSweep>> sweeps;
        for (double r : radii) {
            sweeps.push_back(std::make_unique<hbkWireSweep>(kUp, 0, 20, kUp, hbkVec3{10, 5, 10}, hbkVec3{10, 5, 10}, r));
        }
        for (double z : {1.0, 7.5, 19.0}) {
            for (double y : {5.0, 5.05, 4.9}) {
                for (std::size_t k = 0; k < sweeps.size(); ++k) {
                    std::vector<hbkRaySpan> out;
                    sweeps[k]->RaySpans(0, {0, y, z}, 0, 60, out);
                    const double half = std::sqrt(radii[k] * radii[k] - (y - 5) * (y - 5));
                    ASSERT_EQ(out.size(), 1u);
                    EXPECT_NEAR(out[0].lo, 10 - half, 1e-12);
                    EXPECT_NEAR(out[0].hi, 10 + half, 1e-12);
                    EXPECT_NEAR(out[0].nlo.x, -half / radii[k], 1e-9);
                    EXPECT_NEAR(out[0].nhi.x, half / radii[k], 1e-9);
                    EXPECT_NEAR(out[0].nlo.y, (y - 5) / radii[k], 1e-9);
                }
            }
        }
    }
}

// Guide planes normal to a world axis: the removal asks, row by row, only the rays within the
// wire's section. Against the same sweeps asked over their whole boxes: the same bits, depths
// and normals, for planes normal to each axis (and a reversed normal), wires upright, leaning
// steeply and tapering (pieces of changing direction), planes within and beyond the block.
TEST(WireSweep, RowNarrowedRemovalEqualsTheWholeBoxes) {
    struct Case {
        int axis;
        double sign, p1, p2, lean, taper;
    };
    const Case cases[] = {{2, 1, 0, 10, 0, 0},   {2, 1, 0, 10, 3, 0},  {2, -1, -10, 0, 8, 1.5},
                          {0, 1, -2, 12, 2, -1}, {1, 1, 2, 8, 10, 0.5}, {1, -1, -14, 3, -4, 2}};
    for (const Case& c : cases) {
        const int u = (c.axis + 1) % 3, v = (c.axis + 2) % 3;
        hbkVec3 normal, lo{0, 0, 0}, hi{24, 24, 24};
        normal[c.axis] = c.sign;
        hi[c.axis] = 10;
        hbkTriDexelStock narrowed(lo, hi, 0.2), whole(lo, hi, 0.2);
        for (hbkTriDexelStock* s : {&narrowed, &whole}) {
            s->Fill(hbkBoxSolid(lo, hi));
        }
        // guide points on a curve about the block's middle; the upper guide moved by the lean
        // along v and away from the middle by the taper
        auto guide = [&](double t, double p, double radius, double lean) {
            hbkVec3 q = (p / c.sign) * hbkVec3{c.axis == 0 ? 1.0 : 0.0, c.axis == 1 ? 1.0 : 0.0, c.axis == 2 ? 1.0 : 0.0};
            q[u] = 12 + radius * std::cos(t);
            q[v] = 12 + radius * std::sin(t) + lean;
            return q;
        };
        std::vector<hbkWireSweep> sweeps;
        constexpr int kMoves = 60;
        for (int k = 0; k < kMoves; ++k) {
            const double t0 = 2 * kPi * k / kMoves, t1 = 2 * kPi * (k + 1) / kMoves;
            const double r0 = 7 + std::sin(3 * t0), r1 = 7 + std::sin(3 * t1);
            const hbkWireMove move{guide(t0, c.p1, r0, 0), guide(t0, c.p2, r0 + c.taper * std::sin(t0), c.lean),
                                   guide(t1, c.p1, r1, 0), guide(t1, c.p2, r1 + c.taper * std::sin(t1), c.lean)};
            SplitWireMove(normal, c.p1, c.p2, 0.3, move, 0.01, sweeps);
        }
        std::vector<test::WholeBox<hbkWireSweep>> plain(sweeps.begin(), sweeps.end());
        std::vector<const hbkRaySweep*> a, b;
        for (std::size_t k = 0; k < sweeps.size(); ++k) {
            a.push_back(&sweeps[k]);
            b.push_back(&plain[k]);
        }
        const hbkRemovalResult ra = narrowed.RemoveSweeps(a.data(), a.size());
        const hbkRemovalResult rb = whole.RemoveSweeps(b.data(), b.size());
        const std::string what = "planes normal to axis " + std::to_string(c.axis) + ", lean " + std::to_string(c.lean);
        EXPECT_GT(ra.raysChanged, 0u) << what;
        EXPECT_EQ(ra.raysChanged, rb.raysChanged) << what;
        EXPECT_EQ(ra.removedVolume, rb.removedVolume) << what;
        ExpectSameStock(narrowed, whole, 0.0, true, what);
    }
}

} // namespace
} // namespace calvex::test
