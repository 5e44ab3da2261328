#include "contour/hbGeometriesDistChecker.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbThrow.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"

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

void GeometriesDistChecker<double, boost::shared_ptr>::Process(const Tree::LeafPointer& leaf) {
    if (!leaf || !leaf->geometry) {
        misc::ThrowNullPointerAccess();
    }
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
                found = found || Distance(*point, otherEnd) < distance - margin;
            }
            return;
        }
    }
    const double squared = hbMinSquaredDistance::ToGeometry(*point, geometry);
    found = found || std::sqrt(std::max(0.0, squared)) <= distance + margin;
}

} // namespace cadcam
