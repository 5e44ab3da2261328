#pragma once
// cadcam::hbTPoint3d<T>: a point or vector of space, fields x, y, z; T is float or double.
//
// A plain value record: copied by value, no invariants. Equality is exact, coordinate by
// coordinate; `ArePointsCoincident` is the tolerance test (squared distance at most 1e-24).
// Cross products are right-handed.
#include <cmath>
#include <type_traits>

#include "geometry/hbCoordinate.h"
#include "geometry/hbGeometryTolerances.h"

namespace cadcam {

template <hbCoordinate T>
struct hbTPoint3d {
    T x = 0;
    T y = 0;
    T z = 0;

    constexpr hbTPoint3d() = default;
    constexpr hbTPoint3d(T px, T py, T pz) : x(px), y(py), z(pz) {}
    // Changes precision between the float and double twins.
    template <hbCoordinate U>
    constexpr explicit hbTPoint3d(const hbTPoint3d<U>& other)
        : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)), z(static_cast<T>(other.z)) {}

    constexpr bool operator==(const hbTPoint3d&) const = default;

    constexpr hbTPoint3d& operator+=(const hbTPoint3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr hbTPoint3d& operator-=(const hbTPoint3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr hbTPoint3d& operator*=(T f) { x *= f; y *= f; z *= f; return *this; }
    constexpr hbTPoint3d& operator/=(T f) { x /= f; y /= f; z /= f; return *this; }
};

template <hbCoordinate T>
constexpr hbTPoint3d<T> operator+(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
template <hbCoordinate T>
constexpr hbTPoint3d<T> operator-(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
template <hbCoordinate T>
constexpr hbTPoint3d<T> operator-(const hbTPoint3d<T>& a) { return {-a.x, -a.y, -a.z}; }
template <hbCoordinate T>
constexpr hbTPoint3d<T> operator*(const hbTPoint3d<T>& a, std::type_identity_t<T> f) { return {a.x * f, a.y * f, a.z * f}; }
template <hbCoordinate T>
constexpr hbTPoint3d<T> operator*(std::type_identity_t<T> f, const hbTPoint3d<T>& a) { return {f * a.x, f * a.y, f * a.z}; }
template <hbCoordinate T>
constexpr hbTPoint3d<T> operator/(const hbTPoint3d<T>& a, std::type_identity_t<T> f) { return {a.x / f, a.y / f, a.z / f}; }

template <hbCoordinate T>
constexpr T Dot(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// a x b = (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x)
template <hbCoordinate T>
constexpr hbTPoint3d<T> Cross(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
template <hbCoordinate T>
constexpr T SquaredLength(const hbTPoint3d<T>& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
template <hbCoordinate T>
T Length(const hbTPoint3d<T>& v) { return std::sqrt(SquaredLength(v)); }
template <hbCoordinate T>
constexpr T SquaredDistance(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) { return SquaredLength(b - a); }
template <hbCoordinate T>
T Distance(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) { return Length(b - a); }
// True when the squared distance of a and b is at most 1e-24.
template <hbCoordinate T>
constexpr bool ArePointsCoincident(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) {
    return static_cast<double>(SquaredDistance(a, b)) <= hbSquaredDistanceTolerance;
}

} // namespace cadcam
