/*
 * Decides whether polylines meet themselves or each other, returning at the first hit.
 * HasIntersections validates the input and then picks a method by the number of segments. The
 * pairwise method compares the segments of each polyline and then the polylines two by two. The
 * sweep method moves through the segment ends from left to right, keeps the segments under the
 * sweep point sorted from top to bottom, and tests segments when they become neighbours. Both use
 * SegmentsIntersect where segments may share an end, since it does not count mere contact of two
 * ends.
 */
#include "geometry/planar/hb2dSelfIntersectionChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "foundation/hbException.h"
#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/intersection/hbPolyLineIntersection.h"
#include "geometry/planar/hb2dContourCheckGeometriesTypeVisitor.h"
#include "geometry/planar/hbScaleCalculator.h"
#include "geometry/planar/hbValidateGeometriesLengths.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Line = hb2dLine<double>;
using PolyLines = std::vector<hb2dPolyLine<double>>;

std::size_t SegmentCount(const PolyLines& polyLines) {
    std::size_t count = 0;
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        // The empty case is separate because size() - 1 would wrap around to a huge unsigned
        // value.
        count += polyLine.GetPoints().empty() ? 0 : polyLine.GetPoints().size() - 1;
    }
    return count;
}

// One line per segment, in polyline order, the polylines one after the other.
std::vector<Line> LineArray(const PolyLines& polyLines) {
    std::vector<Line> lines;
    lines.reserve(SegmentCount(polyLines));
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        for (auto segment = polyLine.SegmentBegin(); segment != polyLine.SegmentEnd(); ++segment) {
            lines.push_back(*segment);
        }
    }
    return lines;
}

void CheckTypes(const PolyLines& polyLines) {
    hb2dContourCheckGeometriesTypeVisitor<double> visitor;
    for (const Line& line : LineArray(polyLines)) {
        line.Accept(visitor);
    }
    if (!visitor.OnlyArcsAndLines()) {
        throw misc::hbException(
            0, L"hb2dSelfIntersectionChecker: Unsupported contour. Only Arc and Line geometries are supported.");
    }
}

// Needs at least three points, which the caller checks, so s[0] and s[m - 1] exist and differ.
// Adjacent segments touch at their joint by construction and go through SegmentsIntersect; the
// others have no joint in common and go through the stricter hbIsIntersect test.
bool PolyLinePairwiseCheck(const hb2dPolyLine<double>& polyLine) {
    const std::vector<Line> s = LineArray(PolyLines{polyLine});
    const std::size_t m = s.size();
    const bool closed = polyLine.IsClosed();
    if (closed && hb2dSelfIntersectionChecker::SegmentsIntersect(s[0], s[m - 1])) {
        return true;
    }
    for (std::size_t i = 1; i < m; ++i) {
        if (hb2dSelfIntersectionChecker::SegmentsIntersect(s[i - 1], s[i])) {
            return true;
        }
    }
    for (std::size_t j = 0; j < m; ++j) {
        // The first and the last segment of a closed polyline share its first point.
        const std::size_t end = (j == 0 && closed) ? m - 1 : m;
        for (std::size_t k = j + 2; k < end; ++k) {
            if (hbIsIntersect::IsIntersectSegments(s[j], s[k])) {
                return true;
            }
        }
    }
    return false;
}

// --- The sweep ---------------------------------------------------------------------------

// Event order: x ascending, then y descending; exact.
struct SweepPointLess {
    // Example: (0,5) comes before (0,2), which comes before (1,9). Only exactly equal points share
    // one event.
    bool operator()(const Point& a, const Point& b) const { return a.x < b.x || (a.x == b.x && a.y > b.y); }
};

// The segments that start at each event point.
using SweepEventQueue = std::map<Point, std::vector<Line>, SweepPointLess>;

// A segment in the sweep status, its start first in event order. Its height is read at the x
// of the current sweep point, which all entries share.
struct SweepStatusEntry {
    Line segment;
    // Points to the sweep's local variable, so moving that point changes the height of every entry
    // at once. The set stays correctly sorted only while no two entries swap order between events.
    const Point* sweepPoint;
    int32_t index;

    double Height() const {
        const Point& s = segment.GetStart();
        const Point& e = segment.GetEnd();
        // A vertical segment has no single height at its x, and the formula below would divide by
        // zero. Otherwise, (0,0)-(4,2) at x = 1 gives 0.5.
        if (s.x == e.x) {
            return sweepPoint->y;
        }
        return s.y + (sweepPoint->x - s.x) * (e.y - s.y) / (e.x - s.x);
    }
};

