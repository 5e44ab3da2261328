/*
 * Stores a groove insert as a type number, a corner radius, four lengths and an angle, with the
 * holder and insert depth kept in the typed base.
 */
#include "tools/extruded/hbGrooveTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbGrooveTurningTool::hbGrooveTurningTool(const hbHolderDefinition<double>& holder, int32_t grooveType,
                                         double cornerRadius, double parameterA, double parameterB, double parameterC,
                                         double parameterD, double angleE, measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_grooveType(grooveType), m_cornerRadius(cornerRadius),
      m_parameterA(parameterA), m_parameterB(parameterB), m_parameterC(parameterC), m_parameterD(parameterD),
      m_angleE(angleE) {
    // The first failing check is the one recorded under 2334: holder, then groove type, then
    // corner radius. Lengths A to D and angle E are stored as given.
    turningchecks::Guarded(2334, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        if (!(grooveType >= 0 && grooveType <= 4))
            throw hbcadcamException(2276);
        turningchecks::CheckCornerRadius(cornerRadius);
    });
}

// The base starts in metric only so that the assignment in the body can replace its state; the
// insert fields are copied here because that assignment does not cover them.
hbGrooveTurningTool::hbGrooveTurningTool(const hbGrooveTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_grooveType(other.m_grooveType), m_cornerRadius(other.m_cornerRadius),
      m_parameterA(other.m_parameterA), m_parameterB(other.m_parameterB), m_parameterC(other.m_parameterC),
      m_parameterD(other.m_parameterD), m_angleE(other.m_angleE) {
    hbTypedExtrudedTool::operator=(other);
}

hbGrooveTurningTool::~hbGrooveTurningTool() = default;

void hbGrooveTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

// The groove type is a selector and E an angle, so neither depends on the unit; a new length field
// must be multiplied here or it keeps its old unit.
void hbGrooveTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_cornerRadius *= factor;
    m_parameterA *= factor;
    m_parameterB *= factor;
    m_parameterC *= factor;
    m_parameterD *= factor;
}

} // namespace cadcam
