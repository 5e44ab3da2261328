/*
 * Builds and rescales the dimensions shared by the typed revolved tools and refuses inconsistent
 * ones. Both constructors store the three sizes through SetDimensions, which runs the virtual
 * validators, and finish by comparing the shoulder's base length with the stored lengths. The
 * validators of the flute and shoulder lengths read the stored fields, so storing comes before
 * checking. Scale keeps the sizes and the shoulder definition in the same units.
 */
#include "tools/revolved/hbTypedRevolvedTool.h"

#include <cmath>
#include <string>

#include "foundation/hbcadcamException.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

// Raises code with "the <what> is <value>, not a finite number" in its history when the value
// is infinite or not a number: such a size passes every comparison with a bound (or fails it
// unnoticed) and gives a profile of infinite or undefined points.
void CheckFinite(double value, const char* what, int32_t code) {
    if (std::isfinite(value))
        return;
    // For an infinite diameter the history entry reads "the diameter is inf, not a finite number".
    const misc::hbException cause(0, misc::hbString(std::string("the ") + what + " is " + std::to_string(value) +
                                                    ", not a finite number"));
    throw hbcadcamException(code, &cause);
}

// A copy of the shoulder definition in the given units.
hbTypedRevolvedTool::hbShoulderDefinitionExtender
InUnits(const hbTypedRevolvedTool::hbShoulderDefinitionExtender& shoulder, measures::hbUnitSystem units) {
    // The caller's definition is const and may be in use elsewhere, so only the copy is converted;
    // the false flag asks for converted values, not just a new unit label.
    hbTypedRevolvedTool::hbShoulderDefinitionExtender copy(shoulder);
    copy.ChangeUnits(units, false);
    return copy;
}

} // namespace

hbTypedRevolvedTool::hbShoulderDefinitionExtender::hbShoulderDefinitionExtender(double shoulderDiameter,
                                                                                double shoulderBaseLength,
                                                                                measures::hbUnitSystem units)
    : measures::hbMeasurable(units), m_shoulderDiameter(shoulderDiameter), m_shoulderBaseLength(shoulderBaseLength) {
    CheckFinite(shoulderDiameter, "shoulder diameter", 2185);
    if (!(shoulderDiameter > 1e-12))
        throw hbcadcamException(2185);
    CheckFinite(shoulderBaseLength, "shoulder base length", 2186);
    if (!(shoulderBaseLength > 1e-12))
        throw hbcadcamException(2186);
}

hbTypedRevolvedTool::hbShoulderDefinitionExtender::~hbShoulderDefinitionExtender() = default;

// The unit system is not needed here: both values are lengths, so the factor alone converts them.
void hbTypedRevolvedTool::hbShoulderDefinitionExtender::Scale(measures::hbUnitSystem, const double& factor) {
    m_shoulderDiameter *= factor;
    m_shoulderBaseLength *= factor;
}

// MakeDefaultShoulder runs inside the initializer list and already writes the three size fields.
// That works because m_shoulder is declared after them: were it declared first, their default
// initializers would run later and reset the stored sizes to 0.
hbTypedRevolvedTool::hbTypedRevolvedTool(double diameter, const hbHolderDefinition<double>& holder, double fluteLength,
                                         const hbArborDefinition<double>& arbor, double shoulderLength,
                                         measures::hbUnitSystem units)
    : hbRevolvedTool(holder, arbor, units),
      m_shoulder(MakeDefaultShoulder(diameter, fluteLength, shoulderLength, units)) {
    CheckShoulderBaseLength();
}

// The definition is converted before the body runs, so the base length is compared with the flute
// and shoulder lengths in the tool's own units.
hbTypedRevolvedTool::hbTypedRevolvedTool(double diameter, const hbHolderDefinition<double>& holder, double fluteLength,
                                         const hbArborDefinition<double>& arbor, double shoulderLength,
                                         const hbShoulderDefinitionExtender& shoulder, measures::hbUnitSystem units)
    : hbRevolvedTool(holder, arbor, units), m_shoulder(InUnits(shoulder, units)) {
    SetDimensions(diameter, fluteLength, shoulderLength);
    CheckShoulderBaseLength();
}

hbTypedRevolvedTool::hbTypedRevolvedTool(const hbTypedRevolvedTool& other) = default;

hbTypedRevolvedTool::~hbTypedRevolvedTool() = default;