// From the top down; equal heights by insertion number.
struct SweepStatusLess {
    bool operator()(const SweepStatusEntry& a, const SweepStatusEntry& b) const {
        const double ya = a.Height();
        const double yb = b.Height();
        // Without the number, two segments starting at the same point would be equivalent and the
        // set would refuse the second.
        return ya > yb || (ya == yb && a.index < b.index);
    }
};

using SweepStatus = std::set<SweepStatusEntry, SweepStatusLess>;

// A search key at the given height: a horizontal line across the sweep point, numbered
// before every inserted entry.
SweepStatusEntry Probe(const Point& sweepPoint, double height) {
    // With index -1, lower_bound returns the first entry at or below the height, including one at
    // exactly that height.
    return SweepStatusEntry{Line(Point(sweepPoint.x - 1, height), Point(sweepPoint.x + 1, height)), &sweepPoint, -1};
}

// P lies on the segment, decided exactly.
bool ContainsExactly(const Line& segment, const Point& p) {
    const Point& s = segment.GetStart();
    const Point& e = segment.GetEnd();
    // A cross product of 0 puts the point on the segment's line, and the ranges keep it between
    // the ends. The x range relies on Normalised having put the smaller x first; y may run either
    // way, hence min and max.
    return (p.x - s.x) * (e.y - s.y) - (p.y - s.y) * (e.x - s.x) == 0 && s.x <= p.x && p.x <= e.x &&
           std::min(s.y, e.y) <= p.y && p.y <= std::max(s.y, e.y);
}

// The segment with its ends in event order (a vertical segment runs downwards).
Line Normalised(const Line& line) {
    const Point& s = line.GetStart();
    const Point& e = line.GetEnd();
    if (s.x > e.x || (s.x == e.x && e.y > s.y)) {
        return Line(e, s);
    }
    return line;
}

// After Normalised, A to B and B to A have the same ends, so this also finds a segment that is run
// back.
bool SameEnds(const Line& a, const Line& b) {
    return a.GetStart() == b.GetStart() && a.GetEnd() == b.GetEnd();
}

} // namespace

bool hb2dSelfIntersectionChecker::SegmentsIntersect(const hb2dLine<double>& a, const hb2dLine<double>& b) {
    const double lengthA = a.GetLength();
    const double lengthB = b.GetLength();
    // Leaves early because the lengths are divisors below.
    if (lengthA == 0 || lengthB == 0) {
        return false;
    }
    const double tolerance =
        std::max(hbScaleCalculator<double>::GetGeometryScale(a), hbScaleCalculator<double>::GetGeometryScale(b)) *
        1e-12;
    const hbIntersectionList records = GetIntersections(a, b);
    if (records.empty()) {
        return false;
    }
    // This many records count as an intersection without a look at their parameters.
    if (records.size() >= 4) {
        return true;
    }
    // Turns the length tolerance into a parameter range for each segment: a scale of 100 gives
    // 1e-10, which on a length of 50 is 2e-12.
    const double ra = tolerance / lengthA;
    const double rb = tolerance / lengthB;
    for (const auto& record : records) {
        // One inner parameter is enough, so an end touching the middle of the other segment
        // counts, while two ends meeting do not.
        if ((ra < record.firstParameter && record.firstParameter < 1 - ra) ||
            (rb < record.secondParameter && record.secondParameter < 1 - rb)) {
            return true;
        }
    }
    return false;
}

bool hb2dSelfIntersectionChecker::IsSelfIntersecting(const hb2dPolyLine<double>& polyLine) {
    // Fewer than three points form at most one segment.
    if (polyLine.GetPoints().size() < 3) {
        return false;
    }
    return HasIntersections(PolyLines{polyLine});
}

bool hb2dSelfIntersectionChecker::HasIntersections(const std::vector<hb2dPolyLine<double>>& polyLines) {
    ValidateGeometriesLengths(polyLines);
    CheckTypes(polyLines);
    if (SegmentCount(polyLines) >= sweepSegmentCount) {
        return SweepLineCheck(polyLines);
    }
    return PairwiseCheck(polyLines);
}

