/*
 * Swaps the two parameters of each record in place, leaving points and record order alone.
 */
#include "geometry/intersection/hbIntersectionPoint.h"

#include <utility>

namespace cadcam {

void ExchangeParameters(hbIntersectionList& records) {
    for (hbIsIntersect::IntersectionPoint<double>& r : records) {
        std::swap(r.firstParameter, r.secondParameter);
    }
}

} // namespace cadcam
