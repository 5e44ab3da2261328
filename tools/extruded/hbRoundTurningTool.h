#pragma once
// cadcam::hbRoundTurningTool: a tool with a round insert, a typed extruded (turning) tool.
// Fields after the insert depth: diameter.
// ScaleInsert multiplies diameter.

#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbRoundTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbTurningSolidDefinition), the default arbor and insert
    // depth of the units (2141 unless 1 or 2), then the insert is checked; any error of the
    // holder and insert checks becomes hbcadcamException 2331 "Couldn't construct a hbRoundTurningTool object."
    // with the error in its history.
    hbRoundTurningTool(const hbHolderDefinition<double>& holder, double diameter, measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the fields of other.
    hbRoundTurningTool(const hbRoundTurningTool& other);
    hbRoundTurningTool& operator=(const hbRoundTurningTool&) = delete;
    ~hbRoundTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    double GetDiameter() const { return m_diameter; }

private:
    double m_diameter;
};

} // namespace cadcam
