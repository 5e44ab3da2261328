// Grown tool pieces against the distance from the piece, and the swept-part test against a
// stock: a tool part grown by t holds exactly the points within t of the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkCollisionCheck.h"

using namespace calvex;

namespace {

// The piece's radius at height z (inside its slab).
double RadiusAt(const hbkToolPiece& p, double z) {
    if (p.kind == hbkToolPiece::Kind::torus || p.IsBall()) {
        const double e = z - p.ch;
        return (p.kind == hbkToolPiece::Kind::torus ? p.c : 0.0) + std::sqrt(std::max(0.0, p.R * p.R - e * e));
    }
    return p.h1 > p.h0 ? p.rLow + (p.rHigh - p.rLow) * (z - p.h0) / (p.h1 - p.h0) : p.rLow;
}

double SlabLow(const hbkToolPiece& p) { return std::isfinite(p.h0) ? p.h0 : p.ch - p.R; }
double SlabHigh(const hbkToolPiece& p) { return std::isfinite(p.h1) ? p.h1 : p.ch + p.R; }

bool Inside(const hbkToolPiece& p, double rho, double z) {
    return z >= SlabLow(p) && z <= SlabHigh(p) && rho <= RadiusAt(p, z);
}

// Distance from (rho, z) to the piece's cross-section, its boundary sampled densely.
double Distance(const hbkToolPiece& p, double rho, double z) {
    if (Inside(p, rho, z))
        return 0.0;
    const double lo = SlabLow(p), hi = SlabHigh(p);
    double best = std::numeric_limits<double>::infinity();
    const int n = 4000;
    for (int i = 0; i <= n; ++i) {
        const double h = lo + (hi - lo) * i / n;
        best = std::min(best, std::hypot(rho - RadiusAt(p, h), z - h));
    }
    for (double h : {lo, hi}) {
        const double r = RadiusAt(p, h);
        best = std::min(best, std::hypot(std::max(0.0, rho - r), z - h));
    }
    return best;
}

TEST(CollisionCheckTest, GrownPiecesHoldExactlyThePointsWithinTheDistance) {
    struct Case {
        std::string what;
        hbkToolPiece piece;
    };
    const std::vector<Case> cases = {
        {"cylinder", hbkToolPiece::Frustum(0, 5, 2, 2)},
        {"cone from the axis", hbkToolPiece::Frustum(0, 2, 0, 2)},
        {"narrowing frustum", hbkToolPiece::Frustum(1, 4, 3, 1)},
        {"ball", hbkToolPiece::Ball(3, 3)},
        {"lower half ball", hbkToolPiece::SphereZone(3, 3, 0, 3)},
        {"sphere zone", hbkToolPiece::SphereZone(3, 3, 1, 5)},
        {"bull-nose torus band", hbkToolPiece::TorusBand(1, 1, 1, 0, 1)},
        {"torus band across its middle", hbkToolPiece::TorusBand(2, 3, 1.5, 2, 4)},
    };
    std::mt19937 random(66);
    std::uniform_real_distribution<double> radius(0, 8), height(-3, 9);
    for (const Case& c : cases) {
        for (double t : {0.5, 0.05}) {
            SCOPED_TRACE(c.what + ", grown by " + std::to_string(t));
            const std::vector<hbkToolPiece> grown = InflatedPieces({c.piece}, t);
            int near = 0;
            for (int k = 0; k < 1500; ++k) {
                // points near the grown surface mostly
                double rho = radius(random), z = height(random);
                const double d = Distance(c.piece, rho, z);
                if (std::abs(d - t) < 2e-3)
                    continue;  // within the sampling's error
                near += std::abs(d - t) < 0.3 ? 1 : 0;
                const bool inGrown = std::any_of(grown.begin(), grown.end(),
                                                 [&](const hbkToolPiece& g) { return Inside(g, rho, z); });
                ASSERT_EQ(inGrown, d <= t) << "rho " << rho << ", z " << z << ", distance " << d;
            }
            EXPECT_GT(near, 10);
        }
    }
    EXPECT_EQ(InflatedPieces({hbkToolPiece::Frustum(0, 5, 2, 2)}, 0.0).size(), 1u);
}

TEST(CollisionCheckTest, ASweptPartMeetsMaterialOnlyWhenItOverlapsIt) {
    // A 20 x 20 x 10 box (top at z = 10) at 0.25 mm; a cylinder of radius 2, 5 high, along x
    // at heights from its bottom: into the box, touching the top, above it.
    hbkTriDexelStock stock({0, 0, 0}, {20, 20, 10}, 0.25);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {20, 20, 10}));
    const std::vector<hbkToolPiece> cylinder = {hbkToolPiece::Frustum(0, 5, 2, 2)};
    struct Case {
        double bottom, grow;
        bool meets;
    };
    for (const Case c : {Case{9.8, 0, true}, Case{10, 0, false}, Case{10.05, 0, false}, Case{10.05, 0.1, true},
                         Case{30, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "bottom " << c.bottom << ", grown by " << c.grow);
        const hbkLinearMove move{{-5, 10, c.bottom}, {25, 10, c.bottom}, {0, 0, 1}};
        EXPECT_EQ(SweptPiecesMeetMaterial(stock, InflatedPieces(cylinder, c.grow), &move, 1), c.meets);
    }
    // beside the box, 0.05 from its side face x = 20, with and without growing
    const hbkLinearMove beside{{22.05, -5, 2}, {22.05, 25, 2}, {0, 0, 1}};
    EXPECT_FALSE(SweptPiecesMeetMaterial(stock, cylinder, &beside, 1));
    EXPECT_TRUE(SweptPiecesMeetMaterial(stock, InflatedPieces(cylinder, 0.1), &beside, 1));
}

