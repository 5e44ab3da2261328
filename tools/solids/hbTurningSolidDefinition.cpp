#include "tools/solids/hbTurningSolidDefinition.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "foundation/hbException.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {
namespace {

[[noreturn]] void ThrowNotImplementedYet(const wchar_t* operation) {
    throw misc::hbException(0, misc::hbString(L"cadcam::hbTurningSolidDefinition<double>::") + operation +
                                   L": This method has not been implemented yet.");
}

// Which of A to I are lengths (the others are angles or always 0) for an accepted pair of
// insert type and holder type; the meaning of each parameter is that of the defaults and
// rules of hbTurningHolderDefaults.cpp.
std::array<bool, 9> LengthParameters(int32_t insertType, int32_t holderType) {
    //                              A     B     C     D      E      F      G      H      I
    constexpr std::array<bool, 9> toC{true, true, true, false, false, false, false, false, false};
    constexpr std::array<bool, 9> toD{true, true, true, true, false, false, false, false, false};
    constexpr std::array<bool, 9> toF{true, true, true, true, true, true, false, false, false};
    constexpr std::array<bool, 9> toG{true, true, true, true, true, true, true, false, false};
    constexpr std::array<bool, 9> toH{true, true, true, true, true, true, true, true, false};
    if (insertType == 0) {
        switch (holderType) {
        case 0:
            return toF;        // E, F lengths
        case 8:
            return toG;        // E, F, G lengths
        default:
            return toD;        // 1, 3: E (and F) angles; 2: D to G are 0
        }
    }
    if (insertType <= 3) {
        switch (holderType) {
        case 1:
        case 3:
        case 9:
        case 10:
            return toF;        // E, F lengths (G an angle or 0)
        case 4:
        case 5:
            return toC;        // D is 0 or an angle
        case 8:
            return {true, true, true, false, true, true, false, false, false}; // D an angle
        default:
            return toD;        // 0, 2, 6: E (and F) angles
        }
    }
    if (insertType <= 7) {
        switch (holderType) {
        case 1:
            return {true, true, true, true, false, true, false, false, false}; // E an angle
        case 8:
            return toH;        // I an angle
        default:
            return toD;        // E an angle
        }
    }
    return toD;                // groove holders: E an angle or 0
}

} // namespace

template <class T>
hbTurningSolidDefinition<T>::hbTurningSolidDefinition(measures::hbUnitSystem units)
    : hbTypedExtrudedSolidDefinition<T>(units) {
    hbTurningHolderParameters defaults;
    defaults.units = static_cast<int32_t>(units);
    SetDefaultParameters(defaults);
    Take(defaults);
}

template <class T>
hbTurningSolidDefinition<T>::hbTurningSolidDefinition(const hbTurningHolderParameters& parameters)
    : hbTypedExtrudedSolidDefinition<T>(static_cast<measures::hbUnitSystem>(parameters.units)) {
    ValidateParameters(parameters);
    Take(parameters);
}

template <class T>
void hbTurningSolidDefinition<T>::Take(const hbTurningHolderParameters& p) {
    m_insertType = p.insertType;
    m_type = p.holderType;
    const T values[9] = {p.A, p.B, p.C, p.D, p.E, p.F, p.G, p.H, p.I};
    std::copy(std::begin(values), std::end(values), std::begin(m_parameters));
}

template <class T>
hbTurningHolderParameters hbTurningSolidDefinition<T>::GetParameters() const {
    hbTurningHolderParameters p;
    p.insertType = m_insertType;
    p.holderType = m_type;
    p.A = m_parameters[0];
    p.B = m_parameters[1];
    p.C = m_parameters[2];
    p.D = m_parameters[3];
    p.E = m_parameters[4];
    p.F = m_parameters[5];
    p.G = m_parameters[6];
    p.H = m_parameters[7];
    p.I = m_parameters[8];
    p.units = static_cast<int32_t>(this->GetUnitSystem());
    return p;
}

template <class T>
void hbTurningSolidDefinition<T>::Scale(measures::hbUnitSystem units, const double& factor) {
    CheckInsertAndType(m_insertType, m_type); // raises before anything changes
    const std::array<bool, 9> lengths = LengthParameters(m_insertType, m_type);
    hbTypedExtrudedSolidDefinition<T>::Scale(units, factor);
    for (int i = 0; i < 9; ++i) {
        if (lengths[i])
            m_parameters[i] *= factor;
    }
}

template <class T>
hb2dBoundingBox<T> hbTurningSolidDefinition<T>::GetPlanarBoundingBox() const {
    ThrowNotImplementedYet(L"GetPlanarBoundingBox");
}

template <class T>
hb3dBoundingBox<T> hbTurningSolidDefinition<T>::GetBoundingBox3d() const {
    ThrowNotImplementedYet(L"GetBoundingBox3d");
}

template <class T>
misc::hbAutoPointer<hb2dContour<T>> hbTurningSolidDefinition<T>::GetPlanarContour() const {
    ThrowNotImplementedYet(L"GetPlanarContour");
}

template <class T>
void hbTurningSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) {
    visitor.Visit(*this);
}

template <class T>
void hbTurningSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const {
    visitor.Visit(*this);
}

template class hbTurningSolidDefinition<double>;

} // namespace cadcam
