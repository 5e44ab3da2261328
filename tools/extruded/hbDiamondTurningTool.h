#pragma once
// cadcam::hbDiamondTurningTool: a tool with a diamond (rhombic) insert, a typed extruded (turning) tool.
// Fields after the insert depth: corner radius; inscribed circle diameter; nose angle (degrees).
// ScaleInsert multiplies corner radius, inscribed circle diameter.

#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbDiamondTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbTurningSolidDefinition), the default arbor and insert
    // depth of the units (2141 unless 1 or 2), then the insert is checked; any error of the
    // holder and insert checks becomes hbcadcamException 2327 "Couldn't construct a hbDiamondTurningTool object."
    // with the error in its history.
    hbDiamondTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius, double inscribedCircleDiameter,
                         double noseAngle, measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the fields of other.
    hbDiamondTurningTool(const hbDiamondTurningTool& other);
    hbDiamondTurningTool& operator=(const hbDiamondTurningTool&) = delete;
    ~hbDiamondTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    double GetCornerRadius() const { return m_cornerRadius; }
    double GetInscribedCircleDiameter() const { return m_inscribedCircleDiameter; }
    double GetNoseAngle() const { return m_noseAngle; }

private:
    double m_cornerRadius;
    double m_inscribedCircleDiameter;
    double m_noseAngle;
};

} // namespace cadcam
