// Double sine, cosine and tangent: argument reduction by q * pi (q * pi/2), pi split into
// four parts whose products with q are exact, then an odd minimax polynomial in the reduced
// argument d, with s = d * d. Rounding to the nearest integer is floor(v + 0.5).
#include <cmath>
#include <cstdint>

#include "geometry/hbMathKernels.h"

namespace {

constexpr double oneOverPi = 0.3183098861837907;
constexpr double twoOverPi = 0.6366197723675814;

// pi = piPart1 + piPart2 + piPart3 + piPart4 to about 1e-43.
constexpr double piPart1 = 3.141592651605606;
constexpr double piPart2 = 1.9841871548575973e-9;
constexpr double piPart3 = 4.5034835412693156e-18;
constexpr double piPart4 = 7.0431197303664e-27;
// The same split of pi/2.
constexpr double halfPiPart1 = 1.570796325802803;
constexpr double halfPiPart2 = 9.920935774287987e-10;
constexpr double halfPiPart3 = 2.2517417706346578e-18;
constexpr double halfPiPart4 = 3.5215598651832e-27;

// Sine polynomial in s, highest power (s^8) first.
constexpr double sineCoefficients[] = {
    -7.97255955009037868891952e-18, 2.81009972710863200091251e-15, -7.64712219118158833288484e-13,
    1.60590430605664501629054e-10,  -2.50521083763502045810755e-08, 2.75573192239198747630416e-06,
    -0.000198412698412696162806809, 0.00833333333333332974823815,  -0.166666666666666657414808,
};

// Tangent polynomial in s, highest power (s^14) first.
constexpr double tangentCoefficients[] = {
    1.01419718511083373224408e-05, -2.59519791585924697698614e-05, 5.23388081915899855325186e-05,
    -3.05033014433946488225616e-05, 7.14707504084242744267497e-05, 8.09674518280159187045078e-05,
    0.000244884931879331847054404, 0.000588505168743587154904506, 0.00145612788922812427978848,
    0.00359208743836906619142924,  0.00886323944362401618113356,  0.0218694882853846389592078,
    0.0539682539781298417636002,   0.133333333333125941821962,    0.333333333333334980164153,
};

template <std::size_t N>
double Horner(const double (&coefficients)[N], double s) {
    double u = coefficients[0];
    for (std::size_t i = 1; i < N; ++i) {
        u = u * s + coefficients[i];
    }
    return u;
}

// The low bits of the integral quotient q. Out-of-range and non-finite quotients (where the
// kernels give no meaningful result anyway) read as 0 instead of overflowing the conversion.
uint32_t QuadrantBits(double q) {
    return std::fabs(q) < 9.2e18 ? static_cast<uint32_t>(static_cast<int64_t>(q) & 0xff) : 0u;
}

double ReduceByPi(double x, double q) {
    double d = x - q * piPart1;
    d = d - q * piPart2;
    d = d - q * piPart3;
    return d - q * piPart4;
}

double ReduceByHalfPi(double x, double q) {
    double d = x - q * halfPiPart1;
    d = d - q * halfPiPart2;
    d = d - q * halfPiPart3;
    return d - q * halfPiPart4;
}

double SinePolynomial(double d) {
    const double s = d * d;
    const double u = Horner(sineCoefficients, s);
    return (u * s) * d + d;
}

} // namespace

double FastSin(double x) {
    const double q = std::floor(x * oneOverPi + 0.5);
    double d = ReduceByPi(x, q);
    if (QuadrantBits(q) & 1u) {
        d = -d;
    }
    return SinePolynomial(d);
}

double FastCos(double x) {
    const double q = 2.0 * std::floor(x * oneOverPi) + 1.0;
    double d = ReduceByHalfPi(x, q);
    if ((QuadrantBits(q) & 2u) == 0) {
        d = -d;
    }
    return SinePolynomial(d);
}

double FastTan(double x) {
    const double q = std::floor(x * twoOverPi + 0.5);
    double d = ReduceByHalfPi(x, q);
    const bool odd = (QuadrantBits(q) & 1u) != 0;
    if (odd) {
        d = -d;
    }
    const double s = d * d;
    const double t = (Horner(tangentCoefficients, s) * s) * d + d;
    return odd ? 1.0 / t : t;
}