TEST(CollisionCheckTest, SeveralMovesMeetMaterialWhenAnyOfThemDoes) {
    // The same box and cylinder; lists of moves far from the stock (above it, beside it) with
    // at most one that dips into it. A list meets material exactly when one of its moves does,
    // wherever that move stands in the list, and moves that each miss the stock miss it together
    // even where the box around all of them holds the stock.
    hbkTriDexelStock stock({0, 0, 0}, {20, 20, 10}, 0.25);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {20, 20, 10}));
    const std::vector<hbkToolPiece> cylinder = {hbkToolPiece::Frustum(0, 5, 2, 2)};
    const hbkLinearMove above{{-5, 10, 30}, {25, 10, 30}, {0, 0, 1}};
    const hbkLinearMove aboveFar{{-40, -40, 60}, {-30, -30, 60}, {0, 0, 1}};
    const hbkLinearMove left{{-10, -30, -20}, {-10, 50, -20}, {0, 0, 1}};
    const hbkLinearMove right{{30, -30, 20}, {30, 50, 20}, {0, 0, 1}};
    const hbkLinearMove into{{5, 5, 9.5}, {6, 6, 9.5}, {0, 0, 1}};
    const hbkLinearMove tilted{{10, -5, 8}, {10, 25, 8}, {0, 0.6, 0.8}};
    struct Case {
        std::string what;
        std::vector<hbkLinearMove> moves;
        bool meets;
    };
    const std::vector<Case> cases = {
        {"all above", {above, aboveFar, above}, false},
        {"around the stock, each beside it", {left, right, aboveFar}, false},
        {"the first dips in", {into, above, aboveFar}, true},
        {"a middle one dips in", {above, into, aboveFar}, true},
        {"the last dips in", {left, right, into}, true},
        {"the last, tilted, dips in", {above, above, tilted}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SweptPiecesMeetMaterial(stock, cylinder, c.moves.data(), c.moves.size()), c.meets);
        bool any = false;
        for (const hbkLinearMove& m : c.moves)
            any = any || SweptPiecesMeetMaterial(stock, cylinder, &m, 1);
        EXPECT_EQ(any, c.meets);
    }
}

} // namespace
