#pragma once
// Orders and the tolerance test of space points used by welding and merging.
//
// cadcam::hbPointLessWithTolerance<T>: the tolerant lexicographic order with tolerance t. a is
//   less than b when |a.x - b.x| > t and a.x < b.x; else when |a.y - b.y| > t and a.y < b.y;
//   else when |a.z - b.z| > t and a.z < b.z. Differences are taken in T; a difference of exactly
//   t counts as within. Points whose three differences are all within t are equivalent.
//   This is NOT a strict weak ordering (equivalence is not transitive, and three points can
//   even form a cycle a < b < c < a), so it must never drive std::sort, std::set or any other
//   algorithm that needs one. It serves as a plain pairwise test.
//
// cadcam::ArePointsWithinTolerance: the weld test. True when |a.x - b.x|, |a.y - b.y| and
//   |a.z - b.z| are all at most t, the differences taken in double (exact for float points).
//   Welding and merging never join a point that has a NaN or an infinite coordinate.
//
// cadcam::hbPointLexicalLess<T>: the exact lexicographic order on x, then y, then z; a strict
//   weak ordering: NaN coordinates compare equal to each other and greater than any number,
//   -0 and +0 are equal. Welding leaves points in this order.
#include <cmath>

#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
struct hbPointLessWithTolerance {
    T tolerance;

    explicit hbPointLessWithTolerance(T t) : tolerance(t) {}

    bool operator()(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) const {
        if (std::fabs(a.x - b.x) > tolerance)
            return a.x < b.x;
        if (std::fabs(a.y - b.y) > tolerance)
            return a.y < b.y;
        if (std::fabs(a.z - b.z) > tolerance)
            return a.z < b.z;
        return false;
    }
};

template <hbCoordinate T>
bool ArePointsWithinTolerance(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b, double tolerance) {
    return std::fabs(double(a.x) - double(b.x)) <= tolerance && std::fabs(double(a.y) - double(b.y)) <= tolerance &&
           std::fabs(double(a.z) - double(b.z)) <= tolerance;
}

template <hbCoordinate T>
struct hbPointLexicalLess {
    // a before b on one coordinate: numbers ascending, NaN after every number.
    static bool CoordinateLess(T a, T b) {
        if (std::isnan(a))
            return false;
        return std::isnan(b) || a < b;
    }

    bool operator()(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) const {
        if (CoordinateLess(a.x, b.x))
            return true;
        if (CoordinateLess(b.x, a.x))
            return false;
        if (CoordinateLess(a.y, b.y))
            return true;
        if (CoordinateLess(b.y, a.y))
            return false;
        return CoordinateLess(a.z, b.z);
    }
};

} // namespace cadcam
