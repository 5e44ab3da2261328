/*
 * Builds the mesh as a stack of cross-sections that share one point layout, so the stitching and
 * the caps work on index arithmetic alone and look up no coordinates. GetMesh has BuildSection
 * append each section to one point array, notes where it starts and how many points it has, then
 * adds the first cap, the strips between neighbouring sections and the last cap. The layout
 * written by BuildSection is therefore a contract: a change in its point order must be carried
 * into StitchSections, ZipArcChains and both cap loops. Normals come last, computed from the
 * finished triangles.
 */
#include "toolmesh/hbSpeedShapeToolMeshCreator.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "geometry/hbMathKernels.h"
#include "toolmesh/hbRecomputeTriangleNormals.h"

namespace cadcam {

namespace {

constexpr double degree = 0.017453292519943295;
constexpr double halfPi = 1.5707963267948966;

[[noreturn]] void Refuse(const misc::hbString& text) {
    throw misc::hbException(0, misc::hbString(L"hbSpeedShapeToolMeshCreator: ") + text);
}

misc::hbString Number(double value) { return misc::ToString(value, 0); }

// The corner order a, b, c fixes the side the triangle faces. The normal is not set here; GetMesh
// has it computed for the whole mesh at the end.
template <hbCoordinate T>
void AddTriangle(typename hbTMesh<T>::TriangleVector& triangles, uint32_t a, uint32_t b, uint32_t c) {
    typename hbTMesh<T>::Triangle triangle;
    triangle.vertexIndices[0] = a;
    triangle.vertexIndices[1] = b;
    triangle.vertexIndices[2] = c;
    triangles.push_back(triangle);
}

} // namespace

template <hbCoordinate T>
hbSpeedShapeToolMeshCreator<T>::hbSpeedShapeToolMeshCreator(const hbSpeedShapeTool& tool) : tool(tool) {}

template <hbCoordinate T>
hbSpeedShapeToolMeshCreator<T>::~hbSpeedShapeToolMeshCreator() = default;

template <hbCoordinate T>
std::size_t hbSpeedShapeToolMeshCreator<T>::BuildSection(double x, PointVector& points, double step) const {
    const double P0 = tool.GetTipWidth();
    const double P2 = tool.GetCornerRadius();
    const double P3 = tool.GetProfileHeight();
    const double P4 = tool.GetSideAngle();
    const double P5 = tool.GetClearanceAngle();
    const double P6 = tool.GetSideRadius();
    // Must run before the range checks, because a NaN corner radius would pass the test P2 < 0.
    for (const double value : {P0, P2, P3, P4, P5, P6, x, step})
        if (!std::isfinite(value))
            Refuse(L"the tip width, corner radius, profile height, side angle, clearance angle, side radius, "
                   L"section position and step length must be finite numbers.");
    if (P2 < 0)
        Refuse(L"the corner radius " + Number(P2) + L" must not be negative.");
    // The strict bounds keep both tangents finite and the corner arc, 90 degrees less the side
    // angle, between 0 and 180 degrees.
    if (!(std::abs(P4) < 90) || !(std::abs(P5) < 90))
        Refuse(L"the side angle " + Number(P4) + L" and the clearance angle " + Number(P5) +
               L" must lie between -90 and 90 degrees.");
    // Keeps the square root below real: P6 * P6 - x * x cannot be negative once P6 reaches |x|.
    if (!(P6 >= std::abs(x)))
        Refuse(L"the side radius " + Number(P6) + L" does not reach the section at x = " + Number(x) +
               L" (the body is 2.09 long).");
    if (!(step > 0))
        Refuse(L"the arc step length " + Number(step) + L" must be greater than 0.");

    const double a4 = P4 * degree;
    const double a5 = P5 * degree;
    const double tan4 = FastTan(a4);
    const double tan5 = FastTan(a5);
    // Relief of the section at x, taken off each side. With P6 = 2.5 and x = -1.5 the root is 2,
    // so s = 0.5; at x = 0 it is 0.
    const double s = P6 - std::sqrt(P6 * P6 - x * x);
    const double W = P0 / 2 + P3 * tan4;
    // GetMesh passes x values of 0 or less, so with positive angles subtracting the tangent terms
    // moves the corner centres outwards and upwards towards the back.
    const double Yc = P0 / 2 - P2 - s - tan4 * tan5 * x;
    const double Zc = P2 - tan5 * x;
    const auto point = [&](double y, double z) {
        points.emplace_back(static_cast<T>(x), static_cast<T>(y), static_cast<T>(z));
    };
    // These three points must come first and in this order: the other methods address them as
    // offsets 0, 1 and 2 from the section's start.
    point(0, P3);
    point(-(W - s), P3);
    point(W - s, P3);
    const double arc = halfPi - a4;
    // Rounds to the nearest whole number of steps. With P2 = 0.5, P4 = 0 and step 0.005 the arc
    // holds 157.08 steps, so n = 157 and the section has 319 points.
    const double steps = std::floor(arc * P2 / step + 0.5);
    // The limit is applied while the value is still a double, since converting one too large for
    // uint64_t is undefined.
    const uint64_t n = steps > static_cast<double>(maxCornerSteps) ? maxCornerSteps : static_cast<uint64_t>(steps);
    for (uint64_t j = 0; j <= n; ++j) {
        // With n = 0 the loop runs once, and this avoids 0 / 0: each corner becomes the single
        // point at angle 0, its lowest.
        const double theta = n == 0 ? 0.0 : static_cast<double>(j) * arc / static_cast<double>(n);
        const double sine = FastSin(theta);
        const double cosine = FastCos(theta);
        point(-Yc - P2 * sine, Zc - P2 * cosine);
        point(Yc + P2 * sine, Zc - P2 * cosine);
    }
    return static_cast<std::size_t>(2 * n + 5);
}

template <hbCoordinate T>
void hbSpeedShapeToolMeshCreator<T>::ZipArcChains(uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1,
                                                  TriangleVector& triangles) {
    // Pairs in B divided by pairs in A. B must be the chain with at least as many pairs, because
    // every pass advances B by one pair and A by at most one.
    const double ratio = static_cast<double>((b1 - b0 + 1) / 2) / static_cast<double>((a1 - a0 + 1) / 2);
    uint32_t d = a0;
    for (uint32_t i = b0; i + 1 < b1;) {
        AddTriangle<T>(triangles, d, i, i + 2);
        AddTriangle<T>(triangles, i + 1, d + 1, i + 3);
        i += 2;
        // Compares the pairs reached so far with the overall ratio and advances A when B has run
        // ahead. With 2 pairs in A and 4 in B the ratio is 2; the passes give 2, 3 and 2, so A
        // advances once, on the second, and both chains finish together.
        const double r = static_cast<double>((i - b0) / 2 + 1) / static_cast<double>((d - a0) / 2 + 1);
        if (r > ratio) {
            AddTriangle<T>(triangles, d, i, d + 2);
            AddTriangle<T>(triangles, d + 1, d + 3, i + 1);
            d += 2;
        }
    }
}

template <hbCoordinate T>
void hbSpeedShapeToolMeshCreator<T>::StitchSections(uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                                                    TriangleVector& triangles) {
    // The chain with fewer points goes first, as ZipArcChains needs. Within one mesh the counts
    // are equal, since n depends on P2, P4 and the step but not on x, so GetMesh takes the second
    // branch with a ratio of 1.
    if (b - a < d - c)
        ZipArcChains(a + 3, b, c + 3, d, triangles);
    else
        ZipArcChains(c + 3, d, a + 3, b, triangles);
    // b - 1 and b are the topmost left and right arc points, the last pair BuildSection appends; d
    // - 1 and d are the same pair of the next section.
    AddTriangle<T>(triangles, a + 1, c + 1, b - 1);  // left flank
    AddTriangle<T>(triangles, c + 1, d - 1, b - 1);
    AddTriangle<T>(triangles, c + 2, a + 2, b);  // right flank
    AddTriangle<T>(triangles, c + 2, b, d);
    AddTriangle<T>(triangles, a + 3, c + 3, c + 4);  // bottom
    AddTriangle<T>(triangles, a + 3, c + 4, a + 4);
}

template <hbCoordinate T>
typename hbSpeedShapeToolMeshCreator<T>::MeshPointer& hbSpeedShapeToolMeshCreator<T>::GetMesh(MeshPointer& out,
                                                                                             bool) {
    misc::hbAutoPointer<PointVector> points(new PointVector());
    misc::hbAutoPointer<TriangleVector> triangles(new TriangleVector());
    std::vector<uint32_t> first(sectionCount), count(sectionCount);
    for (int k = 0; k < sectionCount; ++k) {
        first[k] = static_cast<uint32_t>(points->size());
        count[k] = static_cast<uint32_t>(BuildSection(static_cast<double>(k) * -sectionSpacing, *points, arcStep));
        // The first section's size gives the total, as the later ones have the same count.
        if (k == 0)
            points->reserve(sectionCount * points->size());
    }
    // Recovers n from the count 2n + 5. Each cap takes 2n + 3 triangles and each of the strips 4n
    // + 6; n = 157 gives 12680 in all.
    const uint32_t n = (count[0] - 5) / 2;
    triangles->reserve(2 * (2 * n + 3) + (sectionCount - 1) * (4 * n + 6));

    if (count[0] - 1 < 6)
        std::cout << "not enough verts";
    // First cap, facing +x: fans about TC (index 0) over both corners, then bottom and flanks.
    for (uint32_t i = 6; i - 3 < count[0] - 2; i += 2) {
        AddTriangle<T>(*triangles, 0, i - 1, i - 3);
        AddTriangle<T>(*triangles, 0, i - 2, i);
    }
    AddTriangle<T>(*triangles, 0, 3, 4);
    AddTriangle<T>(*triangles, 0, 1, count[0] - 2);
    AddTriangle<T>(*triangles, 0, count[0] - 1, 2);

    for (int k = 0; k + 1 < sectionCount; ++k)
        StitchSections(first[k], first[k + 1] - 1, first[k + 1], first[k + 1] + count[k + 1] - 1, *triangles);

    const uint32_t b = first[sectionCount - 1];
    const uint32_t last = count[sectionCount - 1];
    if (last - 1 < 6)
        std::cout << "not enough verts";
    // Last cap, facing -x: the same fans wound the other way.
    for (uint32_t d = b + 3; d < b + last - 2; d += 2) {
        AddTriangle<T>(*triangles, d + 2, b, d);
        AddTriangle<T>(*triangles, d + 1, b, d + 3);
    }
    AddTriangle<T>(*triangles, b + 3, b, b + 4);
    AddTriangle<T>(*triangles, b + 1, b, b + last - 2);
    AddTriangle<T>(*triangles, b + last - 1, b, b + 2);

    MeshPointer mesh(new hbTMesh<T>(tool.GetUnitSystem()));
    mesh->SetData(std::move(points), std::move(triangles));
    RecomputeTriangleNormals(mesh);
    // Assigned only after everything that can throw, so a failed call leaves the caller's mesh as
    // it was.
    out = mesh;
    return out;
}

// The header declares these two instantiations extern, so they have to be defined here; a further
// coordinate type needs a line in both places.
template class hbSpeedShapeToolMeshCreator<float>;
template class hbSpeedShapeToolMeshCreator<double>;

} // namespace cadcam
