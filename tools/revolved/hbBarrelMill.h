#pragma once
// cadcam::hbBarrelMill: a barrel mill, a typed revolved tool.
// Kind parameters: 1 profile radius; 2 length; 3 length; 4 length; 5 length; 6
// length. A unit change converts parameters 1, 2, 3, 4, 5, 6. HasShoulder: the
// shoulder diameter differs from twice the radius by more than 1e-12.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbBarrelMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2167 "Couldn't
    // construct a hbBarrelMill object" with the error in its history.
    hbBarrelMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                 const hbArborDefinition<double>& arbor, double radius, double length2, double length3, double length4,
                 double length5, double length6, measures::hbUnitSystem units);
    hbBarrelMill(const hbBarrelMill& other);
    hbBarrelMill& operator=(const hbBarrelMill&) = delete;
    ~hbBarrelMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool HasShoulder() const override;

    double GetKindParameter1() const { return m_radius; }
    const double& GetKindParameter1Ref() const { return m_radius; }
    double GetKindParameter2() const { return m_length2; }
    const double& GetKindParameter2Ref() const { return m_length2; }
    double GetKindParameter3() const { return m_length3; }
    const double& GetKindParameter3Ref() const { return m_length3; }
    double GetKindParameter4() const { return m_length4; }
    const double& GetKindParameter4Ref() const { return m_length4; }
    double GetKindParameter5() const { return m_length5; }
    const double& GetKindParameter5Ref() const { return m_length5; }
    double GetKindParameter6() const { return m_length6; }
    const double& GetKindParameter6Ref() const { return m_length6; }

private:
    double m_radius;
    double m_length2;
    double m_length3;
    double m_length4;
    double m_length5;
    double m_length6;
};

} // namespace cadcam
