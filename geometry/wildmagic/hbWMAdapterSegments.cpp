#include "geometry/wildmagic/hbWMAdapterSegments.h"

#include <cmath>

#include <Wm5IntrSegment2Segment2.h>
#include <Wm5Math.h>

namespace WMAdapter {

namespace {

Wm5::Vector2<double> ToVector(const cadcam::hbTPoint2d<double>& p) { return Wm5::Vector2<double>(p.x, p.y); }

// The library's own classification of two parallel segments (see the top of the header). The
// Debian build reports collinear segments by their overlap (two points, one point or nothing)
// instead of as one case, so the adapter decides that case itself before asking the library.
bool OnOneCarrierLine(const Wm5::Segment2<double>& a, const Wm5::Segment2<double>& b) {
    const double threshold = Wm5::Math<double>::ZERO_TOLERANCE;
    if (std::abs(a.Direction.DotPerp(b.Direction)) > threshold) {
        return false;
    }
    Wm5::Vector2<double> centres = b.Center - a.Center;
    centres.Normalize();
    return std::abs(centres.DotPerp(b.Direction)) <= threshold;
}

} // namespace

void ToSegment2(Wm5::Segment2<double>& segment, const cadcam::hb2dLine<double>& line) {
    segment.P0 = ToVector(line.GetStart());
    segment.P1 = ToVector(line.GetEnd());
    segment.Center = 0.5 * (segment.P0 + segment.P1);
    segment.Direction = segment.P1 - segment.P0;
    segment.Extent = 0.5 * segment.Direction.Normalize(Wm5::Math<double>::ZERO_TOLERANCE);
}

bool IntersectLineSegments(const cadcam::hb2dLine<double>& first, const cadcam::hb2dLine<double>& second,
                           std::vector<cadcam::hbTPoint2d<double>>& points) {
    Wm5::Segment2<double> a;
    Wm5::Segment2<double> b;
    ToSegment2(a, first);
    ToSegment2(b, second);
    if (OnOneCarrierLine(a, b)) {
        points.push_back(first.GetStart());
        points.push_back(first.GetEnd());
        return false;
    }
    Wm5::IntrSegment2Segment2<double> intersector(a, b);
    if (!intersector.Find() || intersector.GetQuantity() != 1) {
        return false;
    }
    const Wm5::Vector2<double>& point = intersector.GetPoint(0);
    points.emplace_back(point.X(), point.Y());
    return true;
}

} // namespace WMAdapter
