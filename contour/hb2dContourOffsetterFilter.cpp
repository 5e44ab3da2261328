#include "contour/hb2dContourOffsetter.h"
#include "foundation/hbException.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbIsInside.h"

namespace cadcam {

void hb2dContourOffsetter::FilterGeometries(hb2dContour<double>& candidates,
                                            const std::vector<hb2dContour<double>>& input, bool keepInside) {
    std::vector<misc::hbAutoPointer<hb2dGeometry<double>>> boundary;
    for (const hb2dContour<double>& contour : input) {
        for (const auto& member : SplitContourAtExtremumPoints(contour)) {
            boundary.push_back(member);
        }
    }
    if (!hbGeometryUtils::AllBoxesDefinedByEndpoints(boundary)) {
        throw misc::hbException(0, L"cadcam::hb2dContourOffsetter::FilterGeometries: Bad input geomteries. Extremum "
                                   L"points of every geometry must be in the endpoints.");
    }
    hbIsInside<double>::AutoTree tree(boundary);
    tree.Build();

    const int32_t wanted = keepInside ? hbLocationInside : hbLocationOutside;
    hb2dContour<double> kept;
    for (const auto& member : candidates) {
        const hbTPoint2d<double> middle = hbGeometryEvaluator::GetPointFromParameter(*member, 0.5);
        if (hbIsInside<double>::CountRightRayIntersectionInTree(middle, tree, 1e-12) == wanted) {
            kept.AddGeometry(member);
        }
    }
    candidates = kept;
}

} // namespace cadcam
