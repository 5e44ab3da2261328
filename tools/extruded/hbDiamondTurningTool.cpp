/*
 * Keeps the dimensions of a diamond insert beside the holder stored by the typed base, checks them
 * together at construction and converts the lengths when the base's Scale calls ScaleInsert.
 */
#include "tools/extruded/hbDiamondTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbDiamondTurningTool::hbDiamondTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius,
                                           double inscribedCircleDiameter, double noseAngle,
                                           measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_cornerRadius(cornerRadius),
      m_inscribedCircleDiameter(inscribedCircleDiameter), m_noseAngle(noseAngle) {
    // Errors from the base constructor, such as 2141, arise before this point and pass through
    // unwrapped; only those raised inside the lambda become 2327.
    turningchecks::Guarded(2327, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        turningchecks::CheckCornerRadius(cornerRadius);
        turningchecks::CheckInscribedCircle(inscribedCircleDiameter);
        // With a diameter of 12.7 the limit is 6.35: a corner radius of 0.8 passes, while 6.35
        // itself raises 2344.
        turningchecks::CheckCornerFitsInscribedCircle(cornerRadius, inscribedCircleDiameter);
        turningchecks::CheckNoseAngle(noseAngle);
    });
}

hbDiamondTurningTool::hbDiamondTurningTool(const hbDiamondTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_cornerRadius(other.m_cornerRadius),
      m_inscribedCircleDiameter(other.m_inscribedCircleDiameter), m_noseAngle(other.m_noseAngle) {
    hbTypedExtrudedTool::operator=(other);
}

hbDiamondTurningTool::~hbDiamondTurningTool() = default;

void hbDiamondTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

// The nose angle is left out because an angle does not change with the unit of length.
void hbDiamondTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_cornerRadius *= factor;
    m_inscribedCircleDiameter *= factor;
}

} // namespace cadcam
