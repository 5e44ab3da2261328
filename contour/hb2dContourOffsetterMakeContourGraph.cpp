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
#include "geometry/planar/hbIsInside.h"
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
    hbIsInside<double>::SharedTree tree(pieces);
    tree.Build();

    for (const SharedGeometry& piece : pieces) {
        const Point s = piece->GetStartPoint();
        const Point e = piece->GetEndPoint();
        const bool downward = RunsDownward(s, e);
        // The chord's normal towards +x (towards -y for a horizontal piece).
        const double side = downward ? -1.0 : 1.0;
        const Point normal(side * (e.y - s.y), -side * (e.x - s.x));
        const double w = hbScaleCalculator<double>::GetGeometryScale(*piece);
        if (tolerance < w * eps) {
            ThrowMakeContourGraphError(L"MakeContourGraph: provided tolerance is too small.");
        }
        const Point push = Normalized(hb2dPoint<double>(normal)).GetPoint();
        const Point probe = hbGeometryEvaluator::GetPointFromParameter(*piece, 0.5) + (w * eps) * push;
        uint64_t crossings = 0;
        uint64_t near = 0;
        hbIsInside<double>::CountRightRayIntersectionInTree(probe, tree, tolerance / 2, crossings, near);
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
