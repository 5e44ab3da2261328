#pragma once
// cadcam::hbContainerMeshDefines: the type names shared by the triangle meshes and the mesh
// builder, and the triangle record they store.
//
// A triangle record is three unsigned 32-bit indices into the point vector, in corner order
// 0, 1, 2, followed by the normal. Renderers and exporters walk the vectors directly, so the
// record keeps this layout. A stored normal is whatever its producer put there: a given normal,
// or the unnormalised cross product (p2 - p1) x (p0 - p1) of the corner points, whose length is
// twice the triangle's area.
//
// Default point-coordinate precision of meshes and builders: 1e-6 for float (the float nearest
// to it), 1e-12 for double, in the mesh's length unit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/hbCoordinate.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
inline constexpr T hbDefaultMeshTolerance = T(1e-12);
template <>
inline constexpr float hbDefaultMeshTolerance<float> = 1e-6f;

// Throws misc::hbIdxRangeException with maximum 2 and the given corner.
[[noreturn]] void ThrowCornerOutOfRange(std::size_t corner);

template <hbCoordinate T, class TPoint = hbTPoint3d<T>, class TNormal = hbTPoint3d<T>>
struct hbContainerMeshDefines {
    using Coordinate = T;
    using Point = TPoint;
    using Normal = TNormal;

    struct Triangle {
        uint32_t vertexIndices[3] = {0, 0, 0};
        Normal normal;

        // The vertex index of corner 0, 1 or 2; a larger corner raises the range error.
        uint32_t GetVertexIndex(std::size_t corner) const {
            if (corner > 2)
                ThrowCornerOutOfRange(corner);
            return vertexIndices[corner];
        }

        bool operator==(const Triangle&) const = default;
    };

    using PointVector = std::vector<Point>;
    using TriangleVector = std::vector<Triangle>;
};

} // namespace cadcam
