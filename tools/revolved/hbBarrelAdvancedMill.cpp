/*
 * Stores a barrel mill's lengths, selector and three profile definitions and keeps them all in the
 * tool's unit system. The constructor converts the definitions while it initialises the members,
 * and only then runs the checks, which therefore judge converted values. Scale later moves the
 * base tool, the plain lengths and the definitions to new units together, so their numbers stay
 * comparable.
 */
#include "tools/revolved/hbBarrelAdvancedMill.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

// A copy of a definition in the given units.
template <class Definition>
Definition InUnits(const Definition& definition, measures::hbUnitSystem units) {
    // Works on a copy, so the caller's definition keeps its units. The false asks for a real
    // conversion, not a relabel: a value of 10 in millimetres becomes about 0.394 for an inch
    // tool.
    Definition copy(definition);
    copy.ChangeUnits(units, false);
    return copy;
}

} // namespace

hbBarrelAdvancedMill::FluteHeightDefinition::FluteHeightDefinition() : FluteHeightDefinition(0, 10, measures::metric) {}

hbBarrelAdvancedMill::FluteHeightDefinition::FluteHeightDefinition(int32_t type, double value, measures::hbUnitSystem units)
    : measures::hbMeasurable(units), m_type(type), m_value(value) {}

hbBarrelAdvancedMill::FluteHeightDefinition::~FluteHeightDefinition() = default;

// Only the value is a length; the type selector has no unit and stays as it is.
void hbBarrelAdvancedMill::FluteHeightDefinition::Scale(measures::hbUnitSystem, const double& factor) { m_value *= factor; }

hbBarrelAdvancedMill::AxialPositionDefinition::AxialPositionDefinition() : AxialPositionDefinition(0, 8.253205655191037, measures::metric) {}

hbBarrelAdvancedMill::AxialPositionDefinition::AxialPositionDefinition(int32_t type, double value, measures::hbUnitSystem units)
    : measures::hbMeasurable(units), m_type(type), m_value(value) {}

hbBarrelAdvancedMill::AxialPositionDefinition::~AxialPositionDefinition() = default;

void hbBarrelAdvancedMill::AxialPositionDefinition::Scale(measures::hbUnitSystem, const double& factor) { m_value *= factor; }

hbBarrelAdvancedMill::RadialPositionDefinition::RadialPositionDefinition() : RadialPositionDefinition(0, -2, measures::metric) {}

hbBarrelAdvancedMill::RadialPositionDefinition::RadialPositionDefinition(int32_t type, double value, measures::hbUnitSystem units)
    : measures::hbMeasurable(units), m_type(type), m_value(value) {}

hbBarrelAdvancedMill::RadialPositionDefinition::~RadialPositionDefinition() = default;

void hbBarrelAdvancedMill::RadialPositionDefinition::Scale(measures::hbUnitSystem, const double& factor) { m_value *= factor; }

// The base takes the flute length before the shoulder length, the reverse of this parameter list.
// Both are doubles, so a swap would compile unnoticed.
hbBarrelAdvancedMill::hbBarrelAdvancedMill(double diameter, const hbHolderDefinition<double>& holder,
                                           double shoulderLength, double fluteLength,
                                           const hbArborDefinition<double>& arbor, double length1, double length2,
                                           double length3, double length4, int32_t selector, double length6,
                                           double length7, const FluteHeightDefinition& fluteHeight,
                                           const AxialPositionDefinition& axialPosition,
                                           const RadialPositionDefinition& radialPosition, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_length1(length1),
      m_length2(length2), m_length3(length3), m_length4(length4), m_selector(selector), m_length6(length6),
      m_length7(length7), m_fluteHeight(InUnits(fluteHeight, units)), m_axialPosition(InUnits(axialPosition, units)),
      m_radialPosition(InUnits(radialPosition, units)) {
    // The base and the members are complete by now, so an error raised while they were being built
    // leaves with its own code and is not wrapped in 2158.
    revolvedchecks::Guarded(2158, [&] {
        ValidateNonZeroDiameter(diameter);
        revolvedchecks::CheckFinite({{"length 1", length1},
                                     {"length 2", length2},
                                     {"length 3", length3},
                                     {"length 4", length4},
                                     {"length 6", length6},
                                     {"length 7", length7},
                                     {"axial position", m_axialPosition.GetValue()},
                                     {"radial position", m_radialPosition.GetValue()}});
        revolvedchecks::CheckPositive(m_fluteHeight.GetValue(), 2290);
        // The tolerance is a plain number in the tool's units: an axial position of -0.00002 mm
        // raises 2291 in a millimetre tool, but in an inch tool it has become about -0.0000008 and
        // passes. The radial position has no sign check, since negative values such as its default
        // of -2 are valid.
        if (!(m_axialPosition.GetValue() >= -1e-6))
            throw hbcadcamException(2291);
    });
}

hbBarrelAdvancedMill::hbBarrelAdvancedMill(const hbBarrelAdvancedMill& other) = default;

hbBarrelAdvancedMill::~hbBarrelAdvancedMill() = default;

void hbBarrelAdvancedMill::Scale(measures::hbUnitSystem units, const double& factor) {
    const bool relabelOnly = factor == 1.0;
    // The definitions are converted on copies before any member changes, so an error in one of
    // these conversions leaves the whole tool as it was.
    FluteHeightDefinition fluteHeight(m_fluteHeight);
    AxialPositionDefinition axialPosition(m_axialPosition);
    RadialPositionDefinition radialPosition(m_radialPosition);
    fluteHeight.ChangeUnits(units, relabelOnly);
    axialPosition.ChangeUnits(units, relabelOnly);
    radialPosition.ChangeUnits(units, relabelOnly);
    // Runs before this class's own fields are touched, so if the base raises, they still hold
    // their old values.
    hbTypedRevolvedTool::Scale(units, factor);
    // The selector between lengths 4 and 6 is left out because it is not a length. With a factor
    // of 1.0 these products change nothing, which matches the relabelling of the definitions
    // above.
    m_length1 *= factor;
    m_length2 *= factor;
    m_length3 *= factor;
    m_length4 *= factor;
    m_length6 *= factor;
    m_length7 *= factor;
    m_fluteHeight = fluteHeight;
    m_axialPosition = axialPosition;
    m_radialPosition = radialPosition;
}

void hbBarrelAdvancedMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbBarrelAdvancedMill::HasShoulder() const {
    // The difference counts in either direction: with a length 4 of 12, shoulder diameters of 10
    // and 14 both give true, and 12 gives false.
    return std::fabs(GetShoulderDefinition().GetShoulderDiameter() - m_length4) > 1e-12;
}

} // namespace cadcam