bool hb2dSelfIntersectionChecker::PairwiseCheck(const std::vector<hb2dPolyLine<double>>& polyLines) {
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        // The size test also protects the call, which reads the first segment and asks IsClosed,
        // an error on an empty polyline.
        if (polyLine.GetPoints().size() >= 3 && PolyLinePairwiseCheck(polyLine)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < polyLines.size(); ++i) {
        for (std::size_t j = i + 1; j < polyLines.size(); ++j) {
            if (hbIsIntersect::IsIntersectTwoPolyLines(polyLines[i], polyLines[j])) {
                return true;
            }
        }
    }
    return false;
}

bool hb2dSelfIntersectionChecker::SweepLineCheck(const std::vector<hb2dPolyLine<double>>& polyLines) {
    std::vector<Line> lines = LineArray(polyLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Gives each segment its start event before its end event, as the sweep and
        // ContainsExactly require.
        lines[i] = Normalised(lines[i]);
        if (i > 0 && SameEnds(lines[i], lines[i - 1])) {
            return true;  // a segment retraced at once
        }
    }
    SweepEventQueue queue;
    for (const Line& line : lines) {
        queue[line.GetStart()].push_back(line);
        // Adds an event for the end without touching the segments already listed there, so a joint
        // of two segments is one event.
        queue.try_emplace(line.GetEnd());
    }

    // Declared before the status, whose entries keep its address and read it in every comparison.
    Point sweepPoint;
    SweepStatus status;
    int32_t inserted = 0;
    std::vector<SweepStatus::iterator> ending;
    while (!queue.empty()) {
        // The list and the point are taken out before the erase, which destroys both.
        std::vector<Line> starting = std::move(queue.begin()->second);
        sweepPoint = queue.begin()->first;
        queue.erase(queue.begin());

        // Segments through the sweep point: ending there, or holding it inside (an
        // intersection).
        ending.clear();
        ending.reserve(status.size() / 2);
        // The search starts 1e-12 above the point so that an entry whose computed height is
        // slightly too large through rounding is not passed over.
        for (auto it = status.lower_bound(Probe(sweepPoint, sweepPoint.y + 1e-12));
             it != status.end() && ContainsExactly(it->segment, sweepPoint); ++it) {
            // Segments starting at this point are not in the status yet, so an entry that contains
            // the point but ends elsewhere has it inside.
            if (std::sqrt(SquaredDistance(sweepPoint, it->segment.GetEnd())) > 1e-12) {
                return true;
            }
            ending.push_back(it);
        }
        // Erasing by iterator compares no heights and leaves the other collected iterators valid.
        for (const auto& it : ending) {
            status.erase(it);
        }
        // A plain joint has two segments. Two parts of a polyline meeting at a common vertex give
        // 2 ending and 2 starting, so 4.
        if (starting.size() + ending.size() > 2) {
            return true;
        }

        if (starting.empty()) {
            // The entries above and below the point become neighbours.
            const auto below = status.lower_bound(Probe(sweepPoint, sweepPoint.y));
            // With the ended segments gone, below is the first entry under the point and its
            // predecessor the one above; at either end of the status there is no such pair.
            if (below != status.end() && below != status.begin() &&
                SegmentsIntersect(std::prev(below)->segment, below->segment)) {
                return true;
            }
            continue;
        }
        if (starting.size() == 2) {
            const Point d1 = starting[0].GetEnd() - starting[0].GetStart();
            const Point d2 = starting[1].GetEnd() - starting[1].GetStart();
            // A positive cross product means the second direction turns upwards from the first:
            // (1,0) and (1,1) give 1 and are swapped. Both heights are equal at the shared start,
            // so the insertion numbers must carry this order.
            if (d1.x * d2.y - d1.y * d2.x > 0) {
                std::swap(starting[0], starting[1]);  // the upper one first
            }
        }
        auto last = status.insert(SweepStatusEntry{starting[0], &sweepPoint, ++inserted}).first;
        // The first inserted segment is the upper one, so only it is tested against the neighbour
        // above.
        if (last != status.begin() && SegmentsIntersect(std::prev(last)->segment, last->segment)) {
            return true;
        }
        if (starting.size() == 2) {
            last = status.insert(SweepStatusEntry{starting[1], &sweepPoint, ++inserted}).first;
        }
        // Here last is the lower of the new segments, or the only one, and is tested against the
        // neighbour below.
        const auto next = std::next(last);
        if (next != status.end() && SegmentsIntersect(last->segment, next->segment)) {
            return true;
        }
    }
    return false;
}

} // namespace cadcam
