/*
 * Describes a hexagonal insert by its corner radius and inscribed circle diameter, which are
 * checked at construction and multiplied by one common factor in a unit change.
 */
#include "tools/extruded/hbHexagonalTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbHexagonalTurningTool::hbHexagonalTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius,
                                               double inscribedCircleDiameter, measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_cornerRadius(cornerRadius),
      m_inscribedCircleDiameter(inscribedCircleDiameter) {
    // The circle is checked before the fit, so a diameter of 0 is reported as 2343 and not as a
    // corner radius too large for it (2344).
    turningchecks::Guarded(2333, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        turningchecks::CheckCornerRadius(cornerRadius);
        turningchecks::CheckInscribedCircle(inscribedCircleDiameter);
        turningchecks::CheckCornerFitsInscribedCircle(cornerRadius, inscribedCircleDiameter);
    });
}

hbHexagonalTurningTool::hbHexagonalTurningTool(const hbHexagonalTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_cornerRadius(other.m_cornerRadius),
      m_inscribedCircleDiameter(other.m_inscribedCircleDiameter) {
    hbTypedExtrudedTool::operator=(other);
}

hbHexagonalTurningTool::~hbHexagonalTurningTool() = default;

void hbHexagonalTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

// The shared factor keeps the ratio of the two values: 0.8 and 12.7 scaled by 1/25.4 become about
// 0.0315 and 0.5.
void hbHexagonalTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_cornerRadius *= factor;
    m_inscribedCircleDiameter *= factor;
}

} // namespace cadcam
