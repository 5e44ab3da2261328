/*
 * Describes a square insert by its inscribed circle diameter and corner radius, and takes, stores
 * and scales them in that order.
 */
#include "tools/extruded/hbSquareTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

// The diameter comes before the corner radius, the reverse of the triangle and hexagonal tools,
// and both are doubles, so swapped arguments still compile. Swapping 12.7 and 0.8 fails at run
// time: 12.7 is not below 0.8 / 2 = 0.4, which raises 2344 inside 2329.
hbSquareTurningTool::hbSquareTurningTool(const hbHolderDefinition<double>& holder, double inscribedCircleDiameter,
                                         double cornerRadius, measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_inscribedCircleDiameter(inscribedCircleDiameter),
      m_cornerRadius(cornerRadius) {
    turningchecks::Guarded(2329, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        turningchecks::CheckCornerRadius(cornerRadius);
        turningchecks::CheckInscribedCircle(inscribedCircleDiameter);
        turningchecks::CheckCornerFitsInscribedCircle(cornerRadius, inscribedCircleDiameter);
    });
}

hbSquareTurningTool::hbSquareTurningTool(const hbSquareTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_inscribedCircleDiameter(other.m_inscribedCircleDiameter),
      m_cornerRadius(other.m_cornerRadius) {
    hbTypedExtrudedTool::operator=(other);
}

hbSquareTurningTool::~hbSquareTurningTool() = default;

void hbSquareTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

void hbSquareTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_inscribedCircleDiameter *= factor;
    m_cornerRadius *= factor;
}

} // namespace cadcam
