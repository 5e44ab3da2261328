/*
 * Pins the constants used at start-up to values worked out at run time, and checks how the
 * program's folder is derived from its path. The mathematical constants are compared bit for bit
 * with their formulas through one table template, instantiated for float and for double. The
 * remaining tests use the box, vector and NaN constants the way calling code would, so a wrong
 * sign or a swapped corner shows up.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>

#include "app/startup/hbMathConstants.h"
#include "app/startup/hbModuleDirectory.h"
#include "app/startup/hbStartupConstants.h"
#include "foundation/hbTextConversion.h"

namespace {

// One constant: its name for the failure message, the stored literal, and the formula's result in
// the same type T.
template <class T>
struct Row {
    const char* name;
    T value;
    T formula;
};

// Every constant against its formula evaluated in its own precision, bit for bit.
template <class T>
std::vector<Row<T>> Rows() {
    using C = misc::hbMathConstants<T>;
    const T one = 1, two = 2, three = 3, ten = 10, half = 180;
    // atan(1) is a quarter of pi, so 2, 4 and 8 times it give half pi, pi and two pi. Multiplying
    // by a power of two is exact, so these add no rounding of their own.
    const T a = std::atan(one);
    return {
        {"Sqrt2", C::Sqrt2, std::sqrt(two)},
        {"OneOverSqrt2", C::OneOverSqrt2, one / std::sqrt(two)},
        {"Sqrt3", C::Sqrt3, std::sqrt(three)},
        {"OneOverSqrt3", C::OneOverSqrt3, one / std::sqrt(three)},
        {"Ln2", C::Ln2, std::log(two)},
        {"OneOverLn2", C::OneOverLn2, one / std::log(two)},
        {"Ln10", C::Ln10, std::log(ten)},
        {"OneOverLn10", C::OneOverLn10, one / std::log(ten)},
        {"HalfPi", C::HalfPi, a * T(2)},
        {"Pi", C::Pi, a * T(4)},
        {"TwoPi", C::TwoPi, a * T(8)},
        {"TwoOverPi", C::TwoOverPi, one / (a * T(2))},
        {"OneOverPi", C::OneOverPi, one / (a * T(4))},
        {"OneOverTwoPi", C::OneOverTwoPi, one / (a * T(8))},
        {"RadToDeg", C::RadToDeg, half / (a * T(4))},
        {"DegToRad", C::DegToRad, a * T(4) / half},
    };
}

} // namespace

TEST(MathConstantsTest, FloatLiteralsAreTheirFormulasInFloat) {
    // Comparing the bit patterns leaves no tolerance: a literal that is one unit in the last place
    // off fails.
    for (const Row<float>& row : Rows<float>())
        EXPECT_EQ(std::bit_cast<uint32_t>(row.value), std::bit_cast<uint32_t>(row.formula)) << row.name;
}

TEST(MathConstantsTest, DoubleLiteralsAreTheirFormulasInDouble) {
    for (const Row<double>& row : Rows<double>())
        EXPECT_EQ(std::bit_cast<uint64_t>(row.value), std::bit_cast<uint64_t>(row.formula)) << row.name;
    // One unit in the last place below the double nearest to 1/sqrt(2).
    EXPECT_EQ(std::nextafter(misc::hbMathConstants<double>::OneOverSqrt2, 1.0), std::sqrt(0.5));
}

TEST(MathConstantsTest, PiAndTheAngleConversionsAgreeInFloat) {
    using C = misc::hbMathConstants<float>;
    EXPECT_EQ(C::Pi, 3.14159274f);
    // Volatile makes the compiler read the values at run time, so the products below are real
    // float multiplications and not folded constants.
    volatile float degToRad = C::DegToRad, radToDeg = C::RadToDeg, pi = C::Pi;
    EXPECT_EQ(degToRad * 180.0f, C::Pi);
    EXPECT_EQ(radToDeg * pi, 180.0f);
    EXPECT_EQ(misc::hbMathConstants<double>::Pi, 3.1415926535897931);
    EXPECT_EQ(C::OneOverSqrt2, 0.707106769f);
}

TEST(StartupConstantsTest, UnitDiagonalHasUnitLength) {
    EXPECT_EQ(hbkUnitDiagonal3f.x, 1.0f / std::sqrt(3.0f));
    const float length = std::sqrt(hbkUnitDiagonal3f.x * hbkUnitDiagonal3f.x + hbkUnitDiagonal3f.y * hbkUnitDiagonal3f.y +
                                   hbkUnitDiagonal3f.z * hbkUnitDiagonal3f.z);
    // The component and its squares are rounded, so the length may miss 1 by about one epsilon.
    EXPECT_NEAR(length, 1.0f, FLT_EPSILON);
}

TEST(StartupConstantsTest, BoxGrownFromEmptyByOnePointIsThatPoint) {
    // The empty box has its corners inverted, so the first point replaces both: min[0] goes from
    // 3.40282347e38 to -2.5, and max[0] rises to -2.5 as well.
    auto box = hbkBoxConstants<float>::Empty;
    const std::array<float, 3> point = {-2.5f, 7, 1e-3f};
    for (int i = 0; i < 3; ++i) {
        box.min[i] = std::min(box.min[i], point[i]);
        box.max[i] = std::max(box.max[i], point[i]);
    }
    EXPECT_EQ(box.min, point);
    EXPECT_EQ(box.max, point);
    EXPECT_EQ(hbkBoxConstants<float>::Empty.min[0], 3.40282347e38f);
    EXPECT_EQ(hbkBoxConstants<float>::Infinite.max[2], 1e30f);
}

TEST(StartupConstantsTest, NotANumberAndVectorLanes) {
    volatile float nan = hbFloatNaN;
    // NaN is the one floating-point value that compares unequal to itself.
    EXPECT_NE(nan, nan);
    EXPECT_EQ(misc::hbSimdConstants::HugeXYZ, (std::array<float, 4>{3e38f, 3e38f, 3e38f, 0}));
    EXPECT_EQ(misc::hbSimdConstants::SqrtFltMinXYZ[0], std::sqrt(FLT_MIN));
    EXPECT_EQ(misc::hbSimdConstants::SqrtDblMinXYZ[2], std::sqrt(DBL_MIN));
    EXPECT_EQ(misc::hbSimdConstants::AbsMask[3], 0x7FFFFFFFu);
    EXPECT_STREQ(kMessageMapResourceType, "HBMSGMAP");
}

TEST(ModuleDirectoryTest, IsTheProgramFolderWithoutSeparator) {
    EXPECT_EQ(ModuleDirectoryOf(misc::hbString(L"/tools/app")).GetText(), L"/tools");
    // Directly under the root the separator is kept, as it is the whole folder name; a path
    // without a separator gives an empty folder.
    EXPECT_EQ(ModuleDirectoryOf(misc::hbString(L"/app")).GetText(), L"/");
    EXPECT_EQ(ModuleDirectoryOf(misc::hbString(L"app")).GetText(), L"");
    const std::wstring& own = ModuleDirectory().GetText();
    ASSERT_FALSE(own.empty());
    EXPECT_NE(own.back(), L'/');
    // The test program has to be built under the name app_tests, or this lookup fails.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(own) / "app_tests"));
}
