/*
 * Computes polygon corners from the inscribed circle, one index at a time, and GetPolyline chains
 * them into a closed outline.
 */
#include "tools/turning/hbRegularPolygonCalculator.h"

#include <numbers>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "tools/turning/hbTurningOutlinePoints.h"

namespace cadcam {

hbTPoint2d<double> RegularPolygonCalculator::GetVertex(uint64_t index) const {
    // Has to run first: with no sides every index is rejected, so the divisions by n are not
    // reached.
    Validate(index);
    const double n = static_cast<double>(m_sideCount);
    // Converts the distance to a side into the distance to a vertex: radius 1 with 4 sides gives 1
    // / cos 45 = 1.414.
    const double circumradius = m_inscribedRadius / FastCos(std::numbers::pi / n);
    const double angle = m_startAngle + static_cast<double>(index) * 2.0 * std::numbers::pi / n;
    return {m_centreX + circumradius * FastCos(angle), m_centreY + circumradius * FastSin(angle)};
}

void RegularPolygonCalculator::Validate(uint64_t index) const {
    if (index >= m_sideCount) {
        throw misc::hbException(0, L"cadcam::`anonymous-namespace'::RegularPolygonCalculator::Validate: The vertex / "
                                   L"edge must be less than number of sides");
    }
}

hb2dPolyLine<double> RegularPolygonCalculator::GetPolyline() const {
    hb2dPolyLine<double> polyline;
    for (uint64_t i = 0; i < m_sideCount; ++i)
        AppendDistinctPoint(polyline, GetVertex(i));
    polyline.Close();
    return polyline;
}

} // namespace cadcam
