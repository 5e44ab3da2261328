#include <array>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/hbTwinCheck.h"
#include "foundation/hbException.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbRightRayCounter.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;

constexpr double eps = std::numeric_limits<double>::epsilon();  // 2^-52

[[noreturn]] void ThrowMakeContourGraphError(const wchar_t* text) {
    throw misc::hbException(0, std::wstring(L"cadcam::hb2dContourOffsetter::MakeContourGraph: ") + text);
}

// Whether the piece runs towards -y, or towards -x when horizontal.
bool RunsDownward(const Point& s, const Point& e) { return s.y > e.y || (s.y == e.y && s.x > e.x); }

// The point from which a piece's ray is cast: its middle pushed by w eps (w the piece's
// largest absolute coordinate) along the chord's normal towards +x (towards -y for a
// horizontal piece). A tolerance below w eps raises.
Point ProbeOf(const hb2dGeometry<double>& piece, double tolerance) {
    const Point s = piece.GetStartPoint();
    const Point e = piece.GetEndPoint();
    const double side = RunsDownward(s, e) ? -1.0 : 1.0;
    const Point normal(side * (e.y - s.y), -side * (e.x - s.x));
    const double w = hbScaleCalculator<double>::GetGeometryScale(piece);
    if (tolerance < w * eps) {
        ThrowMakeContourGraphError(L"MakeContourGraph: provided tolerance is too small.");
    }
    const Point push = Normalized(hb2dPoint<double>(normal)).GetPoint();
    return hbGeometryEvaluator::GetPointFromParameter(piece, 0.5) + (w * eps) * push;
}

// A copy of the piece running towards +x (towards +y when vertical), so that a piece and its
// reverse compare as twins.
SharedGeometry Canonical(const SharedGeometry& piece) {
    const Point& s = piece->GetStartPoint();
    const Point& e = piece->GetEndPoint();
    if (!(s.x > e.x || (s.x == e.x && s.y > e.y))) {
        return piece;
    }
    SharedGeometry copy = hbGeometryCopy::CopyToSharedPtr(*piece);
    copy->Reverse();
    return copy;
}

// The pieces that bound material under the even-odd rule. Pieces that coincide (the same
// curve between the same two vertices, in either direction: twins of the canonical copies)
// cancel in pairs: crossing both changes the parity twice, so an even number of them bound
// nothing (a side shared by two squares, two identical contours, an edge that runs out and
// back over itself) and an odd number bound what one of them bounds. The first of an odd
// group is kept. The order of the kept pieces is that of the pieces; cancelled counts the
// pieces left out. Pieces whose ends coincide are kept as they are.
std::vector<SharedGeometry> KeepBoundingPieces(const std::vector<SharedGeometry>& pieces, std::size_t& cancelled) {
    cancelled = 0;
    using Key = std::array<double, 4>;
    std::map<Key, std::vector<std::size_t>> byEnds;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Point a = pieces[i]->GetStartPoint();
        Point b = pieces[i]->GetEndPoint();
        if (a == b) {
            continue;
        }
        if (b.y < a.y || (b.y == a.y && b.x < a.x)) {
            std::swap(a, b);
        }
        byEnds[Key{a.x, a.y, b.x, b.y}].push_back(i);
    }
    std::vector<bool> dropped(pieces.size(), false);
    for (const auto& [ends, group] : byEnds) {
        if (group.size() < 2) {
            continue;
        }
        std::vector<SharedGeometry> canonical;
        for (const std::size_t i : group) {
            canonical.push_back(Canonical(pieces[i]));
        }
        std::vector<bool> sorted(group.size(), false);
        for (std::size_t k = 0; k < group.size(); ++k) {
            if (sorted[k]) {
                continue;
            }
            std::vector<std::size_t> twins{k};
            for (std::size_t m = k + 1; m < group.size(); ++m) {
                if (!sorted[m] && IsTwin(*canonical[k], *canonical[m])) {
                    twins.push_back(m);
                }
            }
            for (const std::size_t m : twins) {
                sorted[m] = true;
            }
            // An even group leaves nothing, an odd one its first piece.
            for (std::size_t t = twins.size() % 2; t < twins.size(); ++t) {
                dropped[group[twins[t]]] = true;
                ++cancelled;
            }
        }
    }
    std::vector<SharedGeometry> kept;
    kept.reserve(pieces.size() - cancelled);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!dropped[i]) {
            kept.push_back(pieces[i]);
        }
    }
    return kept;
}

