/*
 * Turns a revolved tool's arbor and holder into millimetre profiles stacked above the cutting
 * part, and adds them to the engine's tool shape. AddArborAndHolder works out where each part
 * starts, PartProfile converts its lines and arcs, and SetIfRevolvable passes the result on. The
 * arbor is placed first because the holder's position builds on it. A tool that is not revolved
 * leaves the shape unchanged.
 */
#include "engine/calvex/hbkCalvexToolHolder.h"

#include <string>

#include "engine/calvex/hbkCalvexLog.h"
#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace calvex {

namespace {

// A generic tool's shaft may start below y = 0 (none: 1e308 or more).
constexpr double kNoLowestPoint = 1e308;

// The lift is already in millimetres, so it is added after scaling: y = 2 with factor 25.4 and
// lift 100 gives 150.8.
hbkVec2 Scaled(const cadcam::hbTPoint2d<double>& point, double factor, double lift) {
    return {point.x * factor, point.y * factor + lift};
}

// The part's half-profile in millimetres with its y = 0 at lift (mm); empty when the part
// is not a revolved profile.
hbkProfile PartProfile(const cadcam::hbToolPartDefinition<double>& part, double lift) {
    hbkProfile profile;
    const auto& solidPointer = part.GetSolidDefinition();
    if (solidPointer.IsNull())
        return profile;
    const auto* solid = dynamic_cast<const cadcam::hbRevolvedSolidDefinition<double>*>(solidPointer.get());
    if (!solid)
        return profile;
    const double factor = measures::GetScaleFactor(part.GetUnitSystem(), measures::metric);
    for (const auto& member : solid->GetProfile()) {
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        member->Accept(kind);
        if (const cadcam::hb2dLine<double>* line = kind.GetLine()) {
            profile.push_back(hbkProfileElement::Line(Scaled(line->GetStartPoint(), factor, lift),
                                                      Scaled(line->GetEndPoint(), factor, lift)));
        } else {
            const cadcam::hb2dArc<double>& arc = *kind.GetArc();
            // The sign of the sweep angle becomes the arc's direction flag; scaling and lifting do
            // not reverse it.
            profile.push_back(hbkProfileElement::Arc(Scaled(arc.GetStartPoint(), factor, lift),
                                                     Scaled(arc.GetEndPoint(), factor, lift),
                                                     Scaled(arc.GetCentre(), factor, lift), arc.GetSweepAngle() > 0));
        }
    }
    return profile;
}

void SetIfRevolvable(hbkRevolvedTool& shape, hbkRevolvedTool::Part which, const hbkProfile& profile, bool removes,
                     const char* name) {
    if (profile.empty())
        return;
    try {
        shape.SetPart(which, profile, removes);
    } catch (const misc::hbException& error) {
        // The exception ends here so that a rejected arbor does not keep the holder from being
        // tried. Other exception types still reach the caller.
        WriteEngineLog(std::string("the tool's ") + name + " is not checked for collisions: " +
                       error.GetFullMessage().ToNarrow());
    }
}

} // namespace

void AddArborAndHolder(const cadcam::hbTool& tool, const ToolBehaviourRecord& behaviour, hbkRevolvedTool& shape) {
    const auto* revolved = dynamic_cast<const cadcam::hbRevolvedTool*>(&tool);
    if (!revolved)
        return;
    const double toolFactor = measures::GetScaleFactor(tool.GetUnitSystem(), measures::metric);
    double base = tool.GetToolLength();
    if (const auto* generic = dynamic_cast<const cadcam::hbGenericRevolvedTool*>(&tool)) {
        const double lowest = generic->GetShaftLowestPoint();
        // A length of 80 with a lowest point of -5 gives a base of 75; the sentinel counts as 0,
        // leaving 80.
        base += lowest >= kNoLowestPoint ? 0.0 : lowest;
    }
    const double arborBase = base * toolFactor;
    const cadcam::hbToolPartDefinition<double>& arbor = tool.GetArbor();
    const hbkProfile arborProfile = PartProfile(arbor, arborBase);
    double holderBase = arborBase;
    // The test is on the arbor's solid, not on its profile, so an arbor that is left out of the
    // shape still raises the holder by its height. That height is scaled by the arbor's own units,
    // which may differ from the tool's: a base of 100 mm and a metric height of 20 put the holder
    // at 120.
    if (!arbor.GetSolidDefinition().IsNull())
        holderBase += arbor.GetHeight() * measures::GetScaleFactor(arbor.GetUnitSystem(), measures::metric);
    SetIfRevolvable(shape, hbkRevolvedTool::arbor, arborProfile, behaviour.Part(hbkToolPart::Arbor).removesMaterial != 0,
                    "arbor");
    SetIfRevolvable(shape, hbkRevolvedTool::holder, PartProfile(tool.GetHolder(), holderBase),
                    behaviour.Part(hbkToolPart::Holder).removesMaterial != 0, "holder");
}

} // namespace calvex
