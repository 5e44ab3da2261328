#pragma once
// cadcam::hbBarrelAdvancedMill: a barrel mill described by lengths and three profile
// definitions, a typed revolved tool.
// Kind parameters: 1 to 4 lengths (4 the upper diameter); 5 selector; 6 and 7 lengths; then
// the flute-height, axial-position and radial-position definitions.
// A unit change converts parameters 1 to 4, 6 and 7 and the three definitions.
// HasShoulder: the shoulder diameter differs from parameter 4 by more than 1e-12.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbBarrelAdvancedMill : public hbTypedRevolvedTool {
public:
    // The flute height: a type selector and a value (a length). Default: millimetres, type 0,
    // value 10.
    class FluteHeightDefinition : public measures::hbMeasurable {
    public:
        FluteHeightDefinition();
        // 2141 for unknown units.
        FluteHeightDefinition(int32_t type, double value, measures::hbUnitSystem units);
        FluteHeightDefinition(const FluteHeightDefinition&) = default;
        FluteHeightDefinition& operator=(const FluteHeightDefinition&) = default;
        ~FluteHeightDefinition() override;

        // The value times factor.
        void Scale(measures::hbUnitSystem units, const double& factor) override;
        int32_t GetType() const { return m_type; }
        double GetValue() const { return m_value; }

    private:
        int32_t m_type;
        double m_value;
    };

    // The axial position of the barrel profile: a type selector and a value (a length). Default: millimetres, type 0,
    // value 8.253205655191037.
    class AxialPositionDefinition : public measures::hbMeasurable {
    public:
        AxialPositionDefinition();
        // 2141 for unknown units.
        AxialPositionDefinition(int32_t type, double value, measures::hbUnitSystem units);
        AxialPositionDefinition(const AxialPositionDefinition&) = default;
        AxialPositionDefinition& operator=(const AxialPositionDefinition&) = default;
        ~AxialPositionDefinition() override;

        // The value times factor.
        void Scale(measures::hbUnitSystem units, const double& factor) override;
        int32_t GetType() const { return m_type; }
        double GetValue() const { return m_value; }

    private:
        int32_t m_type;
        double m_value;
    };

    // The radial position of the barrel profile: a type selector and a value (a length). Default: millimetres, type 0,
    // value -2.
    class RadialPositionDefinition : public measures::hbMeasurable {
    public:
        RadialPositionDefinition();
        // 2141 for unknown units.
        RadialPositionDefinition(int32_t type, double value, measures::hbUnitSystem units);
        RadialPositionDefinition(const RadialPositionDefinition&) = default;
        RadialPositionDefinition& operator=(const RadialPositionDefinition&) = default;
        ~RadialPositionDefinition() override;

        // The value times factor.
        void Scale(measures::hbUnitSystem units, const double& factor) override;
        int32_t GetType() const { return m_type; }
        double GetValue() const { return m_value; }

    private:
        int32_t m_type;
        double m_value;
    };

    // Constructor A with the default shoulder; the definitions are taken in the tool's units.
    // Then checked: ValidateNonZeroDiameter (2105), the flute-height value above 1e-12 (2290
    // "Value in flute height definition must be greater 0."), the axial-position value not
    // below -1e-6 (2291). Any error of these checks becomes hbcadcamException 2158 with the
    // error in its history.
    hbBarrelAdvancedMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                         double fluteLength, const hbArborDefinition<double>& arbor, double length1, double length2,
                         double length3, double length4, int32_t selector, double length6, double length7,
                         const FluteHeightDefinition& fluteHeight, const AxialPositionDefinition& axialPosition,
                         const RadialPositionDefinition& radialPosition, measures::hbUnitSystem units);
    hbBarrelAdvancedMill(const hbBarrelAdvancedMill& other);
    hbBarrelAdvancedMill& operator=(const hbBarrelAdvancedMill&) = delete;
    ~hbBarrelAdvancedMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool HasShoulder() const override;

    double GetKindParameter1() const { return m_length1; }
    const double& GetKindParameter1Ref() const { return m_length1; }
    double GetKindParameter2() const { return m_length2; }
    const double& GetKindParameter2Ref() const { return m_length2; }
    double GetKindParameter3() const { return m_length3; }
    const double& GetKindParameter3Ref() const { return m_length3; }
    double GetKindParameter4() const { return m_length4; }
    const double& GetKindParameter4Ref() const { return m_length4; }
    int32_t GetKindParameter5() const { return m_selector; }
    const int32_t& GetKindParameter5Ref() const { return m_selector; }
    double GetKindParameter6() const { return m_length6; }
    const double& GetKindParameter6Ref() const { return m_length6; }
    double GetKindParameter7() const { return m_length7; }
    const double& GetKindParameter7Ref() const { return m_length7; }
    const FluteHeightDefinition& GetFluteHeightDefinition() const { return m_fluteHeight; }
    const AxialPositionDefinition& GetAxialPositionDefinition() const { return m_axialPosition; }
    const RadialPositionDefinition& GetRadialPositionDefinition() const { return m_radialPosition; }

private:
    double m_length1;
    double m_length2;
    double m_length3;
    double m_length4;
    int32_t m_selector;
    double m_length6;
    double m_length7;
    FluteHeightDefinition m_fluteHeight;
    AxialPositionDefinition m_axialPosition;
    RadialPositionDefinition m_radialPosition;
};

} // namespace cadcam
