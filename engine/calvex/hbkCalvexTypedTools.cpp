#include "engine/calvex/hbkCalvexTypedTools.h"

#include <cmath>

#include "approximation/hbToolProfileContourExtractor.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"

namespace calvex {

namespace {

hbkVec2 Scaled(const cadcam::hbTPoint2d<double>& point, double factor) { return {point.x * factor, point.y * factor}; }

// The contour's lines and arcs in millimetres, without elements shorter than kProfileTolerance.
hbkProfile ProfileOf(const cadcam::hb2dContour<double>& contour, double factor) {
    hbkProfile profile;
    for (const auto& member : contour) {
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        member->Accept(kind);
        hbkProfileElement element;
        bool wholeCircle = false;  // an arc whose ends meet only because it turns all the way round
        if (const cadcam::hb2dLine<double>* line = kind.GetLine()) {
            element = hbkProfileElement::Line(Scaled(line->GetStartPoint(), factor), Scaled(line->GetEndPoint(), factor));
        } else {
            const cadcam::hb2dArc<double>& arc = *kind.GetArc();
            element = hbkProfileElement::Arc(Scaled(arc.GetStartPoint(), factor), Scaled(arc.GetEndPoint(), factor),
                                             Scaled(arc.GetCentre(), factor), arc.GetSweepAngle() > 0);
            wholeCircle = std::fabs(arc.GetSweepAngle()) > 180;
        }
        if (wholeCircle || Length(element.end - element.start) > kProfileTolerance)
            profile.push_back(element);
    }
    // The extractor starts a part that begins off the axis with a line from the axis at that
    // height. The core closes a part's lower end off the axis with a flat cap, which is that
    // line, so it goes (as does a flat tool end, the same cap): the part keeps the kind's own
    // outline and its profile starts where the kind's contour starts.
    if (profile.size() > 1 && profile.front().kind == hbkProfileElement::Kind::line &&
        std::fabs(profile.front().start.x) <= kProfileTolerance &&
        std::fabs(profile.front().end.y - profile.front().start.y) <= kProfileTolerance)
        profile.erase(profile.begin());
    return profile;
}

// The part's contour from the extractor, in millimetres.
hbkProfile PartProfile(const cadcam::hbToolProfileContourExtractor& extractor, const cadcam::hbToolPartSelection& part,
                       double factor) {
    const misc::hbAutoPointer<cadcam::hb2dContour<double>> contour = extractor.GetContour(part, false);
    if (!contour)  // the extractor gives every typed revolved kind a contour
        ThrowCalvexError(kErrorValueOutOfRange,
                         "hbMotraxCalvex::SetMoveTool: a typed revolved tool of a kind without a profile approximation");
    return ProfileOf(*contour, factor);
}

} // namespace

hbkRevolvedTool MakeTypedRevolvedTool(const cadcam::hbTypedRevolvedTool& tool, const ToolBehaviourRecord& behaviour) {
    const cadcam::hbToolProfileContourExtractor extractor(tool);
    const double factor = measures::GetScaleFactor(tool.GetUnitSystem(), measures::metric);
    hbkRevolvedTool result;
    result.SetPart(hbkRevolvedTool::cuttingPart, PartProfile(extractor, {.cuttingPart = true}, factor),
                   behaviour.Part(hbkToolPart::Flute).removesMaterial != 0);
    result.SetPart(hbkRevolvedTool::nonCuttingPart, PartProfile(extractor, {.nonCuttingPart = true}, factor),
                   behaviour.Part(hbkToolPart::Shaft).removesMaterial != 0);
    return result;
}

} // namespace calvex
