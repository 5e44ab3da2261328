/*
 * Builds a revolved tool whose shape comes from a shaft of parts instead of fixed dimensions. The
 * constructor validates the shaft, and the measurements are then worked out from it on each call,
 * with nothing cached. Scale swaps in a converted shaft, so later calls measure the new one.
 */
#include "tools/revolved/hbGenericRevolvedTool.h"

#include "geometry/hb2dBoundingBox.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbGenericRevolvedTool::hbGenericRevolvedTool(const hbHolderDefinition<double>& holder,
                                             const hbArborDefinition<double>& arbor, const hbToolShaft::Shaft& shaft,
                                             measures::hbUnitSystem units)
    : hbRevolvedTool(holder, arbor, units), m_shaft(hbToolShaft::MakeValidatedShaft(shaft)) {}

hbGenericRevolvedTool::hbGenericRevolvedTool(const hbGenericRevolvedTool& other)
    : hbRevolvedTool(other), m_shaft(hbToolShaft::CloneShaft(other.GetShaft())) {}

hbGenericRevolvedTool::~hbGenericRevolvedTool() = default;

void hbGenericRevolvedTool::Scale(measures::hbUnitSystem units, const double& factor) {
    // The converted shaft waits in a local until the base has been scaled, so an exception from
    // either call leaves m_shaft unchanged. The conversion gets the target units and whether the
    // factor is exactly 1, not the factor itself.
    hbToolShaft::ShaftPointer shaft = hbToolShaft::ConvertShaftUnits(GetShaft(), units, factor == 1.0);
    hbRevolvedTool::Scale(units, factor);
    m_shaft = shaft;
}

double hbGenericRevolvedTool::GetToolLength() const { return hbToolShaft::AnalyseShaft(GetShaft()).GetLength(); }

double hbGenericRevolvedTool::GetOverallLength() const {
    const hbToolPartDefinition<double>& arbor = GetArbor();
    hb2dBoundingBox<double> box;
    arbor.GetPlanarBoundingBox(box);
    // A box still equal to a default one counts as no outline and adds 0. With tool length 100,
    // arbor height 40 and a lowest y of -5 the result is 135.
    const double lowest = box == hb2dBoundingBox<double>() ? 0.0 : box.min.y;
    return GetToolLength() + arbor.GetHeight() + lowest;
}

double hbGenericRevolvedTool::GetCuttingLength() const {
    return hbToolShaft::AnalyseShaft(GetShaft()).GetCuttingLength();
}

void hbGenericRevolvedTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

double hbGenericRevolvedTool::GetDiameter() const { return hbToolShaft::AnalyseShaft(GetShaft()).GetDiameter(); }

// There is no null test, so m_shaft must always hold a shaft; Scale replaces it, so fetch the
// reference again afterwards.
const hbToolShaft::Shaft& hbGenericRevolvedTool::GetShaft() const { return *m_shaft; }

hbToolShaft::PositionedParts hbGenericRevolvedTool::GetShaftParts() const {
    return hbToolShaft::GetShaftParts(GetShaft());
}

hbToolShaft::PositionedParts hbGenericRevolvedTool::GetCuttingParts() const {
    return hbToolShaft::GetCuttingParts(GetShaft());
}

hbToolShaft::PositionedParts hbGenericRevolvedTool::GetNonCuttingParts() const {
    return hbToolShaft::GetNonCuttingParts(GetShaft());
}

double hbGenericRevolvedTool::GetShaftLowestPoint() const {
    return hbToolShaft::AnalyseShaft(GetShaft()).GetLowestPoint();
}

} // namespace cadcam
