#include "engine/hbkTurnedSection.h"

// Boost.Geometry's overlay leaves a factor of its rescaling unset on a path it never takes with
// these types; GCC at -O3 cannot see that in the instantiations this file makes.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace bg = boost::geometry;
using SectionPoint = bg::model::d2::point_xy<double>;
using SectionPolygon = bg::model::polygon<SectionPoint, false, false>; // counter-clockwise, open
using SectionShape = bg::model::multi_polygon<SectionPolygon>;

struct hbkTurnedSection::Shape {
    SectionShape polygons;
};

namespace {

void CheckAxis(int axis) {
    if (axis < 0 || axis > 2) {
        ThrowEngineError("The rotary axis " + std::to_string(axis) + " of a turned section is not 0, 1 or 2.");
    }
}

SectionPolygon PolygonOf(const std::vector<hbkVec2>& points) {
    SectionPolygon p;
    for (const hbkVec2& v : points) {
        p.outer().push_back({v.x, v.y});
    }
    bg::correct(p);
    return p;
}

// Joins b into a; Boost's union of a multi-polygon with a polygon.
void Join(SectionShape& a, const SectionPolygon& b) {
    SectionShape joined;
    bg::union_(a, b, joined);
    a = std::move(joined);
}

// Whether the outline is convex (either orientation; points in a straight line allowed).
bool Convex(const std::vector<hbkVec2>& outline) {
    bool left = false, right = false;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double turn = Cross(outline[(i + 1) % n] - outline[i], outline[(i + 2) % n] - outline[(i + 1) % n]);
        left = left || turn > 0;
        right = right || turn < 0;
    }
    return !(left && right);
}

// The region a move sweeps (the outline at both ends and every edge swept along the move): for
// a convex outline the convex hull of the outline at both ends, its points the outline's own.
SectionShape SweptRegion(const std::vector<hbkVec2>& outline, const hbkVec2& move) {
    SectionShape region;
    if (Convex(outline)) {
        bg::model::multi_point<SectionPoint> points;
        for (const hbkVec2& p : outline) {
            points.push_back({p.x, p.y});
            points.push_back({p.x + move.x, p.y + move.y});
        }
        region.emplace_back();
        bg::convex_hull(points, region.front());
        return region;
    }
    std::vector<hbkVec2> moved;
    for (const hbkVec2& p : outline) {
        moved.push_back(p + move);
    }
    Join(region, PolygonOf(outline));
    Join(region, PolygonOf(moved));
    const double scale = Length(move);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const hbkVec2& p = outline[i];
        const hbkVec2& q = outline[(i + 1) % outline.size()];
        // an edge along the move sweeps nothing the two outlines do not hold
        if (std::abs(Cross(q - p, move)) <= 1e-12 * Length(q - p) * scale) {
            continue;
        }
        Join(region, PolygonOf({p, q, q + move, p + move}));
    }
    return region;
}

// Whether b continues a along one line: b's outline is a's moved by a's move, and b moves the
// same way (within rounding). The region of both is then that of a moved by both moves: an
// outline swept along a segment and on along the next one in the same direction sweeps it
// along their sum.
bool Continues(const hbkTurnedSection::Move& a, const hbkTurnedSection::Move& b) {
    if (a.outline.size() != b.outline.size()) {
        return false;
    }
    const double la = Length(a.move), lb = Length(b.move);
    if (la == 0 || lb == 0 || Dot(a.move, b.move) <= 0 || std::abs(Cross(a.move, b.move)) > 1e-12 * la * lb) {
        return false;
    }
    for (std::size_t i = 0; i < a.outline.size(); ++i) {
        const hbkVec2 moved = a.outline[i] + a.move;
        const double scale = 1 + std::abs(moved.x) + std::abs(moved.y);
        if (Length(b.outline[i] - moved) > 1e-12 * scale) {
            return false;
        }
    }
    return true;
}

// The moves with each run along one line joined into one move (a pass along a diameter in
// steps is one region, not a union of a region per step).
std::vector<hbkTurnedSection::Move> JoinedAlongLines(const std::vector<hbkTurnedSection::Move>& moves) {
    std::vector<hbkTurnedSection::Move> joined;
    const hbkTurnedSection::Move* last = nullptr; // the last move of the run joined so far
    for (const hbkTurnedSection::Move& m : moves) {
        if (last && Continues(*last, m)) {
            joined.back().move = joined.back().move + m.move;
        } else {
            joined.push_back(m);
        }
        last = &m;
    }
    return joined;
}

void CheckOutline(const std::vector<hbkVec2>& outline, const hbkVec2& move) {
    if (outline.size() < 3) {
        ThrowEngineError("A turning move's outline taken from a turned section has " + std::to_string(outline.size()) +
                         " points; it needs at least three.");
    }
    for (const hbkVec2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            ThrowEngineError("A turning move's outline taken from a turned section has a point that is not finite.");
        }
    }
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) {
        ThrowEngineError("A turning move taken from a turned section moves by a value that is not finite.");
    }
    if (LoopArea(outline) == 0) {
        ThrowEngineError("A turning move's outline taken from a turned section has no area.");
    }
}

} // namespace

hbkTurnedSection::hbkTurnedSection(int axis, double a0, double a1, double rInner, double rOuter)
    : m_axis(axis), m_shape(std::make_unique<Shape>()) {
    CheckAxis(axis);
    if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(rInner) || !std::isfinite(rOuter)) {
        ThrowEngineError("A turned section's extent is not finite.");
    }
    if (!(a0 < a1) || rInner < 0 || !(rInner < rOuter)) {
        ThrowEngineError("A turned section from " + std::to_string(a0) + " to " + std::to_string(a1) +
                         " along the axis between radii " + std::to_string(rInner) + " and " +
                         std::to_string(rOuter) + " has no area.");
    }
    m_shape->polygons.push_back(PolygonOf({{a0, rInner}, {a1, rInner}, {a1, rOuter}, {a0, rOuter}}));
}

