#pragma once
// cadcam::hbParallelogramTurningTool: a tool with a parallelogram insert, a typed extruded (turning) tool.
// Fields after the insert depth: corner radius; nose angle (degrees); width; length.
// ScaleInsert multiplies corner radius, width, length.

#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbParallelogramTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbTurningSolidDefinition), the default arbor and insert
    // depth of the units (2141 unless 1 or 2), then the insert is checked; any error of the
    // holder and insert checks becomes hbcadcamException 2328 "Couldn't construct a hbParallelogramTurningTool object."
    // with the error in its history.
    hbParallelogramTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius, double noseAngle,
                               double width, double length, measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the fields of other.
    hbParallelogramTurningTool(const hbParallelogramTurningTool& other);
    hbParallelogramTurningTool& operator=(const hbParallelogramTurningTool&) = delete;
    ~hbParallelogramTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    double GetCornerRadius() const { return m_cornerRadius; }
    double GetNoseAngle() const { return m_noseAngle; }
    double GetWidth() const { return m_width; }
    double GetLength() const { return m_length; }

private:
    double m_cornerRadius;
    double m_noseAngle;
    double m_width;
    double m_length;
};

} // namespace cadcam
