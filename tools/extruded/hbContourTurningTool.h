#pragma once
// cadcam::hbContourTurningTool: a turning tool whose insert is given by its outline, a
// typed extruded tool. Its holder's solid is an hbContourTurningSolidDefinition.
// The field after the insert depth: the insert contour (planar, in the tool's units).
// ScaleInsert scales the contour about the origin.
#include "geometry/planar/hb2dContour.h"
#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {

class hbContourTurningTool : public hbTypedExtrudedTool {
public:
    // The holder (its solid must be an hbContourTurningSolidDefinition), the default arbor and
    // insert depth of the units (2141 unless 1 or 2) and a copy of the contour (sharing its
    // members, which the tool never changes). An error of the holder check becomes
    // hbcadcamException 2325 "Couldn't construct a hbTypedExtrudedTool object." with the error
    // in its history.
    hbContourTurningTool(const hbHolderDefinition<double>& holder, const hb2dContour<double>& contour,
                         measures::hbUnitSystem units);
    // The unit system, arbor, holder (solids cloned), insert depth and the contour of other.
    hbContourTurningTool(const hbContourTurningTool& other);
    hbContourTurningTool& operator=(const hbContourTurningTool&) = delete;
    ~hbContourTurningTool() override;

    using hbTypedExtrudedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    // A new contour, every member transformed by the scaling; a member the transformation
    // cannot scale raises and the contour stays as it was.
    void ScaleInsert(measures::hbUnitSystem units, double factor) override;

    const hb2dContour<double>& GetContour() const { return m_contour; }

private:
    hb2dContour<double> m_contour;
};

} // namespace cadcam
