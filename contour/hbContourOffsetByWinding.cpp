#include "contour/hbContourOffsetByWinding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "contour/hbPolygonOffsetByWinding.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Element = hbPolygonRawOffsetElement;

constexpr double degreesPerRadian = 180 / std::numbers::pi;
// Input lines must be longer than this many graph tolerances: the exact offsetter merges
// vertices nearer than tol. (Kept pieces are measured against tol itself: the exact offsetter
// chains the pieces not longer than tol and polygonizes them.)
constexpr double shortFactor = 4;
// The line-or-arc limit of CreateLineOrArcThroughThreePoints: |(p3 - p1) x (p2 - p1)| at most
// (s^2 + 1) 1e-12 is a line; an arc of radius above 1000 s is a line too.
constexpr double flatLimit = 1e-12;
constexpr double straightRadius = 1000;
// The connection's limit (hb2dGeometryConnectorJoints.h): an arc at most this much longer
// than its chord becomes a line. Near it the three-point arcs of the exact path fix the excess
// to parts in 1e6 at worst (its radius to the rounding over the sagitta); the margin is wide.
constexpr double flatExcess = 1e-12;
constexpr double excessMargin = 1e-2;
// The end point tolerance of hb2dArc's constructor from a centre and two ends, per unit of
// the magnitudes involved.
constexpr double lengthTolerance = 1e-12;
// The split of an arc at an axis-extreme point within this share of the split tolerance of
// its nearer end is left undecided.
constexpr double splitMargin = 0.5;
// How far from the radius limit of the line-or-arc rule, and from the "encloses nothing"
// limit of a loop, an arc or a loop must lie for both paths to come out the same way.
constexpr double limitMargin = 4;
// The three points of the two paths differ by rounding (at a crossing by some 1e-11 of the
// size), which moves the flatness by far less than this share of the limit.
constexpr double flatMargin = 1e-3;
// How near tol the length of a piece between element ends may come: both paths compute
// those ends from the same input to a few roundings of the coordinates.
constexpr double lengthMargin = 1e-3;
constexpr double roundingFactor = 1024;
constexpr double eps = std::numeric_limits<double>::epsilon();
constexpr std::uint32_t none = UINT32_MAX;

// A kept piece of a raw-offset element between two positions along it (a line's parameter,
// an arc's angle from its start in radians), from the crossing before it (or the element's
// start) to the crossing after it (or its end).
struct Piece {
    std::uint32_t element;
    std::uint32_t endCrossing;  // none where it runs to the element's end
    bool cut;                   // an end lies at a crossing
    double alongFrom;
    double alongTo;
    Point from;
    Point to;
};

// The contour as a closed polyline; false for anything but lines longer than minLength.
bool ToPolyLine(const hb2dContour<double>& contour, double minLength, hb2dPolyLine<double>& polyLine) {
    hb2dPolyLine<double>::Points& points = polyLine.GetPoints();
    points.clear();
    points.reserve(contour.GetMemberCount() + 1);
    for (const auto& member : contour) {
        if (typeid(*member) != typeid(hb2dLine<double>)) {
            return false;
        }
        const auto* line = static_cast<const hb2dLine<double>*>(member.get());
        const Point& a = line->GetStartPoint();
        const Point& b = line->GetEndPoint();
        if (!(Distance(a, b) > minLength)) {
            return false;
        }
        if (points.empty()) {
            points.push_back(a);
        } else if (points.back() != a) {
            return false;
        }
        points.push_back(b);
    }
    return points.size() >= 4 && points.front() == points.back();
}

// A kept piece oriented along the result, with what the exact offsetter makes of it.
struct Oriented {
    enum class Shape { line, arc, dropped };
    const Piece* piece;
    Point p1;
    Point u;  // arcs: the middle point
    Point p3;
    Shape shape;
};

class LoopBuilder {
public:
    LoopBuilder(const hbRawOffsetWinding& w, double graphTolerance, double scale)
        : wound(w), tol(graphTolerance), roundingMargin(roundingFactor * scale * eps), splitTolerance(scale * 1e-12) {}

