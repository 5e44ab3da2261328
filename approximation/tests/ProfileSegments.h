/*
 * Flattens contours into lists that tests can compare member by member. SegmentsOf collects the
 * list through the recursive AppendSegments, and SegmentsNear compares two lists and prints both
 * when they differ.
 */
#pragma once
// A contour's members as (start, end) pairs, nested contours flattened in order: shows gaps
// and zero-length members that joint lists would hide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geometry/planar/hb2dContour.h"

namespace approximationtest {

using Segment = std::pair<cadcam::hbTPoint2d<double>, cadcam::hbTPoint2d<double>>;
using Segments = std::vector<Segment>;

// Adds to out without clearing it, which is what lets the recursion gather all levels into one
// list. An empty nested contour leaves no trace, and an arc is reduced to its end points, so its
// radius does not show.
inline void AppendSegments(const cadcam::hb2dContour<double>& contour, Segments& out) {
    for (const auto& member : contour) {
        if (const auto* nested = dynamic_cast<const cadcam::hb2dContour<double>*>(member.get()))
            AppendSegments(*nested, out);
        else
            out.emplace_back(member->GetStartPoint(), member->GetEndPoint());
    }
}

inline Segments SegmentsOf(const cadcam::hb2dContour<double>& contour) {
    Segments out;
    AppendSegments(contour, out);
    return out;
}

// Every coordinate of actual within tolerance of expected, the same number of segments.
inline ::testing::AssertionResult SegmentsNear(const Segments& actual, const Segments& expected, double tolerance) {
    // std::to_string prints six decimals, so a mismatch much smaller than 1e-6 looks equal in the
    // message.
    const auto text = [](const Segments& segments) {
        std::string s;
        for (const Segment& g : segments)
            s += "(" + std::to_string(g.first.x) + ", " + std::to_string(g.first.y) + ")-(" +
                 std::to_string(g.second.x) + ", " + std::to_string(g.second.y) + ") ";
        return s;
    };
    bool same = actual.size() == expected.size();
    // The loop runs only while same holds, so lists of different length are never indexed and the
    // first mismatch ends it.
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].first.x - expected[i].first.x) <= tolerance &&
               std::abs(actual[i].first.y - expected[i].first.y) <= tolerance &&
               std::abs(actual[i].second.x - expected[i].second.x) <= tolerance &&
               std::abs(actual[i].second.y - expected[i].second.y) <= tolerance;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << text(actual) << "\nexpected " << text(expected);
}

} // namespace approximationtest
