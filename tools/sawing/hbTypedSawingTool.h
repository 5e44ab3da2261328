#pragma once
// cadcam::hbTypedSawingTool: the abstract base of sawing tools described by numbers.
// Operation added after hbSawingTool's (part of the interface): 10 IsSpecialBlade, a query
// that answers false and that nothing in the system asks.
#include "tools/base/hbSawingTool.h"

namespace cadcam {

class hbTypedSawingTool : public hbSawingTool {
public:
    ~hbTypedSawingTool() override;

    virtual bool IsSpecialBlade() const;

protected:
    hbTypedSawingTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                      double bladeThickness, measures::hbUnitSystem units);
    hbTypedSawingTool(const hbTypedSawingTool& other);
};

} // namespace cadcam
