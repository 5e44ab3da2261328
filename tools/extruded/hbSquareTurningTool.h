#pragma once
// cadcam::hbSquareTurningTool: a tool with a square insert (the inscribed circle diameter is stored first), a typed
// extruded (turning) tool. Fields after the insert depth: inscribed circle diameter; corner radius. ScaleInsert
// multiplies inscribed circle diameter, corner radius.

#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbSquareTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbTurningSolidDefinition), the default arbor and insert
    // depth of the units (2141 unless 1 or 2), then the insert is checked; any error of the
    // holder and insert checks becomes hbcadcamException 2329 "Couldn't construct a hbSquareTurningTool object."
    // with the error in its history.
    hbSquareTurningTool(const hbHolderDefinition<double>& holder, double inscribedCircleDiameter, double cornerRadius,
                        measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the fields of other.
    hbSquareTurningTool(const hbSquareTurningTool& other);
    hbSquareTurningTool& operator=(const hbSquareTurningTool&) = delete;
    ~hbSquareTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    double GetInscribedCircleDiameter() const { return m_inscribedCircleDiameter; }
    double GetCornerRadius() const { return m_cornerRadius; }

private:
    double m_inscribedCircleDiameter;
    double m_cornerRadius;
};

} // namespace cadcam
