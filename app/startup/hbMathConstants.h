#pragma once
// misc::hbMathConstants<T>: the mathematical constants of the program, each the value its
// formula gives when evaluated entirely in T (for float: atanf, logf and sqrtf of float
// arguments and float products and quotients). They are literals, so no initialiser runs for
// them; the tests check every literal against its formula.
namespace misc {

template <class T>
struct hbMathConstants;

template <>
struct hbMathConstants<float> {
    static constexpr float Sqrt2 = 1.41421354f;           // sqrt(2)
    static constexpr float OneOverSqrt2 = 0.707106769f;   // 1 / sqrt(2)
    static constexpr float Sqrt3 = 1.73205078f;           // sqrt(3)
    static constexpr float OneOverSqrt3 = 0.577350259f;   // 1 / sqrt(3)
    static constexpr float Ln2 = 0.693147182f;            // log(2)
    static constexpr float OneOverLn2 = 1.44269502f;      // 1 / log(2)
    static constexpr float Ln10 = 2.30258512f;            // log(10)
    static constexpr float OneOverLn10 = 0.434294462f;    // 1 / log(10)
    static constexpr float HalfPi = 1.57079637f;          // atan(1) * 2
    static constexpr float Pi = 3.14159274f;              // atan(1) * 4
    static constexpr float TwoPi = 6.28318548f;           // atan(1) * 8
    static constexpr float TwoOverPi = 0.636619747f;      // 1 / (atan(1) * 2)
    static constexpr float OneOverPi = 0.318309873f;      // 1 / (atan(1) * 4)
    static constexpr float OneOverTwoPi = 0.159154937f;   // 1 / (atan(1) * 8)
    static constexpr float RadToDeg = 57.2957764f;        // 180 / (atan(1) * 4)
    static constexpr float DegToRad = 0.0174532924f;      // atan(1) * 4 / 180
};

template <>
struct hbMathConstants<double> {
    static constexpr double Sqrt2 = 1.4142135623730951;
    // The quotient as computed: one unit in the last place below the double nearest 1/sqrt(2).
    static constexpr double OneOverSqrt2 = 0.70710678118654746;
    static constexpr double Sqrt3 = 1.7320508075688772;
    static constexpr double OneOverSqrt3 = 0.57735026918962584;
    static constexpr double Ln2 = 0.69314718055994529;
    static constexpr double OneOverLn2 = 1.4426950408889634;
    static constexpr double Ln10 = 2.3025850929940459;
    static constexpr double OneOverLn10 = 0.43429448190325176;
    static constexpr double HalfPi = 1.5707963267948966;
    static constexpr double Pi = 3.1415926535897931;
    static constexpr double TwoPi = 6.2831853071795862;
    static constexpr double TwoOverPi = 0.63661977236758138;
    static constexpr double OneOverPi = 0.31830988618379069;
    static constexpr double OneOverTwoPi = 0.15915494309189535;
    static constexpr double RadToDeg = 57.295779513082323;
    static constexpr double DegToRad = 0.017453292519943295;
};

} // namespace misc
