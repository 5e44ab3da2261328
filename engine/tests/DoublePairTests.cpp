// hbkDoublePair's folds and comparisons per lane give what the scalar code they stand for gives,
// bit for bit, NaNs and signed zeros included: MinOf and MaxOf are std::min and std::max with
// the accumulator first, AtMost and Above are <= and > (false with a NaN), and a mask holds in
// both lanes only where each lane's comparison holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/hbkDoublePair.h"

using namespace calvex;

namespace {

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// values whose order the folds and comparisons must treat as the scalar code does
constexpr double kValues[] = {0.0, -0.0, 1.5, -1.5, 2.0, kInf, -kInf, kNaN, 5e-324};

hbkDoublePair PairOf(double a, double b) {
    alignas(16) double p[2] = {a, b};
    return hbkDoublePair::Load(p);
}

TEST(DoublePair, MinAndMaxFoldAsStdMinAndMaxWithTheAccumulatorFirst) {
    for (double acc : kValues) {
        for (double x : kValues) {
            // each value in either lane, the other lane holding its own pair swapped
            const hbkDoublePair lo = MinOf(PairOf(acc, x), PairOf(x, acc));
            const hbkDoublePair hi = MaxOf(PairOf(acc, x), PairOf(x, acc));
            EXPECT_TRUE(SameBits(Lane0(lo), std::min(acc, x))) << acc << " " << x;
            EXPECT_TRUE(SameBits(Lane1(lo), std::min(x, acc))) << acc << " " << x;
            EXPECT_TRUE(SameBits(Lane0(hi), std::max(acc, x))) << acc << " " << x;
            EXPECT_TRUE(SameBits(Lane1(hi), std::max(x, acc))) << acc << " " << x;
        }
    }
}

TEST(DoublePair, ComparisonsHoldInBothLanesOnlyWhereEachLaneDoes) {
    for (double a : kValues) {
        for (double b : kValues) {
            const hbkDoublePair both = hbkDoublePair::Both(a), other = hbkDoublePair::Both(b);
            EXPECT_EQ(HoldsInBoth(AtMost(both, other)), a <= b) << a << " " << b;
            EXPECT_EQ(HoldsInBoth(Above(both, other)), a > b) << a << " " << b;
            // one lane failing fails the pair, in either lane
            EXPECT_EQ(HoldsInBoth(AtMost(PairOf(a, kNaN), PairOf(b, 0))), false) << a << " " << b;
            EXPECT_EQ(HoldsInBoth(Above(PairOf(1, a), PairOf(0, b))), a > b) << a << " " << b;
            EXPECT_EQ(HoldsInBoth(AtMost(both, other) & Above(PairOf(1, 1), PairOf(0, 2))), false) << a << " " << b;
            EXPECT_EQ(HoldsInBoth(AtMost(both, other) & Above(PairOf(1, 3), PairOf(0, 2))), a <= b) << a << " " << b;
        }
    }
}

} // namespace

namespace {

// CopySign and Of stand in for std::copysign and two scalars: the quadratics' roots made two at a
// time take each lane's sign from its own b, zeros, infinities and NaNs included.
TEST(DoublePair, CopySignIsStdCopySignPerLane) {
    for (double x : kValues) {
        for (double s : kValues) {
            const hbkDoublePair c = CopySign(hbkDoublePair::Of(x, -x), hbkDoublePair::Of(s, -s));
            EXPECT_TRUE(SameBits(Lane0(c), std::copysign(x, s))) << x << " " << s;
            EXPECT_TRUE(SameBits(Lane1(c), std::copysign(-x, -s))) << x << " " << s;
            const hbkDoublePair lanes = hbkDoublePair::Of(x, s);
            EXPECT_TRUE(SameBits(Lane0(lanes), x) && SameBits(Lane1(lanes), s)) << x << " " << s;
        }
    }
}

} // namespace
