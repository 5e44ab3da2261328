#pragma once
// The interval operations of the cutters and the trimming: adding a kept stretch to a list and
// restricting a list to the stretches another list keeps.
//
// Lists are parameter interval lists (hbParameterIntervals.h): flat vectors of pairs
// (start, end), ascending and disjoint. The tolerance is absolute, in parameter units, and
// not negative; the cutters pass 0. Both operations are O(n + m) apart from the insertion.
#include <vector>

namespace intersect {

// Adds [a, b] to the list. a >= b adds nothing. Every pair that overlaps [a, b], or comes
// within the tolerance of it, is merged with it: a pair [d, e] with d < a and e + tolerance
// >= a moves a to d, one with e > b and b + tolerance >= d moves b to e; the pairs covered by
// the widened [a, b] are removed and [a, b] is inserted in order. With tolerance 0 a pair that
// touches [a, b] (e == a or d == b) is merged.
void AddInterval(std::vector<double>& list, double a, double b, double tolerance);

// Replaces L by its intersection with K: for every pair [b, a] of K in order, the pieces
// [max(c, b), min(d, a)] of the pairs [c, d] of L that meet it, each kept only when its end
// exceeds its start by more than the tolerance; pairs of K no longer than the tolerance
// contribute nothing. An empty K empties L.
void IntersectIntervals(std::vector<double>& L, const std::vector<double>& K, double tolerance);

} // namespace intersect
