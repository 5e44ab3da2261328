/*
 * Decides leaf by leaf whether an input geometry comes too close to one query point, running its
 * tests from cheap to costly: index comparison, shared junction vertex, the lower bound from
 * ClearlyFarther, and only then the full minimum distance. The outcome gathers in one flag that is
 * set but never cleared, so a checker serves a single point and record, and another query needs a
 * new object.
 */
#include "contour/hbGeometriesDistChecker.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundation/hbThrow.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

GeometriesDistChecker<double, boost::shared_ptr>::GeometriesDistChecker(const hbTPoint2d<double>* queryPoint,
                                                                       const hb2dOffsetGeometry* offsetRecord,
                                                                       double offsetDistance, double distanceMargin,
                                                                       const std::vector<hbTPoint2d<double>>* vertices)
    : point(queryPoint), record(offsetRecord), distance(offsetDistance), margin(distanceMargin), points(vertices) {
    const double reach = distance + margin;
    queryBox.SetFromPoints(*point, *point);
    queryBox.Inflate(reach, reach);
}

bool GeometriesDistChecker<double, boost::shared_ptr>::ClearlyFarther(const hb2dGeometry<double>& geometry) const {
    // A lower bound of the distance: to the line's extension, or to the arc's circle. Its
    // rounding, and that of the distance itself, stay far below the slack of 1e-9 of the
    // magnitudes, so a bound beyond distance + margin + slack means the distance test fails.
    const hbTPoint2d<double>& u = *point;
    double bound = 0;
    double size = std::max(std::abs(u.x), std::abs(u.y));
    if (typeid(geometry) == typeid(hb2dLine<double>)) {
        const auto& line = static_cast<const hb2dLine<double>&>(geometry);
        const hbTPoint2d<double>& s = line.GetStart();
        const hbTPoint2d<double>& e = line.GetEnd();
        const double dx = e.x - s.x;
        const double dy = e.y - s.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Without a length there is nothing to divide by, so the full distance has to decide.
        if (!(length > 0)) {
            return false;
        }
        // The cross product over the length never exceeds the distance to the segment itself. For
        // a line from (0, 0) to (10, 0) and u = (20, 3) the bound is 3 although the segment is
        // about 10.4 away, so at a distance of 5 the full computation still runs.
        bound = std::abs(dx * (u.y - s.y) - dy * (u.x - s.x)) / length;
        size = std::max({size, std::abs(s.x), std::abs(s.y), std::abs(e.x), std::abs(e.y)});
    } else if (typeid(geometry) == typeid(hb2dArc<double>)) {
        const auto& arc = static_cast<const hb2dArc<double>&>(geometry);
        const hbTPoint2d<double>& c = arc.GetCentre();
        const double r = arc.GetRadius();
        bound = std::abs(std::sqrt((u.x - c.x) * (u.x - c.x) + (u.y - c.y) * (u.y - c.y)) - r);
        size = std::max({size, std::abs(c.x) + r, std::abs(c.y) + r});
    } else {
        return false;
    }
    return bound > distance + margin + 1e-9 * (1 + size);
}

void GeometriesDistChecker<double, boost::shared_ptr>::Process(const Tree::LeafPointer& leaf) {
    if (!leaf || !leaf->geometry) {
        misc::ThrowNullPointerAccess();
    }
    // The sign is tested before the cast because a negative index would become a huge unsigned
    // one.
    if (record->generatingIndex >= 0 && leaf->index == static_cast<uint64_t>(record->generatingIndex)) {
        return;
    }
    const hb2dGeometry<double>& geometry = *leaf->geometry;
    if (record->junctionVertex >= 0) {
        const hbTPoint2d<double>& vertex = (*points)[static_cast<std::size_t>(record->junctionVertex)];
        const bool startsThere = geometry.GetStartPoint() == vertex;
        if (startsThere || geometry.GetEndPoint() == vertex) {
            hb2dArcOrLineConstVisitor<double> kind;
            geometry.Accept(kind);
            if (kind.GetArc() != nullptr) {
                const hbTPoint2d<double>& otherEnd = startsThere ? geometry.GetEndPoint() : geometry.GetStartPoint();
                // The margin is subtracted here but added in the last test: an end at exactly the
                // offset distance passes here, while a geometry at that distance counts as too
                // close there.
                found = found || Distance(*point, otherEnd) < distance - margin;
            }
            return;
        }
    }
    if (ClearlyFarther(geometry)) {
        return;
    }
    const double squared = hbMinSquaredDistance::ToGeometry(*point, geometry);
    // A squared value below zero would make the root NaN and the comparison false, so it is raised
    // to 0 first.
    found = found || std::sqrt(std::max(0.0, squared)) <= distance + margin;
}

} // namespace cadcam
