#pragma once
// cadcam::hbTypedExtrudedTool: a turning tool described by numbers: an insert of one of ten
// kinds clamped in a holder given by lettered parameters (an hbTurningSolidDefinition; for
// the contour kind an hbContourTurningSolidDefinition), both in the plane of the insert.
//
// It adds the insert depth: the thickness by which the insert is extruded when the tool is
// turned into a generic extruded tool (3.0 in millimetres, 0.11 in inches by default).
// Lengths in the tool's units, angles in degrees. Tool, overall and cutting length are 0 for
// every turning kind. Operation added after hbTool's (part of the interface): 9 ScaleInsert.
#include "tools/base/hbExtrudedTool.h"

namespace cadcam {

class hbTypedExtrudedTool : public hbExtrudedTool {
public:
    ~hbTypedExtrudedTool() override;

    // The insert (ScaleInsert), then the arbor and the holder, then the insert depth. The
    // insert goes first: it is the only step whose failure comes from the kind's own data
    // (a contour the scaling cannot transform), and it leaves the tool as it was then.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    double GetToolLength() const override { return 0; }
    double GetOverallLength() const override { return 0; }
    double GetCuttingLength() const override { return 0; }

    // Multiplies the kind's insert lengths (never an angle) by factor.
    virtual void ScaleInsert(measures::hbUnitSystem units, double factor) = 0;

    double GetInsertDepth() const { return m_insertDepth; }

protected:
    // Default arbor and holder and the default insert depth of the units (2141 unless 1 or 2).
    explicit hbTypedExtrudedTool(measures::hbUnitSystem units);
    // A copy of the holder (solid cloned), the default arbor and insert depth of the units.
    hbTypedExtrudedTool(const hbHolderDefinition<double>& holder, measures::hbUnitSystem units);
    hbTypedExtrudedTool(const hbTypedExtrudedTool& other);
    // The unit system, the arbor and the holder (solids cloned), the insert depth.
    hbTypedExtrudedTool& operator=(const hbTypedExtrudedTool& other);

private:
    double m_insertDepth;
};

} // namespace cadcam
