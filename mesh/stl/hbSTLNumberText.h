#pragma once
// cadcam::ParseSTLNumber<T>: the value of a number text of an ASCII STL file, independent of
// the process locale ('.' is the decimal point).
//
// The value is that of the longest leading part of the text that forms a decimal
// floating-point number (optional sign, digits with an optional '.', optional exponent), 0 when
// no leading part does ("E", "--1", "+-1"). "1.5e+003" is 1500, "+.5" is 0.5, "1e" is 1. A
// float parser rounds the text to float directly. Magnitudes beyond the range of T give an
// infinity of the number's sign; magnitudes too small for T give zero of that sign.
#include <string_view>

#include "geometry/hbCoordinate.h"

namespace cadcam {

template <hbCoordinate T>
T ParseSTLNumber(std::string_view text);

extern template float ParseSTLNumber<float>(std::string_view);
extern template double ParseSTLNumber<double>(std::string_view);

} // namespace cadcam
