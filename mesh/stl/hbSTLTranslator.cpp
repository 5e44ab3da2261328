/*
 * Filters triangles one by one and collects the survivors in two vectors that are handed to a mesh
 * at the end. Clear creates the vectors and must run before Prepare, which writes through the raw
 * pointers to them. For each triangle the caller then fills the normal and the three corners and
 * calls TranslateTriangle, and FinishMesh closes the sequence. The Weld argument has to agree with
 * the welding flag given to Prepare, since the welding branch uses the weld object that only this
 * flag creates.
 */
#include "mesh/stl/hbSTLTranslator.h"

#include <algorithm>
#include <limits>

#include "geometry/hb3dBoundingBox.h"
#include "mesh/hbMeshErrors.h"
#include "mesh/hbTMesh.h"
#include "mesh/hbTriangleNormals.h"
#include "mesh/stl/hbSTLPointWeld.h"

namespace cadcam {
namespace {

template <hbCoordinate T>
bool IsWithinLimit(const hbTPoint3d<T>& p) {
    constexpr T limit = hbSTLLimits<T>::largestCoordinate;
    // Written so that a NaN fails too.
    return std::fabs(p.x) <= limit && std::fabs(p.y) <= limit && std::fabs(p.z) <= limit;
}

// True when a and b differ by less than the tolerance on all three axes.
template <hbCoordinate T>
bool AreCoincident(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b, const hbTPoint3d<T>& tolerance) {
    // The comparison is strict, so with a tolerance of 0 not even identical corners are
    // coincident.
    return std::fabs(double(a.x) - double(b.x)) < double(tolerance.x) &&
           std::fabs(double(a.y) - double(b.y)) < double(tolerance.y) &&
           std::fabs(double(a.z) - double(b.z)) < double(tolerance.z);
}

template <hbCoordinate T>
bool AllBelow(const hbTPoint3d<T>& v, T bound, bool orEqual) {
    // The inclusive form serves the test for a missing file normal, the strict one the test for a
    // degenerate triangle.
    if (orEqual)
        return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound;
    return std::fabs(v.x) < bound && std::fabs(v.y) < bound && std::fabs(v.z) < bound;
}

} // namespace

template <hbCoordinate T>
void hbTSTLTranslator<T>::Clear() {
    *this = hbTSTLTranslator();
    // The vectors are created after the assignment above, which would otherwise replace their
    // owners and null the raw pointers again.
    points.Reset(new PointVector());
    triangles.Reset(new TriangleVector());
    pointVector = points.get();
    triangleVector = triangles.get();
}

template <hbCoordinate T>
void hbTSTLTranslator<T>::Prepare(uint32_t triangleCount, T tolerance, bool welding) {
    // The largest float on every axis, for the double reader too.
    constexpr T start = T(std::numeric_limits<float>::max());
    // The box starts inside out so that the first corner sets both ends: x = 5 gives min 5 and max
    // 5.
    boxMin = Point(start, start, start);
    boxMax = Point(-start, -start, -start);
    weldTolerance = Point(tolerance, tolerance, tolerance);
    coincidenceTolerance = weldTolerance;
    triangleVector->clear();
    pointVector->clear();
    triangleVector->reserve(triangleCount);
    // Widened before the multiplication, so that the product is not formed in 32 bits.
    pointVector->reserve(welding ? std::size_t{triangleCount} : std::size_t{triangleCount} * 3);
    pointCount = 0;
    // For 1000 triangles the weld makes room for 500 + 125 + 16 = 641 points.
    if (welding)
        // A closed mesh has about half as many points as triangles, an open one a few more.
        weld.emplace(tolerance, std::size_t{triangleCount} / 2 + triangleCount / 8 + 16);
    else
        weld.reset();
}

template <hbCoordinate T>
template <bool KeepNormals, bool Weld>
void hbTSTLTranslator<T>::TranslateTriangle() {
    if (!KeepNormals || AllBelow(normal, hbSTLLimits<T>::zeroNormalComponent, true))
        normal = ComputeTriangleNormal(first, second, third);
    // Checked before the drop tests, so even a triangle that they would discard raises the error.
    if (!IsWithinLimit(first) || !IsWithinLimit(second) || !IsWithinLimit(third))
        ThrowMeshInfinityPoints();
    if (AreCoincident(first, second, coincidenceTolerance) || AreCoincident(second, third, coincidenceTolerance) ||
        AreCoincident(third, first, coincidenceTolerance))
        return;
    // Corners in a line, such as x = 0, 1, 2 on one axis, give a computed normal of zero and end
    // here. A normal kept from the file is tested as it stands and says nothing about the corners.
    if (AllBelow(normal, hbSTLLimits<T>::degenerateNormalComponent, false))
        return;
    // The box grows only after the drop tests, so discarded triangles leave no trace in it.
    for (const Point* corner : {&first, &second, &third}) {
        boxMax = Point(std::max(boxMax.x, corner->x), std::max(boxMax.y, corner->y), std::max(boxMax.z, corner->z));
        boxMin = Point(std::min(boxMin.x, corner->x), std::min(boxMin.y, corner->y), std::min(boxMin.z, corner->z));
    }
    Triangle& triangle = triangleVector->emplace_back();
    triangle.normal = normal;
    if constexpr (Weld) {
        // The corners go in file order because the earliest point wins; another order would change
        // the indices. The triangle reference stays valid, as Add appends to the point vector
        // only.
        triangle.vertexIndices[0] = weld->Add(first, *pointVector);
        triangle.vertexIndices[1] = weld->Add(second, *pointVector);
        triangle.vertexIndices[2] = weld->Add(third, *pointVector);
    } else {
        // The third kept triangle, for example, starts at pointCount 6 and gets the indices 6, 7
        // and 8.
        triangle.vertexIndices[0] = pointCount;
        triangle.vertexIndices[1] = pointCount + 1;
        triangle.vertexIndices[2] = pointCount + 2;
        pointVector->push_back(first);
        pointVector->push_back(second);
        pointVector->push_back(third);
    }
    // Advances with welding too, where it is no index but still tells FinishMesh whether a
    // triangle was kept.
    pointCount += 3;
}

template <hbCoordinate T>
template <bool Weld>
void hbTSTLTranslator<T>::FinishMesh(Mesh& mesh) {
    weld.reset();  // its memory is not needed any more
    // A mesh of another class gets the vectors without the box.
    if (auto* boxedMesh = dynamic_cast<hbTMesh<T>*>(&mesh)) {
        // Without triangles the accumulated corners still hold their start values: the empty
        // box says "nothing" instead of a box over the whole float range.
        boxedMesh->SetBoundingBox(pointCount == 0 ? hb3dBoundingBox<T>() : hb3dBoundingBox<T>(boxMin, boxMax));
    }
    mesh.SetData(points, triangles);
}

template struct hbTSTLTranslator<float>;
template struct hbTSTLTranslator<double>;

// Instantiating the struct does not instantiate its member templates, so each combination is
// listed here, matching the extern declarations in the header. A new coordinate type needs its
// lines in both places.
template void hbTSTLTranslator<float>::TranslateTriangle<false, false>();
template void hbTSTLTranslator<float>::TranslateTriangle<false, true>();
template void hbTSTLTranslator<float>::TranslateTriangle<true, false>();
template void hbTSTLTranslator<float>::TranslateTriangle<true, true>();
template void hbTSTLTranslator<double>::TranslateTriangle<false, false>();
template void hbTSTLTranslator<double>::TranslateTriangle<false, true>();
template void hbTSTLTranslator<double>::TranslateTriangle<true, false>();
template void hbTSTLTranslator<double>::TranslateTriangle<true, true>();
template void hbTSTLTranslator<float>::FinishMesh<false>(Mesh&);
template void hbTSTLTranslator<float>::FinishMesh<true>(Mesh&);
template void hbTSTLTranslator<double>::FinishMesh<false>(Mesh&);
template void hbTSTLTranslator<double>::FinishMesh<true>(Mesh&);

} // namespace cadcam