// The vertices of the kept pieces: a point that only cancelled pieces touched is no vertex
// (it would be taken for an isolated point and get a circle of its own). Points of no piece
// (members of zero length) stay.
std::vector<Point> VerticesOfKept(const std::vector<Point>& points, const std::vector<SharedGeometry>& pieces,
                                  const std::vector<SharedGeometry>& kept) {
    const auto key = [](const Point& p) { return std::make_pair(p.x, p.y); };
    std::set<std::pair<double, double>> ends;
    std::set<std::pair<double, double>> keptEnds;
    for (const SharedGeometry& piece : pieces) {
        ends.insert(key(piece->GetStartPoint()));
        ends.insert(key(piece->GetEndPoint()));
    }
    for (const SharedGeometry& piece : kept) {
        keptEnds.insert(key(piece->GetStartPoint()));
        keptEnds.insert(key(piece->GetEndPoint()));
    }
    std::vector<Point> vertices;
    for (const Point& p : points) {
        if (keptEnds.count(key(p)) != 0 || ends.count(key(p)) == 0) {
            vertices.push_back(p);
        }
    }
    return vertices;
}

} // namespace

void hb2dContourOffsetter::MakeContourGraph(Graph& graph, const std::vector<hb2dContour<double>>& contours,
                                            double tolerance) {
    std::vector<SharedGeometry> copies;
    for (const hb2dContour<double>& contour : contours) {
        for (const auto& member : contour) {
            if (!member) {
                misc::ThrowNullPointerAccess();
            }
            copies.push_back(hbGeometryCopy::CopyToSharedPtr(*member));
        }
    }
    // The split merges points within the tolerance; below the spacing of the coordinates it
    // would lose the members there, so a tolerance too small for a member is refused before.
    for (const SharedGeometry& copy : copies) {
        if (tolerance < hbScaleCalculator<double>::GetGeometryScale(*copy) * eps) {
            ThrowMakeContourGraphError(L"MakeContourGraph: provided tolerance is too small.");
        }
    }
    std::vector<Point> points;
    const std::vector<SharedGeometry> split = hbSplitGeometries::SplitAtMutualIntersections(copies, tolerance, points);
    std::size_t cancelled = 0;
    const std::vector<SharedGeometry> pieces = KeepBoundingPieces(split, cancelled);
    if (cancelled > 0) {
        points = VerticesOfKept(points, split, pieces);
    }
    Graph built(points, pieces, tolerance);
    built.SetCancelledPieceCount(cancelled);
    if (!hbGeometryUtils::AllBoxesDefinedByEndpoints(pieces)) {
        ThrowMakeContourGraphError(L"Bad input geomteries. Extremum points of every geometry must be in the endpoints.");
    }
    // The probe of every piece (see ProbeOf), computed before any piece is reversed: a reversal
    // changes neither the chord's normal nor the middle. An error is raised where the loop
    // below reaches that piece, after the pieces before it were added, as if each probe were
    // computed in its turn.
    std::vector<Point> probes;
    probes.reserve(pieces.size());
    std::size_t failed = pieces.size();
    std::exception_ptr failure;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        try {
            probes.push_back(ProbeOf(*pieces[i], tolerance));
        } catch (...) {
            failed = i;
            failure = std::current_exception();
            break;
        }
    }
    // The rays from the probes towards +x, counted against all pieces. A ray along a row of
    // pieces crosses many of them; the counter settles those far right of the probe for all
    // probes at once and counts only the pieces near each probe one by one, with the same
    // counts as a traversal of a tree of all pieces.
    const hbRightRayCounter rays(pieces, probes, tolerance / 2);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i == failed) {
            std::rethrow_exception(failure);
        }
        const SharedGeometry& piece = pieces[i];
        const bool downward = RunsDownward(piece->GetStartPoint(), piece->GetEndPoint());
        uint64_t crossings = 0;
        uint64_t near = 0;
        rays.Count(i, crossings, near);
        if (near <= 1) {
            // Material lies left of an upward piece when the ray from its right side leaves it
            // outside (even count), and left of a downward piece when it finds it inside.
            if (downward != (crossings % 2 == 1)) {
                piece->Reverse();
            }
            built.AddEdge(piece);
        } else {
            // The piece lies on another input geometry: material on both sides or on neither.
            built.AddEdge(piece);
            SharedGeometry reversed = hbGeometryCopy::CopyToSharedPtr(*piece);
            reversed->Reverse();
            built.AddEdge(reversed);
        }
    }
    built.ValidateVerticesDegrees();
    graph = std::move(built);
}

} // namespace cadcam
