#include "contour/hbPolygonOffsetByWinding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "contour/hb2dSubGeometryCalculator.h"
#include "contour/hbPolygonRawOffset.h"
#include "contour/hbRawOffsetCrossings.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Element = hbPolygonRawOffsetElement;
using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;

constexpr double nearFactor = 1e-9;
// The trimming drops pieces no longer than this times (|box max| + |box min| + 1).
constexpr double relativeLengthTolerance = 1e-12;
// The trimming rebuilds an arc piece as a line where this bounds the cross product of the
// middle point's vectors to the piece's ends (hb2dSubGeometryCalculator.cpp).
constexpr double flatArcLimit = 1e-12;
// Lines tried as the anchor of the ray count before the outline is left undecided.
constexpr std::size_t anchorAttempts = 9;
// A turn back closer to 180 degrees than this sine is a reversal.
constexpr double reversalSine = 1e-9;

bool InSector(const Point& s, const Point& e, const Point& u) { return Cross(s, u) >= 0 && Cross(u, e) >= 0; }

// The polyline does not touch, cross or turn back on itself (within near).
bool IsSimple(const hb2dPolyLine<double>::Points& p, double near) {
    thread_local std::vector<Element> segments;
    thread_local hbRawOffsetCrossings crossings;
    segments.resize(p.size() - 1);
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        segments[k].kind = Element::Kind::line;
        segments[k].start = p[k];
        segments[k].end = p[k + 1];
    }
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Point d1 = segments[k].end - segments[k].start;
        const Element& next = segments[k + 1 == segments.size() ? 0 : k + 1];
        const Point d2 = next.end - next.start;
        if (Dot(d1, d2) < 0 && std::abs(Cross(d1, d2)) <= reversalSine * Length(d1) * Length(d2)) {
            return false;
        }
    }
    FindRawOffsetCrossings(segments, true, near, crossings);
    return crossings.decided && crossings.crossings.empty();
}

// The winding number of the closed raw offset about m counted along the ray towards +x,
// leaving out the element `skip` on which m lies; false when the ray passes near an element's
// end, touches an arc's circle or meets an element near m.
bool CountRightRay(const std::vector<Element>& elements, std::size_t skip, const Point& m, double near, int& count) {
    count = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i == skip) {
            continue;
        }
        const Element& e = elements[i];
        for (const Point& end : {e.start, e.end}) {
            if (std::abs(end.y - m.y) <= near && end.x > m.x - near) {
                return false;
            }
        }
        if (e.kind != Element::Kind::arc) {
            const Point& a = e.start;
            const Point& b = e.end;
            if ((a.y <= m.y) != (b.y <= m.y)) {
                const double crossingX = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (std::abs(crossingX - m.x) <= near) {
                    return false;
                }
                if (crossingX > m.x) {
                    count += b.y > a.y ? 1 : -1;
                }
            }
            continue;
        }
        const double dy = m.y - e.centre.y;
        const double r = e.radius;
        if (std::abs(dy) > r + near || e.centre.x + r < m.x - near) {
            continue;
        }
        if (r - std::abs(dy) <= near) {
            return false;
        }
        const double dx = std::sqrt((r - dy) * (r + dy));
        const Point s = e.start - e.centre;
        const Point t = e.end - e.centre;
        for (const double vx : {dx, -dx}) {
            const Point v(vx, dy);
            if (!InSector(s, t, v)) {
                continue;
            }
            const double crossingX = e.centre.x + vx;
            if (std::abs(crossingX - m.x) <= near) {
                return false;
            }
            if (crossingX > m.x) {
                // A counterclockwise arc runs upwards on the right of its centre.
                count += vx > 0 ? 1 : -1;
            }
        }
    }
    return true;
}

