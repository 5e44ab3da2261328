#pragma once
// cadcam::hb2dContourCheckGeometriesTypeVisitor<double>: counts the geometries it visits and,
// among them, the arcs and the lines; other kinds are counted nowhere. A set of geometries
// consists only of lines and arcs when arcs + lines equals the total visited.
#include <cstdint>

#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dContourCheckGeometriesTypeVisitor : public hb2dGeometryConstVisitorParam<T> {
public:
    // Kinds other than arc and line are ignored.
    hb2dContourCheckGeometriesTypeVisitor() : hb2dGeometryConstVisitorParam<T>(&Ignore) {}

    using hb2dGeometryConstVisitorParam<T>::Visit;
    void Visit(const hb2dArc<T>&) override {
        ++totalVisited;
        ++arcs;
    }
    void Visit(const hb2dLine<T>&) override {
        ++totalVisited;
        ++lines;
    }

    uint64_t GetTotalVisited() const { return totalVisited; }
    uint64_t GetArcs() const { return arcs; }
    uint64_t GetLines() const { return lines; }
    bool OnlyArcsAndLines() const { return arcs + lines == totalVisited; }

private:
    static void Ignore(const hb2dGeometry<T>&) {}

    uint64_t totalVisited = 0;
    uint64_t arcs = 0;
    uint64_t lines = 0;
};

} // namespace cadcam
