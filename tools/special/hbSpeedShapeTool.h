#pragma once
// cadcam::hbSpeedShapeTool: a form tool described by a width, a tool length, two radii, a
// height and two angles; its shape belongs to the tool-mesh creation.
//
// It holds its holder and arbor by value (holder first), then the width (its half is used),
// the tool length, radius 1, the height, angle 1, angle 2 and radius 2 (lengths in the tool's
// units, angles in degrees). All three lengths of the tool are its tool length. A unit change
// converts the holder, the arbor (each from its own units) and the five lengths; the angles
// keep their values.
#include "tools/base/hbTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"

namespace cadcam {

class hbSpeedShapeTool : public hbTool {
public:
    // Copies of the parts (solids cloned) and the values; only the unit system is checked
    // (2141).
    hbSpeedShapeTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor, double width,
                     double toolLength, double radius1, double height, double angle1, double angle2, double radius2,
                     measures::hbUnitSystem units);
    hbSpeedShapeTool(const hbSpeedShapeTool& other);
    hbSpeedShapeTool& operator=(const hbSpeedShapeTool&) = delete;
    ~hbSpeedShapeTool() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    double GetToolLength() const override;
    double GetOverallLength() const override;
    double GetCuttingLength() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    double GetWidth() const { return m_width; }
    double GetRadius1() const { return m_radius1; }
    double GetHeight() const { return m_height; }
    double GetAngle1() const { return m_angle1; }
    double GetAngle2() const { return m_angle2; }
    double GetRadius2() const { return m_radius2; }

    // The same values by what they are, in declaration order: the tip width (the width of the
    // section at z = 0 between the flank lines), the corner radius (radius 1), the profile
    // height (the height of the section's top edge), the side angle (angle 1, the flank's
    // inclination), the clearance angle (angle 2, the rise of the bottom along -x) and the side
    // radius (radius 2, the radius of the side relief along x).
    double GetTipWidth() const { return m_width; }
    double GetCornerRadius() const { return m_radius1; }
    double GetProfileHeight() const { return m_height; }
    double GetSideAngle() const { return m_angle1; }
    double GetClearanceAngle() const { return m_angle2; }
    double GetSideRadius() const { return m_radius2; }

private:
    hbHolderDefinition<double> m_holder;
    hbArborDefinition<double> m_arbor;
    double m_width;
    double m_toolLength;
    double m_radius1;
    double m_height;
    double m_angle1;
    double m_angle2;
    double m_radius2;
};

} // namespace cadcam