    // The loop of the pieces in `order` (run from `to` to `from` and in reverse order when
    // reversed), or false when a piece is too near a limit of the exact offsetter's to tell
    // what it makes of it.
    bool Build(const std::vector<std::uint32_t>& order, const std::vector<Piece>& pieces, bool reversed,
               hb2dContour<double>& loop) {
        oriented.clear();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Piece& piece = pieces[order[reversed ? order.size() - 1 - k : k]];
            if (!Classify(piece, reversed)) {
                return false;
            }
        }
        // A piece not longer than tol is chained alone (its neighbours are longer) and the
        // chain, shorter than 2 tol, dropped; the connection then joins its neighbours at the
        // middle of the gap. Only lines are rebuilt that way here.
        const std::size_t n = oriented.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (oriented[k].shape != Oriented::Shape::dropped) {
                continue;
            }
            Oriented& before = oriented[(k + n - 1) % n];
            Oriented& after = oriented[(k + 1) % n];
            if (n < 3 || before.shape != Oriented::Shape::line || after.shape != Oriented::Shape::line) {
                return false;
            }
            const Point joint = 0.5 * (before.p3 + after.p1);
            if (!(Distance(before.p1, joint) > tol + wound.near) || !(Distance(joint, after.p3) > tol + wound.near)) {
                return false;
            }
            before.p3 = joint;
            after.p1 = joint;
        }
        // The joints are exact by construction; a loop that does not close is left undecided.
        for (std::size_t k = 0; k < n; ++k) {
            if (oriented[k].shape == Oriented::Shape::dropped) {
                continue;
            }
            std::size_t next = (k + 1) % n;
            while (oriented[next].shape == Oriented::Shape::dropped) {
                next = (next + 1) % n;
            }
            if (oriented[k].p3 != oriented[next].p1) {
                return false;
            }
        }
        doubleArea = 0;
        length = 0;
        for (const Oriented& o : oriented) {
            switch (o.shape) {
            case Oriented::Shape::dropped:
                break;
            case Oriented::Shape::line:
                AddLine(o.p1, o.p3, loop);
                break;
            case Oriented::Shape::arc:
                if (!AddArc(o, reversed, loop)) {
                    return false;
                }
                break;
            }
        }
        return true;
    }

    // Twice the signed area and the length of the last loop built, as the exact offsetter
    // measures them.
    double GetDoubleArea() const { return doubleArea; }
    double GetLength() const { return length; }

