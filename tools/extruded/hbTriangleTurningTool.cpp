/*
 * Describes a triangular insert by corner radius and inscribed circle diameter, while the typed
 * base keeps the holder and insert depth and drives unit changes through Scale.
 */
#include "tools/extruded/hbTriangleTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbTriangleTurningTool::hbTriangleTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius,
                                             double inscribedCircleDiameter, measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_cornerRadius(cornerRadius),
      m_inscribedCircleDiameter(inscribedCircleDiameter) {
    // The checks run in the body because GetHolder() needs the base to be constructed; a throw
    // from here means that no tool object comes into being.
    turningchecks::Guarded(2326, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        turningchecks::CheckCornerRadius(cornerRadius);
        turningchecks::CheckInscribedCircle(inscribedCircleDiameter);
        // The comparison is strict: for a diameter of 10 a radius of 4.9 passes and 5 raises 2344.
        turningchecks::CheckCornerFitsInscribedCircle(cornerRadius, inscribedCircleDiameter);
    });
}

hbTriangleTurningTool::hbTriangleTurningTool(const hbTriangleTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_cornerRadius(other.m_cornerRadius),
      m_inscribedCircleDiameter(other.m_inscribedCircleDiameter) {
    hbTypedExtrudedTool::operator=(other);
}

hbTriangleTurningTool::~hbTriangleTurningTool() = default;

void hbTriangleTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

void hbTriangleTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_cornerRadius *= factor;
    m_inscribedCircleDiameter *= factor;
}

} // namespace cadcam
