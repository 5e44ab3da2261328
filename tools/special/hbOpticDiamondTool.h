#pragma once
// cadcam::hbOpticDiamondTool: a diamond tool for optical surfaces, described by lengths,
// angles and two switches; its shape belongs to the tool-mesh creation.
//
// It holds its holder and arbor by value (holder first), then length 1, angle 1, switch 1,
// angle 2, angle 3, switch 2, the tool length, length 2 and length 3 (lengths in the tool's
// units, angles in degrees). All three lengths of the tool are its tool length. A unit change
// converts the holder, the arbor (each from its own units) and the four lengths; angles and
// switches keep their values.
#include <cstdint>

#include "tools/base/hbTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"

namespace cadcam {

class hbOpticDiamondTool : public hbTool {
public:
    // Copies of the parts (solids cloned) and the values; only the unit system is checked
    // (2141).
    hbOpticDiamondTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor, double length1,
                       double angle1, int32_t switch1, double angle2, double angle3, int32_t switch2, double toolLength,
                       double length2, double length3, measures::hbUnitSystem units);
    hbOpticDiamondTool(const hbOpticDiamondTool& other);
    hbOpticDiamondTool& operator=(const hbOpticDiamondTool&) = delete;
    ~hbOpticDiamondTool() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    double GetToolLength() const override;
    double GetOverallLength() const override;
    double GetCuttingLength() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    double GetLength1() const { return m_length1; }
    double GetAngle1() const { return m_angle1; }
    int32_t GetSwitch1() const { return m_switch1; }
    double GetAngle2() const { return m_angle2; }
    double GetAngle3() const { return m_angle3; }
    int32_t GetSwitch2() const { return m_switch2; }
    double GetLength2() const { return m_length2; }
    double GetLength3() const { return m_length3; }

    // The same values by what they are, in declaration order: the nose radius (length 1), the
    // half angle of the cutting edge (angle 1), the clearance type (switch 1: 0 a conical flank,
    // other values cylindrical), the clearance angle (angle 2), the rake angle (angle 3), the
    // edge side (switch 2: 0 both sides, 1 the first side, other values the mirrored side), the
    // shank width (length 2) and the shank thickness (length 3).
    double GetNoseRadius() const { return m_length1; }
    double GetEdgeHalfAngle() const { return m_angle1; }
    int32_t GetClearanceType() const { return m_switch1; }
    double GetClearanceAngle() const { return m_angle2; }
    double GetRakeAngle() const { return m_angle3; }
    int32_t GetEdgeSide() const { return m_switch2; }
    double GetShankWidth() const { return m_length2; }
    double GetShankThickness() const { return m_length3; }

private:
    hbHolderDefinition<double> m_holder;
    hbArborDefinition<double> m_arbor;
    double m_length1;
    double m_angle1;
    int32_t m_switch1;
    double m_angle2;
    double m_angle3;
    int32_t m_switch2;
    double m_toolLength;
    double m_length2;
    double m_length3;
};

} // namespace cadcam
