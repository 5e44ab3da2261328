#include "approximation/hbSplitAtCuttingLength.h"

#include "geometry/planar/hb2dLine.h"
#include "geometry/splitting/hb2dContourSplit.h"

namespace cadcam {

void SplitAtCuttingLength(const hb2dGeometry<double>& profile, const double& cuttingLength,
                          hb2dContour<double>& cutting, hb2dContour<double>& nonCutting) {
    const hb2dBoundingBox<double>& box = profile.GetBoundingBox();
    box.CheckInitialized();
    const hb2dLine<double> cuttingLine(hbTPoint2d<double>(0, cuttingLength),
                                       hbTPoint2d<double>(2 * (box.max.x - box.min.x), cuttingLength));
    // Left of the line (above it) is the first output, right of it (below) the second; a
    // segment on the line cannot be split and goes to the second.
    using Split = intersect::hb2dContourSplit<double, hb2dContour<double>>;
    Split split(nonCutting, cutting, cuttingLine, Split::ToSecond);
    profile.Accept(split);
}

} // namespace cadcam
