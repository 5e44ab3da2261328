#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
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
    const std::vector<SharedGeometry> pieces = hbSplitGeometries::SplitAtMutualIntersections(copies, tolerance, points);
    Graph built(points, pieces, tolerance);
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
