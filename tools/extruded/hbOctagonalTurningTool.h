#pragma once
// cadcam::hbOctagonalTurningTool: a tool with an octagonal insert, a typed extruded (turning) tool.
// Fields after the insert depth: corner radius; inscribed circle diameter.
// ScaleInsert multiplies corner radius, inscribed circle diameter.

#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbOctagonalTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbTurningSolidDefinition), the default arbor and insert
    // depth of the units (2141 unless 1 or 2), then the insert is checked; any error of the
    // holder and insert checks becomes hbcadcamException 2332 "Couldn't construct a hbOctagonalTurningTool object."
    // with the error in its history.
    hbOctagonalTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius,
                           double inscribedCircleDiameter, measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the fields of other.
    hbOctagonalTurningTool(const hbOctagonalTurningTool& other);
    hbOctagonalTurningTool& operator=(const hbOctagonalTurningTool&) = delete;
    ~hbOctagonalTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    double GetCornerRadius() const { return m_cornerRadius; }
    double GetInscribedCircleDiameter() const { return m_inscribedCircleDiameter; }

private:
    double m_cornerRadius;
    double m_inscribedCircleDiameter;
};

} // namespace cadcam
