/*
 * Builds a tapered end mill whose shoulder is derived from its taper. The corner radius type picks
 * the effective radius, from which the shoulder diameter is computed and handed to the base
 * constructor. Only then are the parameters checked and the effective radius stored. Both Scale
 * overloads share one helper, which converts the base and the radius but not the angle or type.
 */
#include "tools/revolved/hbTaperMill.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

constexpr double degree = 3.141592653589793 / 180;

// The corner radius a type stands for; 2109 for an unknown type.
double EffectiveCornerRadius(int32_t type, double cornerRadius, double diameter) {
    switch (type) {
    case 0:
        return 0;
    case 1:
        return cornerRadius;
    case 2:
        return diameter / 2;
    default:
        throw hbcadcamException(2109);
    }
}

// The shoulder at the top of the taper: the diameter of the taper at the shoulder length.
hbTypedRevolvedTool::hbShoulderDefinitionExtender TaperShoulder(double diameter, double fluteLength,
                                                                double shoulderLength, double cornerRadius,
                                                                double taperAngle, int32_t type,
                                                                measures::hbUnitSystem units) {
    const double r = EffectiveCornerRadius(type, cornerRadius, diameter);
    const double a = taperAngle * degree;
    double g = diameter / 2 - r;
    double rise = 0;
    if (std::fabs(r) > 1e-12) {
        // The flank meets the corner arc at half-width g and height rise, where the arc's tangent
        // has the taper angle. Radius 2 on diameter 10 at 45 degrees gives g about 4.414 and rise
        // about 0.586.
        g = diameter / 2 - r + r * std::cos(a);
        rise = r - r * std::sin(a);
    }
    // The radius grows by tan(a) per unit of height. With diameter 10, no corner radius, 45
    // degrees, flute 20 and shoulder 30 this is 2 * (20 + 5 + 10) = 70. The flute length cancels
    // out, apart from rounding.
    const double shoulderDiameter =
        2 * ((fluteLength - rise) * std::tan(a) + g + (shoulderLength - fluteLength) * std::tan(a));
    return hbTypedRevolvedTool::hbShoulderDefinitionExtender(shoulderDiameter, shoulderLength, units);
}

} // namespace

hbTaperMill::hbTaperMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                         double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                         double taperAngle, int32_t cornerRadiusType, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength,
                          TaperShoulder(diameter, fluteLength, shoulderLength, cornerRadius, taperAngle,
                                        cornerRadiusType, units),
                          units),
      m_cornerRadius(cornerRadius), m_taperAngle(taperAngle),
      m_cornerRadiusType(std::fabs(cornerRadius) <= 1e-6 && cornerRadiusType == 1 ? 0 : cornerRadiusType) {
    revolvedchecks::Guarded(2126, [&] {
        // Tests the given radius whatever the type, so a bad value fails even for types 0 and 2,
        // which ignore it.
        revolvedchecks::CheckCornerRadius(cornerRadius);
        // Replaces the given radius: on diameter 10, type 2 stores 5 and type 0 stores 0.
        m_cornerRadius = EffectiveCornerRadius(cornerRadiusType, cornerRadius, diameter);
        if (std::fabs(m_cornerRadius) <= 1e-6 && m_cornerRadiusType == 1)
            m_cornerRadiusType = 0;
        revolvedchecks::CheckRadiusFitsDiameter(m_cornerRadius, diameter);
        revolvedchecks::CheckRange(taperAngle, 0.1, 89, 2122);
        ValidateNonZeroDiameter(diameter);
    });
}

hbTaperMill::hbTaperMill(const hbTaperMill& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_taperAngle(other.m_taperAngle),
      m_cornerRadiusType(other.m_cornerRadiusType) {}

hbTaperMill::~hbTaperMill() = default;

void hbTaperMill::Scale(measures::hbUnitSystem units, const double& factor) { ScaleTaper(units, factor); }

void hbTaperMill::Scale(measures::hbUnitSystem units, double factor) { ScaleTaper(units, factor); }

// The factor is a copy, so it holds even if the caller passed a reference to a member that the
// conversion changes. The separate name matters too: calling Scale with a double would be
// ambiguous between the two overloads.
void hbTaperMill::ScaleTaper(measures::hbUnitSystem units, double factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbTaperMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbTaperMill::HasShoulder() const {
    // Lengths are compared because the taper alone widens the shoulder beyond the tool diameter.
    return std::fabs(GetShoulderDefinition().GetShoulderBaseLength() - GetToolLength()) > 1e-12;
}

} // namespace cadcam
