#pragma once
// The number of a value of the process-definition language: the longest leading part of the
// text that reads as a decimal floating-point number (an optional sign, digits with an
// optional point, at least one digit, then an optional exponent "e" or "E" with an optional
// sign and at least one digit), converted to the nearest double; 0 when no such part exists.
// The rest of the text is ignored: "1.2.3" is 1.2, "1-2" is 1, "1e" is 1, "-" and "E" are 0.
// Independent of the process locale (the point is always "."); a magnitude too large for a
// double is infinity, one too small becomes 0 or a subnormal.
#include <cstddef>

namespace CalvexUtil {

double ReadLeadingDecimal(const char* text, std::size_t length);

} // namespace CalvexUtil
