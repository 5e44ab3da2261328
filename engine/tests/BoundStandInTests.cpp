// A bound's stand-in test answers as the test written out in full: its error from all four
// corners of the ray's stretch at the move's start and end, each term divided by the inner
// radius. The test first refuses from a lower bound of that error (the start corners alone,
// products for the divisions); where the full error lies exactly at the tolerance, or one
// rounding step to either side of it, the two must still agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "engine/hbkBoundStandIn.h"

using namespace calvex;

namespace {

// The full test; error is its error where it gets that far (else NaN).
bool StandsInFull(const hbkBoundAsPiece& ap, const hbkVec3& turnFrom, const hbkVec3& turnTo, double stray, double R,
                  const hbkSweepRay& sweep, double sLo, double sHi, double& error) {
    error = std::numeric_limits<double>::quiet_NaN();
    const double theta = std::max(ap.turnFirst, ap.turnSecond);
    double hMax = 0, turned = 0;
    auto corner = [&](const hbkVec3& p) {
        hMax = std::max(hMax, std::fabs(p.z - ap.pivot));
        turned = std::max({turned, std::fabs(turnFrom.x * p.x + turnFrom.y * p.y),
                           std::fabs(turnTo.x * p.x + turnTo.y * p.y)});
    };
    for (const double s : {sLo, sHi}) {
        const hbkVec3 p = sweep.o + s * sweep.u;
        corner(p);
        corner(p - sweep.d);
    }
    hMax += R * theta;
    const double inner = R - hMax * theta - ap.chord;
    if (!(hMax < 1e6) || !(inner > R / 2)) {
        return false;
    }
    const double along = turned / inner + stray + theta * theta;
    error = hMax * along + hMax * hMax * theta * theta / inner + R * theta * theta / 2 + ap.chord;
    return error <= ap.tolerance;
}

hbkVec3 RandomIn(std::mt19937_64& rng, double half) {
    std::uniform_real_distribution<double> c(-half, half);
    return {c(rng), c(rng), c(rng)};
}

TEST(BoundStandIn, AnswersAsTheFullTestAtAndAroundTheTolerance) {
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> unit(0, 1);
    int taken = 0, refused = 0, atInner = 0;
    for (int n = 0; n < 20000; ++n) {
        hbkBoundAsPiece ap;
        const double R = std::array<double, 4>{0.5, 1.5, 3, 6}[n % 4];
        // a still axis or a chord of zero (the inner radius R itself), a move of zero length
        // (the four corners two), and turns up to where the inner radius fails
        ap.turnFirst = n % 7 == 0 ? 0 : 0.06 * unit(rng);
        ap.turnSecond = n % 7 == 0 ? 0 : 0.06 * unit(rng);
        ap.chord = n % 5 == 0 ? 0 : 0.05 * unit(rng);
        ap.pivot = 3 * (unit(rng) - 0.5);
        const double theta = std::max(ap.turnFirst, ap.turnSecond);
        // (turned ends also where the axis does not turn: then only their term is divided)
        const double turn = theta > 0 ? theta : 0.03;
        const hbkVec3 turnFrom = turn * RandomIn(rng, 1), turnTo = turn * RandomIn(rng, 1);
        const double stray = n % 3 == 0 ? 0 : 0.01 * theta * unit(rng);
        hbkSweepRay sweep;
        sweep.o = RandomIn(rng, 30);
        sweep.u = Normalized(RandomIn(rng, 1));
        sweep.d = n % 6 == 0 ? hbkVec3{} : RandomIn(rng, 0.5);
        const double sLo = 40 * (unit(rng) - 0.5), sHi = sLo + 20 * unit(rng);
        double error = 0;
        ap.tolerance = 1e300;
        if (!StandsInFull(ap, turnFrom, turnTo, stray, R, sweep, sLo, sHi, error)) {
            ++atInner;
        }
        const double tolerances[] = {0.01,
                                     error,
                                     std::nextafter(error, 0.0),
                                     std::nextafter(error, 1e300),
                                     error * (1 - 1e-9),
                                     error * (1 + 1e-9),
                                     error * 0.5,
                                     error * 2};
        for (const double tolerance : tolerances) {
            ap.tolerance = tolerance;
            double full = 0;
            const bool expected = StandsInFull(ap, turnFrom, turnTo, stray, R, sweep, sLo, sHi, full);
            const bool got = BoundStandsForRun(ap, turnFrom, turnTo, stray, R, sweep, sLo, sHi);
            ASSERT_EQ(got, expected) << "case " << n << " R " << R << " tolerance " << tolerance << " error " << error;
            (got ? taken : refused) += 1;
        }
    }
    // both answers, and rays whose inner radius fails the full test before its error
    EXPECT_GT(taken, 10000);
    EXPECT_GT(refused, 10000);
    EXPECT_GT(atInner, 100);
}

} // namespace
