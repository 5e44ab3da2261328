#pragma once
// cadcam::RegularPolygonCalculator: the vertices of a regular polygon given by its inscribed
// circle (centre and radius R in length units), the angle of its first vertex (radians,
// counterclockwise from +x) and its number of sides n.
//
// Vertex i (0 <= i < n) lies at R / cos(pi / n) from the centre, at the angle
// start + i 2 pi / n, so the polygon runs counterclockwise from the vertex on the start angle.
// Sines and cosines are the fast kernels (FastSin, FastCos).
#include <cstdint>

#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

class RegularPolygonCalculator {
public:
    RegularPolygonCalculator(double centreX, double centreY, double inscribedRadius, double startAngle,
                             uint64_t sideCount)
        : m_centreX(centreX), m_centreY(centreY), m_inscribedRadius(inscribedRadius), m_startAngle(startAngle),
          m_sideCount(sideCount) {}

    // Vertex index; Validate's error for index >= n.
    hbTPoint2d<double> GetVertex(uint64_t index) const;
    // misc::hbException code 0 "cadcam::`anonymous-namespace'::RegularPolygonCalculator::Validate:
    // The vertex / edge must be less than number of sides" when index >= n.
    void Validate(uint64_t index) const;
    // Vertices 0 to n - 1 (each unless it is the same point as the one before,
    // AppendDistinctPoint), then closed by the first vertex again.
    hb2dPolyLine<double> GetPolyline() const;

private:
    double m_centreX;
    double m_centreY;
    double m_inscribedRadius;
    double m_startAngle;
    uint64_t m_sideCount;
};

} // namespace cadcam
