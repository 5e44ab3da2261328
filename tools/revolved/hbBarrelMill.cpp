/*
 * Adds a profile radius and five lengths to a typed revolved tool. The values are stored first and
 * checked once the base is built; after that only Scale changes them, always together with the
 * base, so that HasShoulder compares a shoulder and a radius in the same units.
 */
#include "tools/revolved/hbBarrelMill.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbBarrelMill::hbBarrelMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                           double fluteLength, const hbArborDefinition<double>& arbor, double radius, double length2,
                           double length3, double length4, double length5, double length6, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_radius(radius),
      m_length2(length2), m_length3(length3), m_length4(length4), m_length5(length5), m_length6(length6) {
    // The first failing check decides the error kept in the history: diameter, then radius, then
    // the lengths. Lengths 2 to 6 have no sign check here.
    revolvedchecks::Guarded(2167, [&] {
        ValidateNonZeroDiameter(diameter);
        CheckPositive(radius, 2166);
        CheckFinite({{"length 2", length2},
                     {"length 3", length3},
                     {"length 4", length4},
                     {"length 5", length5},
                     {"length 6", length6}});
    });
}

hbBarrelMill::hbBarrelMill(const hbBarrelMill& other)
    : hbTypedRevolvedTool(other), m_radius(other.m_radius), m_length2(other.m_length2), m_length3(other.m_length3),
      m_length4(other.m_length4), m_length5(other.m_length5), m_length6(other.m_length6) {}

hbBarrelMill::~hbBarrelMill() = default;

void hbBarrelMill::Scale(measures::hbUnitSystem units, const double& factor) {
    // The base goes first, so if it raises, the six values below keep their old sizes.
    hbTypedRevolvedTool::Scale(units, factor);
    m_radius *= factor;
    m_length2 *= factor;
    m_length3 *= factor;
    m_length4 *= factor;
    m_length5 *= factor;
    m_length6 *= factor;
}

void hbBarrelMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbBarrelMill::HasShoulder() const {
    // The radius is doubled to compare diameters: with a radius of 5, a shoulder of 10 gives false
    // and one of 12 gives true.
    return std::fabs(GetShoulderDefinition().GetShoulderDiameter() - 2 * m_radius) > 1e-12;
}

} // namespace cadcam