hbkTurnedSection::~hbkTurnedSection() = default;

hbkTurnedSection::hbkTurnedSection(const hbkTurnedSection& other)
    : m_axis(other.m_axis), m_shape(std::make_unique<Shape>(*other.m_shape)) {}

hbkTurnedSection& hbkTurnedSection::operator=(const hbkTurnedSection& other) {
    if (this != &other) {
        m_axis = other.m_axis;
        m_shape = std::make_unique<Shape>(*other.m_shape);
    }
    return *this;
}

void hbkTurnedSection::SubtractMove(const std::vector<hbkVec2>& outline, const hbkVec2& move) {
    CheckOutline(outline, move);
    try {
        Subtract(outline, move);
    } catch (const bg::exception& e) {
        ThrowEngineError(std::string("A turning move could not be taken from a turned section: ") + e.what());
    }
}

void hbkTurnedSection::SubtractMoves(const std::vector<Move>& moves, int threads) {
    for (const Move& m : moves) {
        CheckOutline(m.outline, m.move);
    }
    if (moves.empty()) {
        return;
    }
    try {
        // removal only takes away: the moves' regions united, then taken away once (the union
        // of a run is a strip of a few points, the section holds thousands); united in pairs,
        // so that no union grows by one region at a time: at step s the region at i (a multiple
        // of 2 s) takes the one at i + s. The steps below kChunk stay within aligned chunks of
        // kChunk regions, so each chunk's regions and unions are one task on the engine's
        // workers; the steps above unite the chunks. The same unions in the same pairs on any
        // thread count.
        const std::vector<Move> joined = JoinedAlongLines(moves);
        const std::size_t count = joined.size();
        std::vector<SectionShape> regions(count);
        const auto unite = [&](std::size_t i, std::size_t step) {
            SectionShape both;
            bg::union_(regions[i], regions[i + step], both);
            regions[i] = std::move(both);
        };
        constexpr std::size_t kChunk = 16;
        ParallelFor(static_cast<int>((count + kChunk - 1) / kChunk), threads, [&](int c, int) {
            const std::size_t from = kChunk * static_cast<std::size_t>(c), to = std::min(from + kChunk, count);
            for (std::size_t i = from; i < to; ++i) {
                regions[i] = SweptRegion(joined[i].outline, joined[i].move);
            }
            for (std::size_t step = 1; step < kChunk; step *= 2) {
                for (std::size_t i = from; i + step < to; i += 2 * step) {
                    unite(i, step);
                }
            }
        });
        for (std::size_t step = kChunk; step < count; step *= 2) {
            const std::size_t pairs = (count - step + 2 * step - 1) / (2 * step);
            ParallelFor(static_cast<int>(pairs), threads,
                        [&](int k, int) { unite(2 * step * static_cast<std::size_t>(k), step); });
        }
        Shape region{std::move(regions.front())};
        SubtractRegion(region);
    } catch (const bg::exception& e) {
        ThrowEngineError(std::string("Turning moves could not be taken from a turned section: ") + e.what());
    }
}

void hbkTurnedSection::Subtract(const std::vector<hbkVec2>& outline, const hbkVec2& move) {
    Shape region{SweptRegion(outline, move)};
    SubtractRegion(region);
}

void hbkTurnedSection::SubtractRegion(Shape& shape) {
    SectionShape& region = shape.polygons;
    // what lies below the axis revolves as its mirror; joined even when the region lies above
    // it: Boost.Geometry rescales the points of an overlay to the inputs' extent, and the
    // section keeps its tested agreement with the stock (1e-5 mm) with the extent doubled so
    SectionShape mirrored = region;
    for (SectionPolygon& p : mirrored) {
        bg::for_each_point(p, [](SectionPoint& q) { q.y(-q.y()); });
        bg::correct(p);
    }
    SectionShape both;
    bg::union_(region, mirrored, both);
    region = std::move(both);
    SectionShape left;
    bg::difference(m_shape->polygons, region, left);
    m_shape->polygons = std::move(left);
}

std::vector<hbkLoop2> hbkTurnedSection::Loops() const {
    std::vector<hbkLoop2> loops;
    const auto add = [&](const auto& ring) {
        hbkLoop2 loop;
        for (const SectionPoint& p : ring) {
            loop.push_back({p.x(), p.y()});
        }
        if (loop.size() >= 3 && LoopArea(loop) != 0) {
            loops.push_back(std::move(loop));
        }
    };
    for (const SectionPolygon& p : m_shape->polygons) {
        add(p.outer());
        for (const auto& hole : p.inners()) {
            add(hole);
        }
    }
    return loops;
}

double hbkTurnedSection::Area() const { return bg::area(m_shape->polygons); }

double hbkTurnedSection::Volume() const {
    // 2 pi times the first moment about the axis: per edge of every loop (material on the
    // left), the integral of r over the area by Green's theorem, -1/2 r^2 da
    double moment = 0;
    for (const hbkLoop2& loop : Loops()) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const hbkVec2& p = loop[i];
            const hbkVec2& q = loop[(i + 1) % loop.size()];
            moment -= (q.x - p.x) * (p.y * p.y + p.y * q.y + q.y * q.y) / 6;
        }
    }
    return 2 * std::numbers::pi * moment;
}

bool hbkTurnedSection::Empty() const { return bg::is_empty(m_shape->polygons); }

} // namespace calvex
