/*
 * Describes a round insert by its diameter alone, so construction checks just the holder's solid
 * and that diameter.
 */
#include "tools/extruded/hbRoundTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbRoundTurningTool::hbRoundTurningTool(const hbHolderDefinition<double>& holder, double diameter,
                                       measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_diameter(diameter) {
    turningchecks::Guarded(2331, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        // The code is 2349, not the 2343 of CheckInscribedCircle; a diameter of 0 therefore gives
        // 2331 with 2349 in its history.
        turningchecks::CheckPositive(diameter, 2349);
    });
}

hbRoundTurningTool::hbRoundTurningTool(const hbRoundTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_diameter(other.m_diameter) {
    hbTypedExtrudedTool::operator=(other);
}

hbRoundTurningTool::~hbRoundTurningTool() = default;

void hbRoundTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

void hbRoundTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) { m_diameter *= factor; }

} // namespace cadcam