// The box of the lines and arcs (links left out), arcs with their axis-extreme points.
void GrowBox(const Element& e, Point& lo, Point& hi) {
    const auto add = [&](const Point& p) {
        lo = Point(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Point(std::max(hi.x, p.x), std::max(hi.y, p.y));
    };
    add(e.start);
    add(e.end);
    if (e.kind == Element::Kind::arc) {
        const Point s = e.start - e.centre;
        const Point t = e.end - e.centre;
        for (const Point& axis : {Point(1, 0), Point(0, 1), Point(-1, 0), Point(0, -1)}) {
            if (Cross(s, axis) > 0 && Cross(axis, t) > 0) {
                add(e.centre + e.radius * axis);
            }
        }
    }
}

// Appends the piece unless the trimming would drop it for its length (at most the
// threshold); false when its length is too near the threshold to tell.
bool KeepPiece(GeometryPointer piece, double threshold, hb2dContour<double>& result) {
    const double length = std::abs(piece->GetLength());
    if (length <= 4 * threshold) {
        return length <= threshold / 4;
    }
    result.AddGeometry(std::move(piece));
    return true;
}

enum class Shape { arc, line, unclear };

// What the trimming rebuilds from a whole arc (hb2dSubGeometryCalculator): a line where the
// middle point lies within 1e-12 (as a cross product) of the chord, the arc through the end
// points and the middle otherwise, the same curve as the arc itself. Unclear near that limit
// and for half circles, whose middle is not found from the end points alone.
Shape WholeArcShape(const Element& e) {
    const Point s = e.start - e.centre;
    const Point t = e.end - e.centre;
    const Point sum = s + t;
    const double sumLength = Length(sum);
    if (!(sumLength > 0.5 * e.radius)) {
        return Shape::unclear;
    }
    const Point middle = e.centre + (e.radius / sumLength) * sum;
    const double flatness = std::abs(Cross(middle - e.start, middle - e.end));
    if (flatness > 2 * flatArcLimit) {
        return Shape::arc;
    }
    return flatness < 0.5 * flatArcLimit ? Shape::line : Shape::unclear;
}

} // namespace

bool WindRawOffset(const hb2dPolyLine<double>& polyLine, double x, hbRawOffsetWinding& wound, bool certainCorners) {
    const hb2dPolyLine<double>::Points& p = polyLine.GetPoints();
    if (p.size() < 4 || p.front() != p.back()) {
        return false;
    }
    std::vector<Element>& elements = wound.elements;
    hbRawOffsetCrossings& noded = wound.noded;
    std::vector<int>& startWinding = wound.startWinding;
    MakePolygonRawOffset(polyLine, x, elements);
    double magnitude = 0;
    for (const Point& q : p) {
        magnitude = std::max({magnitude, std::abs(q.x), std::abs(q.y)});
    }
    const double near = nearFactor * std::max(1.0, magnitude + x);
    wound.near = near;
    const double area = GetPolyLineSignedArea(polyLine);
    if (area == 0 || !IsSimple(p, near)) {
        return false;
    }
    // The winding number on the right of a kept piece.
    wound.kept = area > 0 ? 0 : -1;

    FindRawOffsetCrossings(elements, true, near, noded, certainCorners);
    if (!noded.decided) {
        return false;
    }
    const std::vector<hbRawOffsetCrossing>& crossings = noded.crossings;
    const std::size_t count = elements.size();
    const std::vector<std::uint32_t>& firstCrossing = noded.first;
    // The anchor: a line that rises or falls, the one that does so most first; the winding
    // number on the right of its first piece from the horizontal ray through that piece's
    // middle. A ray that passes near an element's end (symmetric outlines line up such ends)
    // is tried again from a few other lines spread along the offset.
    std::size_t steepest = count;
    double steepestRise = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Element& e = elements[i];
        const double rise = std::abs(e.end.y - e.start.y);
        if (e.kind == Element::Kind::line && rise > steepestRise) {
            steepest = i;
            steepestRise = rise;
        }
    }
    if (steepest == count) {
        return false;
    }
    std::size_t anchor = count;
    int rayCount = 0;
    for (std::size_t attempt = 0; attempt < anchorAttempts && anchor == count; ++attempt) {
        // The steepest line, then the first rising or falling line from each eighth onwards.
        std::size_t candidate = steepest;
        if (attempt > 0) {
            candidate = count;
            for (std::size_t i = (attempt - 1) * count / (anchorAttempts - 1); i < count; ++i) {
                if (elements[i].kind == Element::Kind::line && elements[i].end.y != elements[i].start.y) {
                    candidate = i;
                    break;
                }
            }
            if (candidate == count) {
                continue;
            }
        }
        const Element& e = elements[candidate];
        const std::uint32_t c0 = firstCrossing[candidate];
        const Point firstEnd = c0 < firstCrossing[candidate + 1] ? crossings[c0].point : e.end;
        if (CountRightRay(elements, candidate, 0.5 * (e.start + firstEnd), near, rayCount)) {
            anchor = candidate;
        }
    }
    if (anchor == count) {
        return false;
    }
    const Element& a = elements[anchor];
    // Going up, the right side is towards +x and the ray leaves from there; going down, the
    // ray from the right side first crosses the anchor itself, downwards.
    const int anchorWinding = rayCount + (a.end.y < a.start.y ? -1 : 0);

    startWinding.resize(count);
    int w = anchorWinding;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = (anchor + step) % count;
        startWinding[i] = w;
        for (std::uint32_t c = firstCrossing[i]; c < firstCrossing[i + 1]; ++c) {
            w += crossings[c].turn;
        }
    }
    if (w != anchorWinding) {
        return false;
    }

    return true;
}

