#pragma once
// cadcam::hbGenericRevolvedTool: a revolved tool described by a shaft, a stack of cutting and
// non-cutting part profiles along the tool axis (see tools/shaft/hbToolShaft.h), instead of
// numbers.
//
// Tool length, cutting length and diameter are those of the shaft analyser; the overall
// length adds the arbor's solid height and the lowest y of the arbor's planar box (0 for an
// empty box). Lengths are in the tool's units. A unit change converts the arbor, the holder
// and every shaft part (each from its own units), all or nothing; the tool then holds new
// converted copies of the shaft parts, so tools that shared them are not affected. Every
// operation that reads the shaft raises "Accessing HB_NULL pointer" when there is none.

#include "tools/base/hbRevolvedTool.h"
#include "tools/shaft/hbToolShaft.h"

namespace cadcam {

class hbGenericRevolvedTool : public hbRevolvedTool {
public:
    // hbRevolvedTool (holder, arbor, units) (2106), then a new shaft sharing the given parts
    // after every part passed the shaft part checks (holders and arbors are rejected).
    hbGenericRevolvedTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                          const hbToolShaft::Shaft& shaft, measures::hbUnitSystem units);
    // The revolved base copied and a deep copy of the shaft.
    hbGenericRevolvedTool(const hbGenericRevolvedTool& other);
    hbGenericRevolvedTool& operator=(const hbGenericRevolvedTool&) = delete;
    ~hbGenericRevolvedTool() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    double GetToolLength() const override;
    double GetOverallLength() const override;
    double GetCuttingLength() const override;
    using hbRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    double GetDiameter() const override;

    const hbToolShaft::Shaft& GetShaft() const;
    // The parts with the offsets of their bases (the shaft's own part objects).
    hbToolShaft::PositionedParts GetShaftParts() const;
    hbToolShaft::PositionedParts GetCuttingParts() const;
    hbToolShaft::PositionedParts GetNonCuttingParts() const;
    // The lowest point of the shaft; none when no part has an extent.
    double GetShaftLowestPoint() const;

private:
    hbToolShaft::ShaftPointer m_shaft;
};

} // namespace cadcam
