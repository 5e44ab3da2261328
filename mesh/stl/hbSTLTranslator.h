#pragma once
// cadcam::hbTSTLTranslator<T>: turns the triangles of an STL file, one at a time, into the
// point and triangle vectors of a mesh (T = float or double, the mesh's coordinate type).
//
// Per triangle (TranslateTriangle):
//  1. Normal: with keepNormals the file's normal is kept unless each of its components has a
//     magnitude of at most 1e-6 (float) or 1e-12 (double); otherwise, and always without
//     keepNormals, it becomes (third - second) x (first - second), not normalised (its length
//     is twice the triangle's area).
//  2. A corner coordinate beyond +-3e38 (float) or +-1e308 (double), or not a number, raises
//     misc::hbException 3514 "Operation failed because meshes have infinity points".
//  3. The triangle is dropped when two of its corners differ by less than the mesh tolerance on
//     all three axes (strictly less; differences taken in double), or when every component of
//     its normal is below sqrt of the smallest normalised T (about 1.08e-19 float, 1.49e-154
//     double) in magnitude.
//  4. Otherwise the box of the corners grows and the triangle is appended with the normal.
//     Without Weld its corners are appended to the points in corner order (indices k, k+1,
//     k+2); with Weld each corner joins the earliest coincident point kept so far or is
//     appended (hbSTLPointWeld.h), so that the vector of all corners is never built.
//
// FinishMesh hands the vectors to the mesh: the box stored when the mesh is an hbTMesh (the
// empty box when no triangle is left), then SetData. The mesh is touched only by that last step,
// so an error before it leaves the mesh as it was.
//
// Cost: TranslateTriangle is constant time (expected, with Weld). Prepare reserves the vectors
// once for the number of triangles announced (with Weld, one point per triangle, twice what a
// closed mesh needs; more points make the vector grow).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "foundation/hbAutoPointer.h"
#include "geometry/hbBoundingBoxEmptyValue.h"
#include "mesh/hbContainerMesh.h"
#include "mesh/stl/hbSTLPointWeld.h"

namespace cadcam {

template <hbCoordinate T>
struct hbSTLLimits {
    // A normal component at most this large counts as zero (keepNormals).
    static constexpr T zeroNormalComponent = T(1e-12);
    // Coordinates beyond this magnitude are refused.
    static constexpr T largestCoordinate = T(1e308);
    // sqrt(DBL_MIN): a normal with every component below it is degenerate.
    static constexpr T degenerateNormalComponent = T(1.4916681462400413e-154);
};

template <>
struct hbSTLLimits<float> {
    static constexpr float zeroNormalComponent = 1e-6f;
    static constexpr float largestCoordinate = 3e38f;
    static constexpr float degenerateNormalComponent = 1.0842022e-19f;  // sqrt(FLT_MIN)
};

template <hbCoordinate T>
struct hbTSTLTranslator {
    using Coordinate = T;
    using Mesh = hbContainerMesh<T>;
    using Point = typename Mesh::Point;
    using Triangle = typename Mesh::Triangle;
    using PointVector = typename Mesh::PointVector;
    using TriangleVector = typename Mesh::TriangleVector;

    // The box of the corners written so far; starts as (+largest float, -largest float).
    Point boxMin;
    Point boxMax;
    // The current triangle, set by the parser before TranslateTriangle.
    Point normal;
    Point first;
    Point second;
    Point third;
    // The mesh tolerance on each axis.
    Point weldTolerance;
    Point coincidenceTolerance;
    typename Mesh::PointPointer points;
    typename Mesh::TrianglePointer triangles;
    // The vectors themselves; triangles are appended within the capacity that Prepare
    // reserved, and so are points unless a welded file has more points than triangles.
    PointVector* pointVector = nullptr;
    TriangleVector* triangleVector = nullptr;
    // The number of corners written so far (three per kept triangle).
    uint32_t pointCount = 0;
    // The weld of the corners, present between Prepare and FinishMesh when welding.
    std::optional<hbSTLPointWeld<T>> weld;

    // New empty vectors; everything else back to its start.
    void Clear();

    // Box start values, tolerances from the mesh, room for triangleCount triangles, the weld
    // when welding. triangleCount * 3 must fit in 32 bits (the parsers check it).
    void Prepare(uint32_t triangleCount, T tolerance, bool welding);

    template <bool KeepNormals, bool Weld>
    void TranslateTriangle();

    template <bool Weld>
    void FinishMesh(Mesh& mesh);
};

extern template struct hbTSTLTranslator<float>;
extern template struct hbTSTLTranslator<double>;

extern template void hbTSTLTranslator<float>::TranslateTriangle<false, false>();
extern template void hbTSTLTranslator<float>::TranslateTriangle<false, true>();
extern template void hbTSTLTranslator<float>::TranslateTriangle<true, false>();
extern template void hbTSTLTranslator<float>::TranslateTriangle<true, true>();
extern template void hbTSTLTranslator<double>::TranslateTriangle<false, false>();
extern template void hbTSTLTranslator<double>::TranslateTriangle<false, true>();
extern template void hbTSTLTranslator<double>::TranslateTriangle<true, false>();
extern template void hbTSTLTranslator<double>::TranslateTriangle<true, true>();
extern template void hbTSTLTranslator<float>::FinishMesh<false>(Mesh&);
extern template void hbTSTLTranslator<float>::FinishMesh<true>(Mesh&);
extern template void hbTSTLTranslator<double>::FinishMesh<false>(Mesh&);
extern template void hbTSTLTranslator<double>::FinishMesh<true>(Mesh&);

} // namespace cadcam