std::optional<hb2dContour<double>> OffsetClosedPolyLineByWinding(const hb2dPolyLine<double>& polyLine, double x) {
    // Buffers the thread keeps from call to call.
    thread_local hbRawOffsetWinding wound;
    if (!WindRawOffset(polyLine, x, wound)) {
        return std::nullopt;
    }
    const std::vector<Element>& elements = wound.elements;
    const std::vector<hbRawOffsetCrossing>& crossings = wound.noded.crossings;
    const std::vector<std::uint32_t>& firstCrossing = wound.noded.first;
    const std::vector<int>& startWinding = wound.startWinding;
    const std::size_t count = elements.size();
    const int kept = wound.kept;
    const double near = wound.near;

    Point lo(elements.front().start);
    Point hi(lo);
    for (const Element& e : elements) {
        if (e.kind != Element::Kind::link) {
            GrowBox(e, lo, hi);
        }
    }
    const double threshold = (Length(hi) + Length(lo) + 1) * relativeLengthTolerance;

    hb2dContour<double> result;
    for (std::size_t i = 0; i < count; ++i) {
        const Element& e = elements[i];
        const std::uint32_t c0 = firstCrossing[i];
        const std::uint32_t c1 = firstCrossing[i + 1];
        int winding = startWinding[i];
        if (e.kind == Element::Kind::link) {
            for (std::uint32_t c = c0; c <= c1; ++c) {
                if (winding == kept && Distance(e.start, e.end) > near) {
                    return std::nullopt;
                }
                if (c < c1) {
                    winding += crossings[c].turn;
                }
            }
            continue;
        }
        // An arc's member is made only when a piece of it is kept.
        const bool isArc = e.kind == Element::Kind::arc;
        GeometryPointer arc;
        const auto makeArc = [&] {
            if (!arc) {
                arc = misc::MakeAutoPointer<hb2dArc<double>>(e.centre, e.radius, e.startAngle, e.sweep, e.start, e.end);
            }
        };
        if (isArc) {
            if (c0 == c1 && winding == kept) {
                // Kept whole: the arc itself where the trimming's rebuilt piece is clearly an arc.
                switch (WholeArcShape(e)) {
                case Shape::arc:
                    makeArc();
                    if (!KeepPiece(std::move(arc), threshold, result)) {
                        return std::nullopt;
                    }
                    continue;
                case Shape::line:
                    if (!KeepPiece(misc::MakeAutoPointer<hb2dLine<double>>(e.start, e.end), threshold, result)) {
                        return std::nullopt;
                    }
                    continue;
                case Shape::unclear:
                    break;
                }
            }
        }
        for (std::uint32_t c = c0; c <= c1; ++c) {
            if (winding == kept) {
                const Point& from = c == c0 ? e.start : crossings[c - 1].point;
                const Point& to = c == c1 ? e.end : crossings[c].point;
                GeometryPointer piece;
                if (isArc) {
                    makeArc();
                    intersect::hb2dSubGeometryCalculator<double> calculator(from, to);
                    arc->Accept(calculator);
                    piece = calculator.GetResult();
                } else {
                    piece = misc::MakeAutoPointer<hb2dLine<double>>(from, to);
                }
                if (!KeepPiece(std::move(piece), threshold, result)) {
                    return std::nullopt;
                }
            }
            if (c < c1) {
                winding += crossings[c].turn;
            }
        }
    }
    return result;
}

} // namespace cadcam
