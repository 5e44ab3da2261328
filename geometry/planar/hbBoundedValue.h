#pragma once
// cadcam::hbBoundedValue<T>: a value of T kept within [minimum, maximum].
//
// Set checks minimum <= v <= maximum and raises misc::hbRangeException<T> (minimum, maximum,
// v, precision 0) otherwise; a NaN passes the check. Copying copies limits and value
// unchecked.
#include "foundation/hbRangeException.h"
#include "geometry/hbCoordinate.h"

namespace cadcam {

template <hbCoordinate T>
struct hbBoundedValue {
    T minimum;
    T maximum;
    T value;

    // Raises the range exception when v lies outside the limits; returns v.
    T Check(T v) const {
        if (v < minimum || v > maximum) {
            throw misc::hbRangeException<T>(minimum, maximum, v, 0);
        }
        return v;
    }
    void Set(T v) { value = Check(v); }
};

} // namespace cadcam
