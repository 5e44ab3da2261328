/*
 * Turns a tool object into one half-profile per part, in millimetres, and measures how far its
 * removing parts reach from the axis. MakeRevolvedTool chooses the route by the tool's dynamic
 * type: a generic tool is assembled here, while a laser beam and a typed tool both go through
 * MakeTypedRevolvedTool. On the generic route StackedProfile walks the shaft's parts in order and
 * AppendPart adds each part's lines and arcs to one shared profile. A tool that fits no route ends
 * in an error. RemovingRadius needs only the finished result, whichever route built it.
 */
#include "engine/calvex/hbkCalvexToolShape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/calvex/hbkCalvexTypedTools.h"
#include "engine/hbkNumberText.h"
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/base/hbWireTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace calvex {

namespace {

constexpr const char* kOperation = "hbMotraxCalvex::SetMoveTool";

// The lift is added after scaling, so it must already be in millimetres: with factor 25.4 and lift
// 50.8 the point (0.5, 1) becomes (12.7, 76.2).
hbkVec2 Scaled(const cadcam::hbTPoint2d<double>& point, double factor, double lift) {
    return {point.x * factor, point.y * factor + lift};
}

// Appends the half-profile of one shaft part (its y = 0 at offset) in millimetres.
void AppendPart(const cadcam::hbToolPartDefinition<double>& part, double offset, hbkProfile& profile,
                const std::string& what) {
    const auto* solid =
        dynamic_cast<const cadcam::hbRevolvedSolidDefinition<double>*>(part.GetSolidDefinition().get());
    CheckValue(solid != nullptr, kOperation, what + " is not a revolved solid");
    // The factor is taken per part because the parts of one shaft may differ in units. The offset
    // is scaled by the same factor, so it counts in the part's units too.
    const double factor = measures::GetScaleFactor(part.GetUnitSystem(), measures::metric);
    const double lift = offset * factor;
    for (const auto& member : solid->GetProfile()) {
        // Each member gets a fresh visitor. A null line means the member is an arc, so the profile
        // may hold nothing but lines and arcs.
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        member->Accept(kind);
        if (const cadcam::hb2dLine<double>* line = kind.GetLine()) {
            profile.push_back(hbkProfileElement::Line(Scaled(line->GetStartPoint(), factor, lift),
                                                      Scaled(line->GetEndPoint(), factor, lift)));
        } else {
            const cadcam::hb2dArc<double>& arc = *kind.GetArc();
            profile.push_back(hbkProfileElement::Arc(Scaled(arc.GetStartPoint(), factor, lift),
                                                     Scaled(arc.GetEndPoint(), factor, lift),
                                                     Scaled(arc.GetCentre(), factor, lift), arc.GetSweepAngle() > 0));
        }
    }
}

// Elements are appended in the order of the parts, with no sorting or joining, so the list itself
// must run in profile order. The number starts at 1 and serves the error text, as in "cutting part
// 2 is not a revolved solid". An empty list gives an empty profile.
hbkProfile StackedProfile(const cadcam::hbToolShaft::PositionedParts& parts, const char* kind) {
    hbkProfile profile;
    int number = 0;
    for (const cadcam::hbToolShaft::PositionedPart& part : parts) {
        ++number;
        AppendPart(*part.first, part.second, profile, std::string(kind) + " " + std::to_string(number));
    }
    return profile;
}

// A laser beam is the ball-ended cylinder of its diameter and length, as its tool mesh: a
// spherical mill of that diameter, flute and shoulder as long as the beam, without holder or
// arbor, in the beam's units.
hbkRevolvedTool LaserBeamTool(const cadcam::hbWireTool& laser, const ToolBehaviourRecord& behaviour) {
    const measures::hbUnitSystem units = laser.GetUnitSystem();
    const double diameter = laser.GetWireDiameter(), length = laser.GetWireLength();
    CheckValue(std::isfinite(diameter) && diameter > 0, kOperation,
               "the laser beam's diameter " + NumberText(diameter) + " is not a positive number");
    // The finite test is needed beside the sign test because infinity is greater than 0. Both
    // checks look at the beam's own units; the scaling to millimetres follows in
    // MakeTypedRevolvedTool.
    CheckValue(std::isfinite(length) && length > 0, kOperation,
               "the laser beam's length " + NumberText(length) + " is not a positive number");
    const cadcam::hbSpherMill beam(diameter, cadcam::hbHolderDefinition<double>(units), length, length,
                                   cadcam::hbArborDefinition<double>(units), units);
    return MakeTypedRevolvedTool(beam, behaviour);
}

} // namespace

hbkRevolvedTool MakeRevolvedTool(const cadcam::hbTool& tool, const ToolBehaviourRecord& behaviour) {
    const auto* generic = dynamic_cast<const cadcam::hbGenericRevolvedTool*>(&tool);
    if (!generic) {
        // A wire tool whose wire flag is set does not match here and falls through to the later
        // tests.
        if (const auto* laser = dynamic_cast<const cadcam::hbWireTool*>(&tool); laser && !laser->IsWire())
            return LaserBeamTool(*laser, behaviour);
        if (const auto* typed = dynamic_cast<const cadcam::hbTypedRevolvedTool*>(&tool))
            return MakeTypedRevolvedTool(*typed, behaviour);
        // every revolved tool the tool library builds is typed or generic: another class has
        // no half-profiles to cut by
        if (dynamic_cast<const cadcam::hbRevolvedTool*>(&tool))
            ThrowCalvexError(kErrorValueOutOfRange,
                             std::string(kOperation) + ": a revolved tool that is neither typed nor generic has no "
                                                       "profile to cut by");
        ThrowCalvexError(kErrorValueOutOfRange,
                         std::string(kOperation) + ": the tool does not revolve about its axis; it is cut through its meshes");
    }
    hbkRevolvedTool result;
    // The Flute entry of the behaviour governs the cutting part and the Shaft entry the
    // non-cutting part. The flags leave the geometry alone: both profiles are set even when
    // neither part removes material.
    result.SetPart(hbkRevolvedTool::cuttingPart, StackedProfile(generic->GetCuttingParts(), "cutting part"),
                   behaviour.Part(hbkToolPart::Flute).removesMaterial != 0);
    result.SetPart(hbkRevolvedTool::nonCuttingPart, StackedProfile(generic->GetNonCuttingParts(), "non-cutting part"),
                   behaviour.Part(hbkToolPart::Shaft).removesMaterial != 0);
    return result;
}

double RemovingRadius(const hbkRevolvedTool& tool) {
    // Arcs are sampled: the radius only decides whether the tool is warned about as thin.
    constexpr int kArcSamples = 64;
    // Starting from 0 gives the result for a tool without removing parts.
    double radius = 0;
    for (int part = 0; part < hbkRevolvedTool::kPartCount; ++part) {
        const auto which = static_cast<hbkRevolvedTool::Part>(part);
        if (!tool.RemovesMaterial(which))
            continue;
        for (const hbkProfileElement& element : tool.PartProfile(which)) {
            // The two ends settle a line, since x changes evenly along it and peaks at one of
            // them.
            radius = std::max({radius, element.start.x, element.end.x});
            // An arc can bulge beyond its ends: a half circle from (5, 0) to (5, 10) has both ends
            // at radius 5 but reaches 10 between them. The samples 1 to 63 cover the inside, the
            // ends being counted already; the result can fall slightly short of the true maximum.
            if (element.kind == hbkProfileElement::Kind::arc)
                for (int i = 1; i < kArcSamples; ++i)
                    radius = std::max(radius, element.PointAt(double(i) / kArcSamples).x);
        }
    }
    return radius;
}

} // namespace calvex
