/*
 * Describes a diamond tool's flank in two matching forms and intersects lines with it.
 * BuildClearanceFrame comes first and fills a frame from the tool angles. Evaluate then gives
 * points, generators and normals of that frame by angle, while BuildClearanceQuadric turns the
 * same frame into a matrix that IntersectLineQuadric solves against a line. Both forms shrink the
 * radius by the same amount for a given u, so their surfaces agree up to rounding.
 */
#include "toolmesh/diamond/hbClearanceFrame.h"

#include <cmath>

#include "geometry/hbMathKernels.h"

namespace cadcam {
namespace {

// Trigonometry in double, rounded to T.
template <hbCoordinate T>
T Sin(T a) {
    return static_cast<T>(FastSin(static_cast<double>(a)));
}
template <hbCoordinate T>
T Cos(T a) {
    return static_cast<T>(FastCos(static_cast<double>(a)));
}
template <hbCoordinate T>
T Tan(T a) {
    return static_cast<T>(FastTan(static_cast<double>(a)));
}

// Degrees per radian, as the rotation takes its angle.
constexpr double degreesPerRadian = 57.29577951308232;

template <hbCoordinate T>
hbMatrix4x4<T> Transposed(const hbMatrix4x4<T>& m) {
    hbMatrix4x4<T> t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t[i][j] = m[j][i];
    return t;
}

// (u, uw)^T Q (v, vw): the bilinear form of the quadric.
template <hbCoordinate T>
T Form(const hbMatrix4x4<T>& q, const hbTPoint3d<T>& u, T uw, const hbTPoint3d<T>& v, T vw) {
    // The fourth coordinate is 1 for a point and 0 for a direction, so a translation inside the
    // matrix shifts points but leaves directions alone.
    const T a[4] = {u.x, u.y, u.z, uw};
    const T b[4] = {v.x, v.y, v.z, vw};
    T sum = 0;
    for (int i = 0; i < 4; ++i) {
        T row = 0;
        for (int j = 0; j < 4; ++j)
            row += q[i][j] * b[j];
        sum += a[i] * row;
    }
    return sum;
}

} // namespace

template <hbCoordinate T>
void hbClearanceFrame<T>::Evaluate(T phi, hbTPoint3d<T>& point, hbTPoint3d<T>& generator, hbTPoint3d<T>& normal,
                                   T u) const {
    const hbTPoint3d<T> radial = Cos(phi) * reference + Sin(phi) * Cross(axis, reference);
    // Moving a cone inward by u along its normal shortens the radius across the axis by u /
    // cosine: with cosine 0.5 and u = 0.01 it drops by 0.02. The point lies in the cross section
    // through centre.
    point = centre + (radius - u / cosine) * radial;
    generator = axis + slope * radial;
    // Perpendicular to generator, since axis and radial are perpendicular unit vectors: the dot
    // product is slope - slope = 0.
    normal = radial - slope * axis;
}

template <hbCoordinate T>
void BuildClearanceFrame(T noseRadius, bool conical, T clearanceAngle, T rakeAngle, hbClearanceFrame<T>& frame,
                         hbTPoint3d<T>& noseCentre) {
    const T e = conical ? Cos(rakeAngle) : Cos(clearanceAngle + rakeAngle);
    noseCentre = hbTPoint3d<T>(-noseRadius * Sin(rakeAngle) / e, 0, noseRadius * Cos(rakeAngle) / e);
    frame.centre = noseCentre;
    if (conical) {
        frame.axis = hbTPoint3d<T>(1, 0, 0);
        frame.reference = hbTPoint3d<T>(0, 0, -1);
        frame.radius = Tan(clearanceAngle) * noseCentre.x + noseRadius;
        frame.slope = Tan(clearanceAngle);
        frame.cosine = Cos(clearanceAngle);
    } else {
        const T s = Sin(clearanceAngle), c = Cos(clearanceAngle);
        frame.axis = hbTPoint3d<T>(c, 0, -s);
        frame.reference = hbTPoint3d<T>(-s, 0, -c);
        frame.radius = noseRadius;
        frame.slope = 0;
        frame.cosine = 1;
    }
}

template <hbCoordinate T>
void BuildClearanceQuadric(hbMatrix4x4<T>& quadric, const hbClearanceFrame<T>& frame, T clearanceAngle, bool conical,
                           T u) {
    // Must stay the same reduction as in Evaluate; clearanceAngle and conical therefore have to be
    // the values the frame was built with.
    const T reduced = conical ? frame.radius - u / Cos(clearanceAngle) : frame.radius - u;
    hbMatrix4x4<T> local;
    for (int i = 0; i < 4; ++i)
        local[i][i] = 0;
    local[0][0] = -frame.slope * frame.slope;
    local[1][1] = 1;
    local[2][2] = 1;
    local[3][3] = -reduced * reduced;
    // The mixed term sits whole in one entry instead of halved over two, so the matrix of a sloped
    // cone is not symmetric.
    local[3][0] = -2 * reduced * frame.slope;
    const hbMatrix4x4<T> translation = MakeTranslation4x4<T>(-frame.centre);
    const hbMatrix4x4<T> rotation =
        conical ? hbMatrix4x4<T>()
                : MakeRotation4x4<T>(hbTPoint3d<T>(0, 1, 0), -static_cast<double>(clearanceAngle) * degreesPerRadian);
    // Read from the right: a point is moved to the centre first, then turned. Swapping the two
    // would turn it about the tool's origin instead.
    quadric = Transposed(translation) * Transposed(rotation) * local * rotation * translation;
}

template <hbCoordinate T>
bool IntersectLineQuadric(const hbMatrix4x4<T>& quadric, const hbTPoint3d<T>& direction, const hbTPoint3d<T>& origin,
                          hbTPoint3d<T>& point) {
    const T a = Form(quadric, direction, T(0), direction, T(0));
    if (a == 0)
        return false;
    // Both orders are needed because the matrix need not be symmetric; doubling one of them would
    // give a wrong b for a cone.
    const T b = Form(quadric, origin, T(1), direction, T(0)) + Form(quadric, direction, T(0), origin, T(1));
    const T c = Form(quadric, origin, T(1), origin, T(1));
    const T h = b / a;
    const T disc = h * h / 4 - c / a;
    // Written negated so that a NaN is refused as well; 0, a line that touches the surface, is
    // accepted.
    if (!(disc >= 0))
        return false;
    // After the division by a this is the smaller root for either sign of a. For a cylinder of
    // radius 1 about x, origin (0, 0, 2) and direction (0, 0, -1): a = 1, b = -4, c = 3, disc = 1,
    // t = 1, point (0, 0, 1).
    const T t = -h / 2 - std::sqrt(disc);
    const hbTPoint3d<T> found = origin + t * direction;
    if (!std::isfinite(found.x) || !std::isfinite(found.y) || !std::isfinite(found.z))
        return false;
    point = found;
    return true;
}

template struct hbClearanceFrame<float>;
template struct hbClearanceFrame<double>;
template void BuildClearanceFrame(float, bool, float, float, hbClearanceFrame<float>&, hbTPoint3d<float>&);
template void BuildClearanceFrame(double, bool, double, double, hbClearanceFrame<double>&, hbTPoint3d<double>&);
template void BuildClearanceQuadric(hbMatrix4x4<float>&, const hbClearanceFrame<float>&, float, bool, float);
template void BuildClearanceQuadric(hbMatrix4x4<double>&, const hbClearanceFrame<double>&, double, bool, double);
template bool IntersectLineQuadric(const hbMatrix4x4<float>&, const hbTPoint3d<float>&, const hbTPoint3d<float>&,
                                   hbTPoint3d<float>&);
template bool IntersectLineQuadric(const hbMatrix4x4<double>&, const hbTPoint3d<double>&, const hbTPoint3d<double>&,
                                   hbTPoint3d<double>&);

} // namespace cadcam