private:
    void AddLine(const Point& a, const Point& b, hb2dContour<double>& loop) {
        loop.AddGeometry(misc::MakeAutoPointer<hb2dLine<double>>(a, b));
        doubleArea += a.x * b.y - b.x * a.y;
        length += Distance(a, b);
    }

    // The arc piece about its element's centre, cut at the axis-extreme points strictly inside
    // it (as SplitArcAtExtremumPoints cuts: not where the chord to the nearer end is at most
    // the split tolerance), each part a line where the connection would make it one.
    bool AddArc(const Oriented& o, bool reversed, hb2dContour<double>& loop) {
        const Element& e = wound.elements[o.piece->element];
        const Point& c = e.centre;
        const double r = e.radius;
        // Counterclockwise, as the raw offset runs.
        const Point& from = o.piece->from;
        const Point& to = o.piece->to;
        const Point s = from - c;
        const Point t = to - c;
        Point cuts[2];
        int cutCount = 0;
        for (const Point& axis : {Point(1, 0), Point(0, 1), Point(-1, 0), Point(0, -1)}) {
            if (!(Cross(s, axis) > 0 && Cross(axis, t) > 0)) {
                continue;
            }
            const Point q(c.x + r * axis.x, c.y + r * axis.y);
            const double nearer = std::min(Distance(q, from), Distance(q, to));
            if (std::abs(nearer - splitTolerance) <= splitMargin * splitTolerance) {
                return false;
            }
            if (nearer > splitTolerance && cutCount < 2) {
                cuts[cutCount++] = q;
            }
        }
        // A part of a corner arc is shorter than a half circle: two cuts are ordered by their
        // turn.
        if (cutCount == 2 && Cross(cuts[0] - c, cuts[1] - c) < 0) {
            std::swap(cuts[0], cuts[1]);
        }
        Point points[4];
        int count = 0;
        points[count++] = from;
        for (int k = 0; k < cutCount; ++k) {
            points[count++] = cuts[k];
        }
        points[count++] = to;
        if (reversed) {
            std::reverse(points, points + count);
        }
        for (int k = 0; k + 1 < count; ++k) {
            const Point& a = points[k];
            const Point& b = points[k + 1];
            const double chord = Distance(a, b);
            const double sweep = 2 * std::asin(std::min(1.0, chord / (2 * r)));
            const double excess = r * sweep - chord;
            if (std::abs(excess - flatExcess) <= excessMargin * flatExcess) {
                return false;
            }
            if (excess < flatExcess) {
                AddLine(a, b, loop);
                continue;
            }
            // The arc's constructor wants both ends at one distance from the centre, within
            // its end point tolerance; ends near that limit are left to the steps.
            const double endTolerance = (Length(c) + Length(a) + 2 * r + Length(b) + 1) * lengthTolerance;
            if (!(std::abs(Distance(a, c) - Distance(b, c)) <= endTolerance)) {
                return false;
            }
            loop.AddGeometry(misc::MakeAutoPointer<hb2dArc<double>>(c, a, b, reversed));
            const double signedSweep = reversed ? -sweep : sweep;
            doubleArea += a.x * b.y - b.x * a.y + r * r * (signedSweep - std::sin(signedSweep));
            length += r * sweep;
        }
        return true;
    }

    bool Classify(const Piece& piece, bool reversed) {
        const Element& e = wound.elements[piece.element];
        Oriented o{&piece, reversed ? piece.to : piece.from, Point(), reversed ? piece.from : piece.to,
                   Oriented::Shape::line};
        // The exact pieces not longer than tol are chained; near that limit it is unclear. The
        // ends of an element agree with the exact path's to rounding; a crossing only to
        // within the decisions' tolerance.
        const double chord = Distance(o.p1, o.p3);
        if (std::abs(chord - tol) <= (piece.cut ? wound.near : lengthMargin * tol + roundingMargin)) {
            return false;
        }
        if (chord < tol) {
            if (e.kind != Element::Kind::arc) {
                return false;
            }
            o.shape = Oriented::Shape::dropped;
            oriented.push_back(o);
            return true;
        }
        if (e.kind == Element::Kind::line) {
            oriented.push_back(o);
            return true;
        }
        const double angle = e.startAngle / degreesPerRadian + 0.5 * (piece.alongFrom + piece.alongTo);
        o.u = Point(e.centre.x + e.radius * std::cos(angle), e.centre.y + e.radius * std::sin(angle));
        const double s = std::max({std::abs(o.p1.x), std::abs(o.p1.y), std::abs(o.u.x), std::abs(o.u.y),
                                   std::abs(o.p3.x), std::abs(o.p3.y)});
        const double tau = (s * s + 1) * flatLimit;
        const double flatness = std::abs(Cross(o.p3 - o.p1, o.u - o.p1));
        if (flatness < (1 - flatMargin) * tau) {
            // The exact piece is the line between the ends: the middle lies between them.
            oriented.push_back(o);
            return true;
        }
        if (flatness <= (1 + flatMargin) * tau || e.radius * limitMargin > straightRadius * s) {
            return false;
        }
        o.shape = Oriented::Shape::arc;
        oriented.push_back(o);
        return true;
    }

    const hbRawOffsetWinding& wound;
    const double tol;
    const double roundingMargin;
    const double splitTolerance;
    // A buffer the thread keeps from call to call: a large vector allocated and freed by every
    // call costs the heap a fresh mapping and its page faults each time.
    static thread_local std::vector<Oriented> buffer;
    std::vector<Oriented>& oriented = buffer;
    double doubleArea = 0;
    double length = 0;
};

thread_local std::vector<Oriented> LoopBuilder::buffer;

} // namespace

