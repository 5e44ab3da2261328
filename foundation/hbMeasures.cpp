/*
 * Converts measurable objects between millimetres and inches and brings values into one period.
 * ChangeUnits checks the target, obtains the factor and leaves the numbers to the derived class's
 * Scale.
 */
#include "foundation/hbMeasures.h"

#include <cmath>

hbmeasuresException::hbmeasuresException(int32_t code) : misc::hbException(code, L"Unknown error.") {
    if (code == 2141)
        SetMessage(L"Unknown Units");
    else if (code == 2146)
        SetMessage(L"Undefined ScaleFactor");
}

void hbmeasuresException::CloneInto(misc::hbAutoPointer<misc::hbException>& target) const {
    target = misc::hbAutoPointer<misc::hbException>(new hbmeasuresException(*this));
}

namespace measures {
namespace {

constexpr int32_t kUnknownUnits = 2141;
constexpr int32_t kUndefinedScaleFactor = 2146;

bool IsValidUnitSystem(hbUnitSystem unitSystem) { return unitSystem == metric || unitSystem == inch; }

template <class T>
T Normalize(T value, T period) {
    if (period == 0)
        return value;
    // floor rounds downwards, so negative values land in range too: -90 with period 360 gives -90
    // + 360 = 270, and 90 with period -360 gives 90 - 360 = -270.
    T r = value - std::floor(value / period) * period;
    if (period > 0) {
        // Rounding can reach the period itself: as a float, -1e-9 with period 360 becomes exactly
        // 360, which must count as 0.
        if (r >= period)
            return 0;
        if (r < 0) {
            T shifted = r + period;
            return shifted == period ? T(0) : shifted;
        }
        return r;
    }
    if (r <= period)
        return 0;
    if (r > 0) {
        T shifted = r + period;
        return shifted == period ? T(0) : shifted;
    }
    return r;
}

} // namespace

hbMeasurable::hbMeasurable(unsigned unitSystem) : m_unitSystem(unitSystem) {
    if (!IsValidUnitSystem(unitSystem))
        throw hbmeasuresException(kUnknownUnits);
}

void hbMeasurable::ChangeUnits(hbUnitSystem newUnitSystem, bool relabelOnly) {
    if (newUnitSystem == m_unitSystem)
        return;
    // Checked before Scale, so an unknown unit leaves the object unchanged.
    if (!IsValidUnitSystem(newUnitSystem))
        throw hbmeasuresException(kUnknownUnits);
    double factor = relabelOnly ? 1.0 : GetScaleFactor(m_unitSystem, newUnitSystem);
    // Scale runs while GetUnitSystem still returns the old unit, and the label stays old if Scale
    // throws.
    Scale(newUnitSystem, factor);
    m_unitSystem = newUnitSystem;
}

double GetScaleFactor(hbUnitSystem from, hbUnitSystem to) {
    if (from == to)
        return 1.0;
    if (from == metric && to == inch)
        return MmToInchFactor();
    if (from == inch && to == metric)
        return InchToMmFactor();
    // ChangeUnits cannot get here, as both of its units have been validated; direct callers can.
    throw hbmeasuresException(kUndefinedScaleFactor);
}

float NormalizeToPeriod(float value, float period) { return Normalize(value, period); }
double NormalizeToPeriod(double value, double period) { return Normalize(value, period); }

float NormalizeAngleDegrees(float& degrees) { return degrees = NormalizeToPeriod(degrees, 360.0f); }
double NormalizeAngleDegrees(double& degrees) { return degrees = NormalizeToPeriod(degrees, 360.0); }

} // namespace measures
