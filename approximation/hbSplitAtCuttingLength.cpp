#include "approximation/hbSplitAtCuttingLength.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/splitting/hb2dContourSplit.h"

namespace cadcam {

void SplitAtCuttingLength(const hb2dGeometry<double>& profile, const double& cuttingLength,
                          hb2dContour<double>& cutting, hb2dContour<double>& nonCutting) {
    const hb2dBoundingBox<double>& box = profile.GetBoundingBox();
    box.CheckInitialized();
    // An infinite box would draw an infinite cutting line, which the segment intersection of
    // the split does not survive (its assertions end the process).
    if (!std::isfinite(box.min.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.x) ||
        !std::isfinite(box.max.y) || !std::isfinite(cuttingLength)) {
        const misc::hbException cause(0, L"SplitAtCuttingLength: the profile or the cutting length is not finite");
        throw hbcadcamException(2243, &cause);
    }
    const hb2dLine<double> cuttingLine(hbTPoint2d<double>(0, cuttingLength),
                                       hbTPoint2d<double>(2 * (box.max.x - box.min.x), cuttingLength));
    // Left of the line (above it) is the first output, right of it (below) the second; a
    // segment on the line cannot be split and goes to the second.
    using Split = intersect::hb2dContourSplit<double, hb2dContour<double>>;
    Split split(nonCutting, cutting, cuttingLine, Split::ToSecond);
    profile.Accept(split);
}

} // namespace cadcam
