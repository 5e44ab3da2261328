#pragma once
// cadcam::hbGenericExtrudedTool: an extruded (turning) tool built from any solids: a cutting
// part and a holder; its arbor is a cylinder of diameter 0 and length 0 in millimetres.
//
// Tool length and cutting length are 0. The overall length is the holder's planar extent in
// y minus the holder solid's height when the holder has a height and a planar box; otherwise
// the cutting part's planar extent in y; otherwise 0. Lengths in the tool's units. A unit
// change converts the arbor, the holder and the cutting part (each from its own units), all
// or nothing.
#include "tools/base/hbExtrudedTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"

namespace cadcam {

class hbGenericExtrudedTool : public hbExtrudedTool {
public:
    // Copies of the cutting part and the holder (solids cloned); 2141 for unknown units.
    hbGenericExtrudedTool(const hbCuttingPartDefinition<double>& cuttingPart, const hbHolderDefinition<double>& holder,
                          measures::hbUnitSystem units);
    hbGenericExtrudedTool(const hbGenericExtrudedTool& other);
    hbGenericExtrudedTool& operator=(const hbGenericExtrudedTool&) = delete;
    ~hbGenericExtrudedTool() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    double GetToolLength() const override { return 0; }
    double GetOverallLength() const override;
    double GetCuttingLength() const override { return 0; }
    using hbExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    const hbCuttingPartDefinition<double>& GetCuttingPart() const { return m_cuttingPart; }

private:
    hbCuttingPartDefinition<double> m_cuttingPart;
};

} // namespace cadcam
