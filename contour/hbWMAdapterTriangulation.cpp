/*
 * Cuts one region into triangles by ear clipping. Degenerate input ends the work early with an
 * empty result, then the region is checked, and only then are the polygons oriented and appended
 * to one shared position array. The library works on indices into that array, and its answer is
 * read back through the same array. Failures of the check and of the library both leave as
 * hbWMException.
 */
#include "contour/hbWMAdapterTriangulation.h"

#include <cstdint>
#include <memory>
#include <string>

#include <Wm5TriangulateEC.h>

#include "contour/hbWMException.h"
#include "foundation/hbException.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/planar/hb2dSelfIntersectionChecker.h"
#include "geometry/planar/hbContourSetNesting.h"

namespace WMAdapter {

namespace {

using PolyLine = cadcam::hb2dPolyLine<double>;
using Triangulator = Wm5::TriangulateEC<double>;

// This is an absolute length in the units of the coordinates, not a fraction of the polygon's
// size.
constexpr double smallestExtent = 1e-12;

// The point count is tested first, so the area is not computed for fewer than three points. The
// box test catches slivers the exact area test lets through: a 5 by 1e-13 rectangle has area
// 5e-13, not 0, but its height is below the limit.
bool IsDegenerate(const PolyLine& polyLine) {
    if (polyLine.GetPoints().size() < 3 || cadcam::GetPolyLineSignedArea(polyLine) == 0) {
        return true;
    }
    const cadcam::hb2dBoundingBox<double>& box = polyLine.GetBoundingBox();
    return box.GetWidth() <= smallestExtent || box.GetHeight() <= smallestExtent;
}

// The checks the library leaves to its caller (see the header); raises misc::hbException.
void CheckRegion(hbPolyLineRange polyLines) {
    const cadcam::hbPolygonSet polygons(polyLines.begin(), polyLines.end());
    const std::vector<uint64_t> containers = cadcam::FindContainingPolygons(polygons, true);
    cadcam::CheckSiblingsCommonArea(polygons, containers);
    for (std::size_t i = 1; i < polygons.size(); ++i) {
        // Index 0 is the outer polygon, so a polygon nested in hole 1 has container 1 and is
        // refused.
        if (containers[i] != 0) {
            throw misc::hbException(0, L"WMAdapter::TriangulateOuterAndInners: Inner polygon " + std::to_wstring(i) +
                                           L" does not lie directly inside the outer polygon.");
        }
    }
    if (cadcam::hb2dSelfIntersectionChecker::HasIntersections(polygons)) {
        throw misc::hbException(0,
                                L"WMAdapter::TriangulateOuterAndInners: Polygons of one region must not touch each other.");
    }
}

// Appends the points of the polyline, in the orientation asked for and without the closing
// repeat when asked, to the positions; returns their indices.
Triangulator::Indices AppendPositions(const PolyLine& polyLine, bool counterClockwise, bool withClosingPoint,
                                      Triangulator::Positions& positions) {
    // Reverse works in place and the input is const, so a copy is turned.
    PolyLine oriented(polyLine);
    const double area = cadcam::GetPolyLineSignedArea(oriented);
    // A positive area means counter-clockwise here: a unit square of area +1 is kept as an outer
    // polygon and reversed as a hole.
    if (counterClockwise ? area < 0 : area >= 0) {
        oriented.Reverse();
    }
    // A closed square holds 5 points: as the outer polygon it gives 5 indices, as a hole 4.
    const std::size_t count = oriented.GetPoints().size() - (withClosingPoint ? 0 : 1);
    Triangulator::Indices indices;
    indices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const cadcam::hbTPoint2d<double>& p = oriented.GetPoints()[i];
        // The index is taken before the point is appended; after an outer polygon of 5 points the
        // first hole starts at index 5.
        indices.push_back(static_cast<int>(positions.size()));
        positions.emplace_back(p.x, p.y);
    }
    return indices;
}

} // namespace

std::vector<hb2dTriangle> TriangulateOuterAndInners(hbPolyLineRange polyLines) {
    std::vector<hb2dTriangle> triangles;
    for (const PolyLine& polyLine : polyLines) {
        // This runs before the region check, so a single degenerate hole gives an empty result
        // even where the check would have raised an error.
        if (IsDegenerate(polyLine)) {
            return triangles;
        }
    }
    if (polyLines.empty()) {
        return triangles;
    }
    try {
        CheckRegion(polyLines);
    } catch (const misc::hbException& reason) {
        throw hbWMException(hbWMTriangulationErrorCode, &reason);
    }

    Triangulator::Positions positions;
    const Triangulator::Indices outer = AppendPositions(polyLines.front(), true, true, positions);
    // inners holds raw pointers, so each index list lives in its own allocation, whose address
    // survives the growth of this vector.
    std::vector<std::unique_ptr<Triangulator::Indices>> holes;
    Triangulator::IndicesArray inners;
    for (const PolyLine& hole : polyLines.subspan(1)) {
        holes.push_back(std::make_unique<Triangulator::Indices>(AppendPositions(hole, false, false, positions)));
        inners.push_back(holes.back().get());
    }
    Triangulator::Indices indices;
    try {
        // The constructor does all the work and fills indices; the object itself is not needed
        // afterwards.
        Triangulator triangulator(positions, Wm5::Query::QT_REAL, 0.0, outer, inners, indices);
    } catch (...) {
        throw hbWMException(hbWMTriangulationErrorCode);
    }

    triangles.reserve(indices.size() / 3);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        hb2dTriangle triangle;
        for (std::size_t k = 0; k < 3; ++k) {
            const Wm5::Vector2<double>& p = positions[static_cast<std::size_t>(indices[i + k])];
            triangle.corners[k] = {p.X(), p.Y()};
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

} // namespace WMAdapter
