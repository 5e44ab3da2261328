#pragma once
// cadcam::hbGrooveTurningTool: a tool with a groove insert, a typed extruded (turning) tool.
// Fields after the insert depth: groove type (0 to 4); corner radius; length A; length B; length C; length D; angle E
// (degrees). ScaleInsert multiplies corner radius, length A, length B, length C, length D.
#include <cstdint>

#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbGrooveTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbTurningSolidDefinition), the default arbor and insert
    // depth of the units (2141 unless 1 or 2), then the insert is checked; any error of the
    // holder and insert checks becomes hbcadcamException 2334 "Couldn't construct a hbGrooveTurningTool object."
    // with the error in its history.
    hbGrooveTurningTool(const hbHolderDefinition<double>& holder, int32_t grooveType, double cornerRadius,
                        double parameterA, double parameterB, double parameterC, double parameterD, double angleE,
                        measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the fields of other.
    hbGrooveTurningTool(const hbGrooveTurningTool& other);
    hbGrooveTurningTool& operator=(const hbGrooveTurningTool&) = delete;
    ~hbGrooveTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    int32_t GetGrooveType() const { return m_grooveType; }
    double GetCornerRadius() const { return m_cornerRadius; }
    double GetParameterA() const { return m_parameterA; }
    double GetParameterB() const { return m_parameterB; }
    double GetParameterC() const { return m_parameterC; }
    double GetParameterD() const { return m_parameterD; }
    double GetAngleE() const { return m_angleE; }

private:
    int32_t m_grooveType;
    double m_cornerRadius;
    double m_parameterA;
    double m_parameterB;
    double m_parameterC;
    double m_parameterD;
    double m_angleE;
};

} // namespace cadcam
