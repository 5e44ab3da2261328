#include "contour/hbCutterIntervals.h"

#include <algorithm>

namespace intersect {

void AddInterval(std::vector<double>& list, double a, double b, double tolerance) {
    if (a >= b) {
        return;
    }
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        const double d = list[i];
        const double e = list[i + 1];
        if (a > d && e + tolerance >= a) {
            a = d;
        }
        if (e > b && b + tolerance >= d) {
            b = e;
        }
    }
    // The pairs kept are moved to the front of the list in order (in place: the list is
    // reallocated only when it has to grow).
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        const double d = list[i];
        const double e = list[i + 1];
        if (e < a || d > b) {
            list[kept] = d;
            list[kept + 1] = e;
            kept += 2;
        }
    }
    list.resize(kept);
    // The remaining pairs lie wholly before or after [a, b], so the first value not below a
    // is the start of the first pair after it.
    const auto position = std::lower_bound(list.begin(), list.end(), a);
    const double pair[2] = {a, b};
    list.insert(position, pair, pair + 2);
}

void IntersectIntervals(std::vector<double>& L, const std::vector<double>& K, double tolerance) {
    std::vector<double> result;
    for (std::size_t k = 0; k + 1 < K.size(); k += 2) {
        const double b = K[k];
        const double a = K[k + 1];
        if (b + tolerance >= a) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < L.size(); i += 2) {
            const double c = L[i];
            const double d = L[i + 1];
            if (c > a) {
                break;
            }
            if (d < b) {
                continue;
            }
            const double start = std::max(c, b);
            const double end = std::min(d, a);
            if (end > start + tolerance) {
                result.push_back(start);
                result.push_back(end);
            }
        }
    }
    L.swap(result);
}

} // namespace intersect
