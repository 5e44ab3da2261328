/*
 * Cuts a line or an arc down to the stretch between t0 and t1, leaving the visited geometry
 * unchanged and the new piece in result.
 */
#include "contour/hb2dContourOffsetter.h"

#include "foundation/hbMeasures.h"
#include "foundation/hbRangeException.h"
#include "geometry/evaluation/hbPointFromParameter.h"

namespace cadcam {

namespace {

// The parameter range a line accepts.
double CheckedLineParameter(double t) {
    if (t < hbGeometryEvaluator::parameterLowerBound || t > hbGeometryEvaluator::parameterUpperBound) {
        throw misc::hbRangeException<double>(hbGeometryEvaluator::parameterLowerBound,
                                             hbGeometryEvaluator::parameterUpperBound, t, 0);
    }
    return t;
}

} // namespace

void hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr>::Visit(
    const hb2dLine<double>& line) {
    const hbTPoint2d<double> from = hbGeometryEvaluator::GetPointFromParameter(line, CheckedLineParameter(t0));
    const hbTPoint2d<double> to = hbGeometryEvaluator::GetPointFromParameter(line, CheckedLineParameter(t1));
    // Both parameters have passed their check by now, so an out-of-range one throws with the
    // previous result still in place.
    result.reset(new hb2dLine<double>(from, to));
}

void hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr>::Visit(
    const hb2dArc<double>& arc) {
    const double sweep = arc.GetSweepAngle();
    // The start can run past a full turn: start angle 350, sweep 40 and t0 = 0.5 give 370, stored
    // as 10; with t1 = 1 the piece sweeps 20.
    const double start = measures::NormalizeToPeriod(arc.GetStartAngle() + sweep * t0, 360.0);
    result.reset(new hb2dArc<double>(arc.GetCentre(), arc.GetRadius(), start, (t1 - t0) * sweep));
}

} // namespace cadcam
