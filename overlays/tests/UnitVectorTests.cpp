/*
 * Checks that UnitVector scales vectors to length 1 and raises error 2189 for those without a
 * direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OverlayTestSupport.h"
#include "overlays/hbkUnitVector.h"

using namespace overlaytest;
using CalvexUtil::UnitVector;

TEST(UnitVector, AxisVectorsComeOutExact) {
    EXPECT_EQ(UnitVector({0, 0, 7}), hbkVector3(0, 0, 1));
    EXPECT_EQ(UnitVector({-0.5f, 0, 0}), hbkVector3(-1, 0, 0));
    ExpectVectorNear(UnitVector({3, 0, 4}), {0.6f, 0, 0.8f});
}

TEST(UnitVector, VectorsWithoutDirectionRaise2189) {
    const Error nullVector{2189, L"Can't normalize null vector."};
    // In float, 1e-30 squared underflows to 0, so that vector has no length either; a NaN length
    // must fail too.
    for (const hbkVector3& v : {hbkVector3(0, 0, 0), hbkVector3(1e-30f, 0, 0), hbkVector3(std::nanf(""), 0, 1)}) {
        SCOPED_TRACE(v.x);
        EXPECT_EQ(ErrorOf([&] { UnitVector(v); }), nullVector);
    }
}
