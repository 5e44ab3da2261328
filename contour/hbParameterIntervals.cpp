/*
 * Checks a flat list of parameter pairs in one pass and describes the first fault as text. The
 * yes-or-no test only asks whether that text is empty, so both always agree.
 */
#include "contour/hbParameterIntervals.h"

#include <sstream>

namespace cadcam {

namespace {

std::string PairText(std::size_t pair, double start, double end) {
    std::ostringstream text;
    // Seventeen significant digits keep distinct doubles distinct in the text, so a value just
    // above 1 is not printed as 1.
    text.precision(17);
    text << "pair " << pair << " (" << start << ", " << end << "): ";
    return text.str();
}

} // namespace

std::string FindParameterIntervalsFault(const hbParameterIntervals& intervals) {
    if (intervals.size() % 2 != 0) {
        return "odd number of values (" + std::to_string(intervals.size()) + ")";
    }
    for (std::size_t i = 0; i < intervals.size(); i += 2) {
        const double start = intervals[i];
        const double end = intervals[i + 1];
        const std::size_t pair = i / 2;
        // Written so that NaN fails every test.
        if (!(start >= 0.0 && start <= 1.0) || !(end >= 0.0 && end <= 1.0)) {
            return PairText(pair, start, end) + "value outside [0, 1]";
        }
        if (!(start < end)) {
            return PairText(pair, start, end) + "start is not below end";
        }
        // Strict, so touching pairs are a fault too: 0, 0.5, 0.5, 1 fails at pair 1 because 0.5 is
        // not below 0.5.
        if (i > 0 && !(intervals[i - 1] < start)) {
            return PairText(pair, start, end) + "does not begin after the previous pair's end";
        }
    }
    return {};
}

bool AreParameterIntervalsWellFormed(const hbParameterIntervals& intervals) {
    return FindParameterIntervalsFault(intervals).empty();
}

} // namespace cadcam
