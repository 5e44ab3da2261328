// Atan2 leaves the floating-point environment as it found it: the exception flags, and the
// enabled traps (no trap fires inside it).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fenv.h>

#include "geometry/hbAngles2d.h"

using namespace cadcam;

namespace {

struct Arguments {
    const char* name;
    double y;
    double x;
};

// Inexact, underflowing and exact arguments.
const Arguments arguments[] = {
    {"inexact", 1, 3},
    {"underflow", 1e-300, 1e300},
    {"exact zero", 0, 1},
    {"negative x axis", 0, -1},
    {"both zero", 0, 0},
};

TEST(Angles2dEnvironment, FlagsAreLeftAsTheyWere) {
    const int flagSets[] = {0, FE_INEXACT, FE_UNDERFLOW | FE_INEXACT, FE_DIVBYZERO, FE_INVALID | FE_OVERFLOW};
    for (const int flags : flagSets) {
        for (const Arguments& a : arguments) {
            SCOPED_TRACE(a.name);
            SCOPED_TRACE(flags);
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(flags);
            const double angle = Atan2(a.y, a.x);
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), flags);
            std::feclearexcept(FE_ALL_EXCEPT);
            EXPECT_EQ(angle, std::atan2(a.y, a.x));
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Angles2dEnvironment, EnabledTrapsDoNotFireAndStayEnabled) {
    // Underflow only: the test's own arithmetic raises inexact all the time.
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_NE(::feenableexcept(FE_UNDERFLOW), -1);
    const double tiny = Atan2(1e-300, 1e300);
    const int traps = ::fegetexcept();
    const int flags = std::fetestexcept(FE_UNDERFLOW);
    ::fedisableexcept(FE_UNDERFLOW);
    EXPECT_EQ(traps, FE_UNDERFLOW);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(tiny, std::atan2(1e-300, 1e300));
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace
