#pragma once
// cadcam::hbTPoint2d<T>: a point or vector of the plane, fields x then y; T is float or double.
//
// A plain value record: copied by value, no invariants. Equality is exact, coordinate by
// coordinate (no tolerance); `ArePointsCoincident` is the tolerance test (squared distance at
// most 1e-24). Sequences of points (std::vector) compare equal when they have the same size
// and equal points pairwise.
#include <cmath>
#include <type_traits>

#include "geometry/hbCoordinate.h"
#include "geometry/hbGeometryTolerances.h"

namespace cadcam {

template <hbCoordinate T>
struct hbTPoint2d {
    T x = 0;
    T y = 0;

    constexpr hbTPoint2d() = default;
    constexpr hbTPoint2d(T px, T py) : x(px), y(py) {}
    // Changes precision between the float and double twins.
    template <hbCoordinate U>
    constexpr explicit hbTPoint2d(const hbTPoint2d<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)) {}

    constexpr bool operator==(const hbTPoint2d&) const = default;

    constexpr hbTPoint2d& operator+=(const hbTPoint2d& v) { x += v.x; y += v.y; return *this; }
    constexpr hbTPoint2d& operator-=(const hbTPoint2d& v) { x -= v.x; y -= v.y; return *this; }
    constexpr hbTPoint2d& operator*=(T f) { x *= f; y *= f; return *this; }
    constexpr hbTPoint2d& operator/=(T f) { x /= f; y /= f; return *this; }
};

template <hbCoordinate T>
constexpr hbTPoint2d<T> operator+(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) { return {a.x + b.x, a.y + b.y}; }
template <hbCoordinate T>
constexpr hbTPoint2d<T> operator-(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) { return {a.x - b.x, a.y - b.y}; }
template <hbCoordinate T>
constexpr hbTPoint2d<T> operator-(const hbTPoint2d<T>& a) { return {-a.x, -a.y}; }
template <hbCoordinate T>
constexpr hbTPoint2d<T> operator*(const hbTPoint2d<T>& a, std::type_identity_t<T> f) { return {a.x * f, a.y * f}; }
template <hbCoordinate T>
constexpr hbTPoint2d<T> operator*(std::type_identity_t<T> f, const hbTPoint2d<T>& a) { return {f * a.x, f * a.y}; }
template <hbCoordinate T>
constexpr hbTPoint2d<T> operator/(const hbTPoint2d<T>& a, std::type_identity_t<T> f) { return {a.x / f, a.y / f}; }

// a.x b.x + a.y b.y
template <hbCoordinate T>
constexpr T Dot(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) { return a.x * b.x + a.y * b.y; }
// The z component of the 3D cross product a x b: a.x b.y - a.y b.x (positive when b turns
// counterclockwise from a).
template <hbCoordinate T>
constexpr T Cross(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) { return a.x * b.y - a.y * b.x; }
template <hbCoordinate T>
constexpr T SquaredLength(const hbTPoint2d<T>& v) { return v.x * v.x + v.y * v.y; }
template <hbCoordinate T>
T Length(const hbTPoint2d<T>& v) { return std::sqrt(SquaredLength(v)); }
template <hbCoordinate T>
constexpr T SquaredDistance(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) { return SquaredLength(b - a); }
template <hbCoordinate T>
T Distance(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) { return Length(b - a); }
// True when the squared distance of a and b is at most 1e-24.
template <hbCoordinate T>
constexpr bool ArePointsCoincident(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) {
    return static_cast<double>(SquaredDistance(a, b)) <= hbSquaredDistanceTolerance;
}

} // namespace cadcam
