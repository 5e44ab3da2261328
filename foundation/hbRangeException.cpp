/*
 * Composes the message of range errors while they are constructed. The base class begins with an
 * empty text, the constructor formats the numbers through ToString, and SetMessage stores the
 * finished sentence.
 */
#include "foundation/hbRangeException.h"

#include "foundation/hbNumberText.h"

namespace misc {

template <class T>
hbRangeException<T>::hbRangeException(const T& minValue, const T& maxValue, const T& value, uint16_t precision)
    : m_minValue(minValue), m_maxValue(maxValue), m_value(value) {
    hbString v = ToString(value, precision);
    hbString text;
    if (value < minValue) {
        m_rangeKind = belowMinimum;
        text = L"Given value (" + v + L") is less than allowed min value (" + ToString(minValue, precision) + L")";
    } else if (value > maxValue) {
        m_rangeKind = aboveMaximum;
        text = L"Given value (" + v + L") is greater than allowed max value (" + ToString(maxValue, precision) + L")";
    } else {
        // Reached when value lies within the bounds, equals one of them, or is NaN, because both
        // comparisons are then false. m_rangeKind keeps the value neither from the base
        // constructor.
        text = L"Given value (" + v + L") is out of range (" + ToString(minValue, precision) + L" , " +
               ToString(maxValue, precision) + L")";
    }
    SetMessage(text);
}

template class hbRangeException<float>;
template class hbRangeException<double>;

hbIdxRangeException<unsigned long long>::hbIdxRangeException(const unsigned long long& maxIndex,
                                                             const unsigned long long& givenIndex)
    : hbException(0, hbString()), m_maxIndex(maxIndex), m_givenIndex(givenIndex) {
    // The casts pick the uint64_t overload; where uint64_t is unsigned long, a plain unsigned long
    // long would be ambiguous.
    SetMessage(L"Index out of bounds. Max index accepted: " + ToString(static_cast<uint64_t>(maxIndex)) +
               L", index given: " + ToString(static_cast<uint64_t>(givenIndex)) + L".");
}

} // namespace misc
