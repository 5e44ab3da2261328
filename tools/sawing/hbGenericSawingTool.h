#pragma once
// cadcam::hbGenericSawingTool: a sawing tool whose blade is given by its holder and arbor
// solids. Its lengths are not defined: each raises hbcadcamException 2685 "This functionality
// is not implemented yet".
#include "tools/base/hbSawingTool.h"

namespace cadcam {

class hbGenericSawingTool : public hbSawingTool {
public:
    // Copies of the parts (solids cloned), then checked: the blade thickness above 1e-12
    // (2302 "Invalid blade thickness for Sawing tool, must be greater than 0") and
    // ValidateHolder. Any error of the checks becomes hbcadcamException 2300 "Could not
    // construct hbSawingTool object" with the error in its history; 2141 for unknown units.
    hbGenericSawingTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                        double bladeThickness, measures::hbUnitSystem units);
    hbGenericSawingTool(const hbGenericSawingTool& other);
    hbGenericSawingTool& operator=(const hbGenericSawingTool&) = delete;
    ~hbGenericSawingTool() override;

    double GetToolLength() const override;
    double GetOverallLength() const override;
    double GetCuttingLength() const override;
    using hbSawingTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
};

} // namespace cadcam
