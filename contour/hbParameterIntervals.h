#pragma once
// Parameter interval lists: the stretches of one planar line or arc that a step keeps.
//
// A list is a flat vector of doubles holding pairs (start, end) of parameters of one geometry,
// 0 at its start point and 1 at its end point (as hbGeometryEvaluator counts them). A list is
// well formed when it has an even number of entries, every pair has start < end, the pairs
// are ascending and disjoint (each end below the next start: touching pairs are merged by
// whoever makes them), and every value lies in [0, 1]. The empty list keeps nothing; [0, 1]
// keeps the whole geometry. The cutters and the trimming (intersect::) and the overlap finder
// of the contour offsetter make and read such lists.
#include <string>
#include <vector>

namespace cadcam {

using hbParameterIntervals = std::vector<double>;

// An empty text when the list is well formed; otherwise the first fault found, naming the
// entry index and the values ("pair 1 (0.5, 0.4): start is not below end"). NaN values are
// faults. O(n).
std::string FindParameterIntervalsFault(const hbParameterIntervals& intervals);

// FindParameterIntervalsFault(intervals) is empty.
bool AreParameterIntervalsWellFormed(const hbParameterIntervals& intervals);

} // namespace cadcam
