#pragma once
// Measurement units and angles.
//
// Every object that carries lengths is a measures::hbMeasurable: it knows whether its numbers
// are millimetres (unit system 1) or inches (2) and converts itself through ChangeUnits, which
// calls the derived class's Scale with the factor 25.4 or 1/25.4 (or 1 to relabel only).
// Errors: hbmeasuresException 2141 "Unknown Units" for a unit system other than 1 or 2,
// 2146 "Undefined ScaleFactor" for a conversion GetScaleFactor does not know.
#include <cstdint>

#include "foundation/hbException.h"

namespace measures {

using hbUnitSystem = uint32_t;
constexpr hbUnitSystem metric = 1;
constexpr hbUnitSystem inch = 2;

} // namespace measures

class hbmeasuresException : public misc::hbException {
public:
    explicit hbmeasuresException(int32_t code);

    [[noreturn]] void Raise() const override { throw *this; }
    // Clone is inherited and copies the object as a plain misc::hbException; CloneInto keeps the class.
    void CloneInto(misc::hbAutoPointer<misc::hbException>& target) const;
};

namespace measures {

class hbMeasurable {
public:
    explicit hbMeasurable(unsigned unitSystem);
    hbMeasurable(const hbMeasurable&) = default;
    hbMeasurable& operator=(const hbMeasurable&) = default;
    virtual ~hbMeasurable() = default;

    hbUnitSystem GetUnitSystem() const { return m_unitSystem; }

    // Converts the object to newUnitSystem: nothing happens when it is the current one; with
    // relabelOnly the numbers stay and Scale is called with factor 1.
    void ChangeUnits(hbUnitSystem newUnitSystem, bool relabelOnly);

    // Multiplies every length of the object by factor.
    virtual void Scale(hbUnitSystem newUnitSystem, const double& factor) = 0;

private:
    hbUnitSystem m_unitSystem;
};

inline double MmToInchFactor() { return 0.03937007874015748; }
inline double InchToMmFactor() { return 25.4; }

// 1 when from equals to, 1/25.4 from millimetres to inches, 25.4 back; else 2146.
double GetScaleFactor(hbUnitSystem from, hbUnitSystem to);

// value brought into [0, period) (period > 0) or (period, 0] (period < 0); value unchanged
// when period is 0. The result never equals the period, even when the floor product is inexact.
float NormalizeToPeriod(float value, float period);
double NormalizeToPeriod(double value, double period);

// Brings the angle into [0, 360) and returns it.
float NormalizeAngleDegrees(float& degrees);
double NormalizeAngleDegrees(double& degrees);

template <class T>
class hbAngleDegree {
public:
    explicit hbAngleDegree(T degrees = 0) : m_value(degrees) {}
    virtual ~hbAngleDegree() = default;
    T GetValue() const { return m_value; }
    void SetValue(T degrees) { m_value = degrees; }

private:
    T m_value;
};

template <class T>
class hbAngleRadian {
public:
    explicit hbAngleRadian(T radians = 0) : m_value(radians) {}
    explicit hbAngleRadian(const hbAngleDegree<T>& degrees) : m_value(degrees.GetValue() * T(0.017453292519943295)) {}
    virtual ~hbAngleRadian() = default;
    T GetValue() const { return m_value; }
    void SetValue(T radians) { m_value = radians; }

private:
    T m_value;
};

} // namespace measures
