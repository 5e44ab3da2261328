#pragma once
// Value-range and index-range errors whose message is composed from the offending values.
//  hbRangeException<T>: "Given value (V) is less than allowed min value (MIN)" (rangeKind 1),
//  "... is greater than allowed max value (MAX)" (rangeKind 0), otherwise
//  "Given value (V) is out of range (MIN , MAX)" (rangeKind 2). Numbers are formatted with
//  the given precision (0: six decimals). The class does not decide whether it is thrown.
//  hbIdxRangeException: "Index out of bounds. Max index accepted: M, index given: I."
#include <cstdint>
#include <type_traits>

#include "foundation/hbException.h"

namespace misc {

class hbBaseRangeException : public hbException {
public:
    enum RangeKind : int32_t { aboveMaximum = 0, belowMinimum = 1, neither = 2 };

    int32_t GetRangeKind() const { return m_rangeKind; }
    HB_EXCEPTION_CLASS(hbBaseRangeException)

protected:
    hbBaseRangeException() : hbException(0, hbString()), m_rangeKind(neither) {}
    int32_t m_rangeKind;
};

template <class T>
class hbRangeException : public hbBaseRangeException {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);

public:
    hbRangeException(const T& minValue, const T& maxValue, const T& value, uint16_t precision);

    T GetMinValue() const { return m_minValue; }
    T GetMaxValue() const { return m_maxValue; }
    T GetValue() const { return m_value; }
    HB_EXCEPTION_CLASS(hbRangeException)

private:
    T m_minValue;
    T m_maxValue;
    T m_value;
};

extern template class hbRangeException<float>;
extern template class hbRangeException<double>;

template <class T>
class hbIdxRangeException;

template <>
class hbIdxRangeException<unsigned long long> : public hbException {
public:
    // maxIndex: the largest accepted index (the container's size minus one).
    hbIdxRangeException(const unsigned long long& maxIndex, const unsigned long long& givenIndex);

    unsigned long long GetMaxIndex() const { return m_maxIndex; }
    unsigned long long GetGivenIndex() const { return m_givenIndex; }
    HB_EXCEPTION_CLASS(hbIdxRangeException)

private:
    unsigned long long m_maxIndex;
    unsigned long long m_givenIndex;
};

} // namespace misc
