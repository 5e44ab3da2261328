#include "engine/calvex/hbkCalvexTypedTools.h"

#include <cmath>
#include <memory>
#include <string>

#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"
#include "approximation/kinds/hbBarrelMillApproximation.h"
#include "approximation/kinds/hbBoreBarApproximation.h"
#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbChamferMillApproximation.h"
#include "approximation/kinds/hbConvexTipMillApproximation.h"
#include "approximation/kinds/hbDoveMillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbFaceMillApproximation.h"
#include "approximation/kinds/hbLolMillApproximation.h"
#include "approximation/kinds/hbRadMillApproximation.h"
#include "approximation/kinds/hbSlotMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/kinds/hbTaperMillApproximation.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/visitors/hbToolVisitor.h"

namespace calvex {

namespace {

// The chord tolerance the approximation builds its arbor and holder contours with (mm); the
// part contours used here are exact lines and arcs and do not depend on it.
constexpr double kChordTolerance = 1e-3;

using Approximation = cadcam::hbRevolvedToolApproximation<double>;

// Builds the approximation of each milling-cutter kind; the hole tools are not available yet.
class ApproximationMaker final : public cadcam::hbToolVisitor {
public:
    using cadcam::hbToolVisitor::Visit;

    std::unique_ptr<Approximation> made;

    void Visit(const cadcam::hbEndMill& tool) override { Make<cadcam::hbEndMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbBullMill& tool) override { Make<cadcam::hbBullMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbSpherMill& tool) override { Make<cadcam::hbSpherMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbChamferMill& tool) override { Make<cadcam::hbChamferMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbFaceMill& tool) override { Make<cadcam::hbFaceMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbRadMill& tool) override { Make<cadcam::hbRadMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbSlotMill& tool) override { Make<cadcam::hbSlotMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbDoveMill& tool) override { Make<cadcam::hbDoveMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbTaperMill& tool) override { Make<cadcam::hbTaperMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbLolMill& tool) override { Make<cadcam::hbLolMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbBarrelMill& tool) override { Make<cadcam::hbBarrelMillApproximation<double>>(tool); }
    void Visit(const cadcam::hbBarrelAdvancedMill& tool) override {
        Make<cadcam::hbBarrelAdvancedMillApproximation<double>>(tool);
    }
    void Visit(const cadcam::hbConvexTipMill& tool) override {
        Make<cadcam::hbConvexTipMillApproximation<double>>(tool);
    }
    void Visit(const cadcam::hbBoreBar& tool) override { Make<cadcam::hbBoreBarApproximation<double>>(tool); }

    void Visit(const cadcam::hbDrill&) override { HoleTool("a drill"); }
    void Visit(const cadcam::hbSpotDrill&) override { HoleTool("a spot drill"); }
    void Visit(const cadcam::hbCtrDrill&) override { HoleTool("a centre drill"); }
    void Visit(const cadcam::hbCSink&) override { HoleTool("a countersink"); }
    void Visit(const cadcam::hbCntrBore&) override { HoleTool("a counterbore"); }
    void Visit(const cadcam::hbReamer&) override { HoleTool("a reamer"); }
    void Visit(const cadcam::hbTapRH&) override { HoleTool("a right-hand tap"); }
    void Visit(const cadcam::hbTapLH&) override { HoleTool("a left-hand tap"); }

    void Default() override {
        ThrowNotAvailable("hbMotraxCalvex::SetMoveTool: a typed revolved tool of a kind without a profile "
                          "approximation");
    }

private:
    template <class Kind, class Tool>
    void Make(const Tool& tool) {
        made = std::make_unique<Kind>(tool, kChordTolerance, 0.0);
    }
    [[noreturn]] static void HoleTool(const std::string& kind) {
        const std::string what = "hbMotraxCalvex::SetMoveTool: " + kind +
                                 " (the half-profiles of hole tools come with their approximation)";
        ThrowNotAvailable(what.c_str());
    }
};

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
    return profile;
}

} // namespace

hbkRevolvedTool MakeTypedRevolvedTool(const cadcam::hbTypedRevolvedTool& tool, const ToolBehaviourRecord& behaviour) {
    ApproximationMaker maker;
    tool.Accept(maker);
    if (!maker.made)
        maker.Default();
    const double factor = measures::GetScaleFactor(tool.GetUnitSystem(), measures::metric);
    hbkRevolvedTool result;
    result.SetPart(hbkRevolvedTool::cuttingPart, ProfileOf(maker.made->GetCuttingPartContour(), factor),
                   behaviour.Part(hbkToolPart::Flute).removesMaterial != 0);
    result.SetPart(hbkRevolvedTool::nonCuttingPart, ProfileOf(maker.made->GetNonCuttingPartContour(), factor),
                   behaviour.Part(hbkToolPart::Shaft).removesMaterial != 0);
    return result;
}

} // namespace calvex
