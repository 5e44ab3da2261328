#pragma once
// cadcam::hbTaperMill: a tapered end mill, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 taper angle (degrees, the angle of the flank to the
// tool axis); 3 corner-radius type (0 no corner radius, 1 the given corner radius, 2 a full
// radius of diameter / 2).
// A unit change converts parameter 1.
// HasShoulder: the shoulder base length differs from the shoulder length by more than 1e-12
// (a taper mill built by its constructor has no shoulder: the taper runs up to the shoulder
// length).
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbTaperMill : public hbTypedRevolvedTool {
public:
    // 1. The effective corner radius r from the type (2109 "Unknown corner radius type",
    //    unwrapped, for a type other than 0, 1 and 2, before anything is built).
    // 2. The shoulder: the diameter of the taper at the shoulder length, base length = the
    //    shoulder length (2185, 2186 as they are); constructor B (2106, 2158, 2187).
    // 3. Stored: the given corner radius, the taper angle, the type (0 for type 1 with
    //    |corner radius| <= 1e-6).
    // 4. Checked: corner radius >= -1e-6 (2163); parameter 1 becomes r; type 1 with
    //    |r| <= 1e-6 becomes 0; diameter >= 2 r - 1e-6 (2117); 0.1 <= taper angle <= 89
    //    (2122); ValidateNonZeroDiameter (2105). Any error of this step becomes
    //    hbcadcamException 2126 "Couldn't construct a hbTaperMill object." with the error in
    //    its history.
    hbTaperMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                const hbArborDefinition<double>& arbor, double cornerRadius, double taperAngle,
                int32_t cornerRadiusType, measures::hbUnitSystem units);
    hbTaperMill(const hbTaperMill& other);
    hbTaperMill& operator=(const hbTaperMill&) = delete;
    ~hbTaperMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool HasShoulder() const override;
    // Operation 17: the same conversion as operation 1, the factor taken by value.
    virtual void Scale(measures::hbUnitSystem units, double factor);

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    double GetKindParameter2() const { return m_taperAngle; }
    const double& GetKindParameter2Ref() const { return m_taperAngle; }
    int32_t GetKindParameter3() const { return m_cornerRadiusType; }
    const int32_t& GetKindParameter3Ref() const { return m_cornerRadiusType; }

private:
    void ScaleTaper(measures::hbUnitSystem units, double factor);

    double m_cornerRadius;
    double m_taperAngle;
    int32_t m_cornerRadiusType;
};

} // namespace cadcam
