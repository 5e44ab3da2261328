/*
 * The kind of cutter is chosen by double dispatch: CreateCutter hands itself to the geometry's
 * Accept, which calls back the Visit for that kind, and that Visit replaces the shared result.
 */
#include "contour/hb2dCutterFactory.h"

#include "contour/hb2dArcStripCutter.h"
#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dRectangleCutter.h"

namespace intersect {

void hb2dCutterFactory<double>::Visit(const cadcam::hb2dArc<double>& arc) {
    result.Reset(new hb2dArcStripCutter<double>(arc, offset));
}

void hb2dCutterFactory<double>::Visit(const cadcam::hb2dLine<double>& line) {
    result.Reset(new hb2dRectangleCutter<double>(line, offset));
}

void hb2dCutterFactory<double>::Visit(const cadcam::hb2dPoint<double>& point) {
    result.Reset(new hb2dCircleCutter<double>(point.GetPoint(), offset));
}

hb2dCutterFactory<double>::CutterPointer hb2dCutterFactory<double>::CreateCutter(
    const cadcam::hb2dGeometry<double>& geometry, double distance) {
    // Must be set before Accept, because the Visit it triggers builds the cutter from this field.
    offset = distance;
    geometry.Accept(*this);
    return result;
}

} // namespace intersect