std::optional<std::vector<hb2dContour<double>>> OffsetSimpleContourByWinding(
    const std::vector<hb2dContour<double>>& contours, double d, double graphTolerance, double jointTolerance) {
    const hb2dContour<double>* input = nullptr;
    for (const hb2dContour<double>& contour : contours) {
        if (contour.IsEmpty()) {
            continue;
        }
        if (input != nullptr) {
            return std::nullopt;
        }
        input = &contour;
    }
    if (input == nullptr || !std::isfinite(d) || d == 0) {
        return std::nullopt;
    }
    thread_local hb2dPolyLine<double> polyLine;
    if (!ToPolyLine(*input, shortFactor * graphTolerance, polyLine)) {
        return std::nullopt;
    }
    // The material lies inside: on the right of a clockwise polyline, on the left of a
    // counterclockwise one. Growing it is the offset on the outside, the right of the
    // counterclockwise turn; shrinking it the offset on the right of the clockwise one.
    const double area = GetPolyLineSignedArea(polyLine);
    if (area == 0) {
        return std::nullopt;
    }
    const bool grow = d > 0;
    if ((area > 0) != grow) {
        std::reverse(polyLine.GetPoints().begin(), polyLine.GetPoints().end());
    }
    const double x = std::abs(d);
    thread_local hbRawOffsetWinding wound;
    if (!WindRawOffset(polyLine, x, wound, true)) {
        return std::nullopt;
    }
    const std::vector<Element>& elements = wound.elements;
    const std::vector<hbRawOffsetCrossing>& crossings = wound.noded.crossings;
    const std::vector<std::uint32_t>& first = wound.noded.first;
    const std::size_t count = elements.size();

    // The kept pieces in raw-offset order; the piece of element i that follows crossing c - 1
    // (or starts the element, c = first[i]) sits in slot i + c.
    thread_local std::vector<Piece> pieces;
    thread_local std::vector<std::uint32_t> pieceOfSlot;
    pieces.clear();
    pieceOfSlot.assign(count + crossings.size(), none);
    double scale = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Element& e = elements[i];
        const std::uint32_t c0 = first[i];
        const std::uint32_t c1 = first[i + 1];
        int winding = wound.startWinding[i];
        const double end = e.kind == Element::Kind::arc ? e.sweep / degreesPerRadian : 1.0;
        for (std::uint32_t c = c0; c <= c1; ++c) {
            if (winding == wound.kept) {
                if (e.kind == Element::Kind::link) {
                    return std::nullopt;
                }
                pieceOfSlot[i + c] = static_cast<std::uint32_t>(pieces.size());
                pieces.push_back({static_cast<std::uint32_t>(i), c < c1 ? c : none, c != c0 || c != c1,
                                  c == c0 ? 0.0 : crossings[c - 1].along, c == c1 ? end : crossings[c].along,
                                  c == c0 ? e.start : crossings[c - 1].point, c == c1 ? e.end : crossings[c].point});
                if (e.kind == Element::Kind::arc) {
                    scale = std::max({scale, std::abs(e.centre.x) + e.radius, std::abs(e.centre.y) + e.radius});
                } else {
                    scale = std::max({scale, std::abs(e.start.x), std::abs(e.start.y), std::abs(e.end.x),
                                      std::abs(e.end.y)});
                }
            }
            if (c < c1) {
                winding += crossings[c].turn;
            }
        }
    }
    if (pieces.empty()) {
        return std::vector<hb2dContour<double>>();
    }

    // The piece after each: the next element's first where a piece runs to its element's
    // end, the piece of the other element after the same crossing where it ends at one.
    const auto nextPiece = [&](const Piece& piece) -> std::uint32_t {
        const std::uint32_t i = piece.element;
        if (piece.endCrossing == none) {
            const std::uint32_t n = i + 1 == count ? 0 : i + 1;
            return pieceOfSlot[n + first[n]];
        }
        const hbRawOffsetCrossing& c = crossings[piece.endCrossing];
        const std::uint32_t j = c.other;
        for (std::uint32_t k = first[j]; k < first[j + 1]; ++k) {
            if (crossings[k].other == i && crossings[k].point == c.point) {
                return pieceOfSlot[j + k + 1];
            }
        }
        return none;
    };

    thread_local std::vector<char> visited;
    thread_local std::vector<std::uint32_t> order;
    visited.assign(pieces.size(), 0);
    LoopBuilder builder(wound, graphTolerance, scale);
    std::vector<hb2dContour<double>> result;
    for (std::uint32_t start = 0; start < pieces.size(); ++start) {
        if (visited[start]) {
            continue;
        }
        order.clear();
        std::uint32_t p = start;
        do {
            if (p == none || visited[p]) {
                return std::nullopt;
            }
            visited[p] = 1;
            order.push_back(p);
            p = nextPiece(pieces[p]);
        } while (p != start);
        // Shrinking ran along the clockwise turn; the result runs with the material on its
        // left.
        hb2dContour<double> loop;
        if (!builder.Build(order, pieces, !grow, loop)) {
            return std::nullopt;
        }
        if (std::abs(builder.GetDoubleArea()) <= limitMargin * jointTolerance * builder.GetLength()) {
            return std::nullopt;
        }
        result.push_back(std::move(loop));
    }
    return result;
}

} // namespace cadcam
