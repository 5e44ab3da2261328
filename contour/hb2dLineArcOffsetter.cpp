/*
 * Rebuilds a line or an arc between two given end points, keeping an arc's centre and turning
 * direction.
 */
#include "contour/hb2dLineArcOffsetter.h"

#include <boost/make_shared.hpp>

namespace cadcam {

namespace {

// An offset arc whose radius does not exceed this has collapsed.
constexpr double collapsedRadius = 1e-12;

} // namespace

void hb2dLineArcOffsetter<double, boost::shared_ptr>::Visit(const hb2dLine<double>&) {
    result = boost::make_shared<hb2dLine<double>>(start, end);
}

void hb2dLineArcOffsetter<double, boost::shared_ptr>::Visit(const hb2dArc<double>& arc) {
    result.reset();
    const double sweep = arc.GetSweepAngle();
    const double sign = sweep > 0 ? 1.0 : -1.0;
    // With distance -2 and radius 2, a counter-clockwise arc gives -2 + 2 = 0 and collapses, while
    // a clockwise one gives 4.
    if (sign * distance + arc.GetRadius() <= collapsedRadius || start == end) {
        return;
    }
    result = boost::make_shared<hb2dArc<double>>(arc.GetCentre(), start, end, sweep < 0);
}

} // namespace cadcam