hbTypedRevolvedTool::hbShoulderDefinitionExtender
hbTypedRevolvedTool::MakeDefaultShoulder(double diameter, double fluteLength, double shoulderLength,
                                         measures::hbUnitSystem units) {
    SetDimensions(diameter, fluteLength, shoulderLength);
    if (!(fluteLength > 1e-12))
        throw hbcadcamException(2186);
    if (!(diameter > 1e-12))
        throw hbcadcamException(2185);
    return hbShoulderDefinitionExtender(diameter, fluteLength, units);
}

// All three values are stored before the first check because the flute length is compared with
// m_shoulderLength and the shoulder length with m_fluteLength; checking earlier would compare with
// old values.
void hbTypedRevolvedTool::SetDimensions(double diameter, double fluteLength, double shoulderLength) {
    m_diameter = diameter;
    m_fluteLength = fluteLength;
    m_shoulderLength = shoulderLength;
    // During construction these virtual calls reach this class's versions, since the derived kind
    // does not exist yet; an override in a kind has no effect here.
    try {
        ValidateDiameter(diameter);
        ValidateFluteLength(fluteLength);
        ValidateShoulderLength(shoulderLength);
    } catch (const misc::hbException& e) {
        throw hbcadcamException(2158, &e);
    }
}

// With a flute length of 30 and a shoulder length of 50, a base length of 40 passes and 55 raises
// 2187. The default shoulder starts exactly at the flute length, so for it only the upper bound
// can fail.
void hbTypedRevolvedTool::CheckShoulderBaseLength() const {
    const double base = m_shoulder.GetShoulderBaseLength();
    // Tighter than SetDimensions (1e-6): a flute length up to 1e-6 above the shoulder length
    // passes there and is refused here, since the default shoulder starts at the flute length.
    if (!(base >= m_fluteLength - 1e-12 && base <= m_shoulderLength + 1e-12))
        throw hbcadcamException(2187);
}

// The steps that can throw come first: the shoulder is converted in a local copy, then the base
// class scales its parts, and only then do the tool's own fields change. The shoulder is converted
// from its own unit system instead of being multiplied by factor; a factor of exactly 1.0 asks for
// a relabel, leaving its numbers as they are.
void hbTypedRevolvedTool::Scale(measures::hbUnitSystem units, const double& factor) {
    hbShoulderDefinitionExtender shoulder(m_shoulder);
    shoulder.ChangeUnits(units, factor == 1.0);
    hbRevolvedTool::Scale(units, factor);
    m_diameter *= factor;
    m_fluteLength *= factor;
    m_shoulderLength *= factor;
    m_shoulder = shoulder;
}

double hbTypedRevolvedTool::GetToolLength() const { return m_shoulderLength; }

// The holder is not counted: an arbor of height 40 and a shoulder length of 60 give 100.
double hbTypedRevolvedTool::GetOverallLength() const { return GetArbor().GetHeight() + m_shoulderLength; }

double hbTypedRevolvedTool::GetCuttingLength() const { return m_fluteLength; }

double hbTypedRevolvedTool::GetDiameter() const { return m_diameter; }

// A shoulder narrower or wider than the tool counts alike: diameter 10 with shoulder diameter 8
// gives 2, so true. The default shoulder copies the diameter, so a newly built tool with it
// answers false.
bool hbTypedRevolvedTool::HasShoulder() const {
    return std::fabs(m_shoulder.GetShoulderDiameter() - m_diameter) > 1e-12;
}

// Only the magnitude matters here, so -5 passes, while ValidateDiameter refuses it.
void hbTypedRevolvedTool::ValidateNonZeroDiameter(double diameter) const {
    if (std::fabs(diameter) <= 1e-12)
        throw hbcadcamException(2105);
}

void hbTypedRevolvedTool::ValidateDiameter(double diameter) const {
    CheckFinite(diameter, "diameter", 2105);
    if (!(diameter > 1e-12))
        throw hbcadcamException(2105);
}

// With a stored shoulder length of 50, a flute length of 50.0000005 passes and 50.000002 raises
// 2103. If the stored shoulder length is not a number the comparison is false, and in
// SetDimensions the refusal then comes from ValidateShoulderLength.
void hbTypedRevolvedTool::ValidateFluteLength(double fluteLength) const {
    CheckFinite(fluteLength, "flute length", 2103);
    if (!(fluteLength > 1e-12) || fluteLength - 1e-6 > m_shoulderLength)
        throw hbcadcamException(2103);
}

void hbTypedRevolvedTool::ValidateShoulderLength(double shoulderLength) const {
    CheckFinite(shoulderLength, "shoulder length", 2107);
    if (!(shoulderLength >= m_fluteLength - 1e-6))
        throw hbcadcamException(2107);
}

} // namespace cadcam
