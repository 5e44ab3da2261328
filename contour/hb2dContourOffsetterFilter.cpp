#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>

#include "contour/hb2dContourOffsetter.h"
#include "foundation/hbException.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbRightRayIntersection.h"
#include "geometry/predicates/hbPointLocation.h"
#include "geometry/transform/hbContourTransformation.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Members = std::vector<misc::hbAutoPointer<hb2dGeometry<double>>>;

// The exact quarter turns that bring the rays towards +x, +y, -x and -y onto +x: (x, y),
// (y, -x), (-x, -y), (-y, x).
hbMatrix3x3<double> QuarterTurn(int turn) {
    static constexpr double cosines[4] = {1, 0, -1, 0};
    static constexpr double sines[4] = {0, -1, 0, 1};
    hbMatrix3x3<double> m;
    m[0][0] = cosines[turn];
    m[0][1] = -sines[turn];
    m[1][0] = sines[turn];
    m[1][1] = cosines[turn];
    return m;
}

// The input's members, split at the axis-extreme points of their arcs and turned. Lines and
// arcs are turned one by one (TransformLine, TransformArc, as TransformContour turns them);
// any other kind goes through TransformContour.
Members TurnedBoundary(const std::vector<hb2dContour<double>>& split, int turn) {
    Members members;
    std::size_t count = 0;
    for (const hb2dContour<double>& contour : split) {
        count += contour.GetMemberCount();
    }
    members.reserve(count);
    const hbMatrix3x3<double> m = QuarterTurn(turn);
    for (const hb2dContour<double>& contour : split) {
        for (const auto& member : contour) {
            if (turn == 0) {
                members.push_back(member);
                continue;
            }
            const hb2dGeometry<double>& geometry = *member;
            if (typeid(geometry) == typeid(hb2dLine<double>)) {
                const auto& line = static_cast<const hb2dLine<double>&>(geometry);
                members.push_back(Members::value_type(new hb2dLine<double>(TransformLine(line, m))));
            } else if (typeid(geometry) == typeid(hb2dArc<double>)) {
                const auto& arc = static_cast<const hb2dArc<double>&>(geometry);
                members.push_back(Members::value_type(new hb2dArc<double>(TransformArc(arc, m))));
            } else {
                hb2dContour<double> one;
                one.AddGeometry(member);
                for (const auto& turned : TransformContour(one, m)) {
                    members.push_back(turned);
                }
            }
        }
    }
    return members;
}

// The ray count of hbIsInside<double>::CountRightRayIntersectionInTree (the same query band,
// the same rule per leaf, CountRightRayLeaf), without the distance test for the leaves that lie
// clearly left or right of the point. A member's end points span its box (checked before), so
// a member whose end points lie all more than m right (left) of the point lies farther than m
// from it; m is the tolerance plus 1e-9 of the magnitudes, far more than the rounding of a
// distance or of a box, so the distance test would fail there too. Such a leaf crosses the ray
// exactly when CountRightRayLeaf says so: right of the point when its lower end lies below the
// point and its upper end at or above it, never when left of it. Most leaves a ray reaches lie
// right of its start, and their distances were most of the count's cost. The same holds for a
// leaf whose line extension or circle passes farther than m from the point (a lower bound of
// the distance): it goes through CountRightRayLeaf's remaining steps without the distance.
class SideRayCounter : public hbIsInside<double>::AutoTree::hbBoundingBoxTreeTraverserFunctor {
public:
    SideRayCounter(const Point& queryPoint, double rayTolerance) : point(queryPoint), tolerance(rayTolerance) {
        const double left = point.x - 2 * tolerance;
        box.min = Point(std::min(left, 1e308), point.y - tolerance);
        box.max = Point(std::max(left, 1e308), point.y + tolerance);
    }

    void Process(const misc::hbAutoPointer<hb2dGeometry<double>>& leaf) override {
        if (!leaf) {
            misc::ThrowNullPointerAccess();
        }
        const Point& s = leaf->GetStartPoint();
        const Point& e = leaf->GetEndPoint();
        const double xMin = std::min(s.x, e.x);
        const double xMax = std::max(s.x, e.x);
        const double m = tolerance + 1e-9 * (1 + std::abs(point.x) + std::abs(point.y) +
                                             std::max(std::abs(xMin), std::abs(xMax)) +
                                             std::max(std::abs(s.y), std::abs(e.y)));
        if (point.x > xMax + m) {
            return;
        }
        if (point.x < xMin - m) {
            const double lowerY = std::min(s.y, e.y);
            const double upperY = std::max(s.y, e.y);
            if (lowerY < point.y && point.y <= upperY) {
                ++crossings;
            }
            return;
        }
        if (!ClearlyOffBoundary(*leaf, m)) {
            CountRightRayLeaf(*leaf, point, tolerance, crossings, onBoundary);
            return;
        }
        // CountRightRayLeaf's steps after its distance test, which would fail here.
        Point lower = s;
        Point upper = e;
        if (upper.y < lower.y || (upper.y == lower.y && upper.x < lower.x)) {
            std::swap(lower, upper);
        }
        if (lower.y == point.y && upper.y == point.y && xMin <= point.x && point.x <= xMax) {
            ++onBoundary;
            return;
        }
        if (!(lower.y < point.y && point.y <= upper.y) || point.x - 1e-12 > xMax) {
            return;
        }
        if (xMin - 1e-12 > point.x) {
            ++crossings;
            return;
        }
        RightRayIntersectionCalculatorVisitor<double> calculator(point);
        leaf->Accept(calculator);
        if (calculator.GetCrossingX() > point.x + tolerance) {
            ++crossings;
        }
    }
    hb2dBoundingBox<double> GetQueryBox() const override { return box; }

private:
    // Whether the point lies farther than m from the member for certain: from a line's
    // extension, or from an arc's circle (a lower bound of the distance; m covers its rounding).
    bool ClearlyOffBoundary(const hb2dGeometry<double>& geometry, double m) const {
        if (typeid(geometry) == typeid(hb2dLine<double>)) {
            const auto& line = static_cast<const hb2dLine<double>&>(geometry);
            const Point& s = line.GetStart();
            const Point& e = line.GetEnd();
            const double dx = e.x - s.x;
            const double dy = e.y - s.y;
            const double length = std::sqrt(dx * dx + dy * dy);
            return length > 0 && std::abs(dx * (point.y - s.y) - dy * (point.x - s.x)) > m * length;
        }
        if (typeid(geometry) == typeid(hb2dArc<double>)) {
            const auto& arc = static_cast<const hb2dArc<double>&>(geometry);
            const Point& c = arc.GetCentre();
            const double r = arc.GetRadius();
            const double size = std::max(std::abs(c.x), std::abs(c.y)) + r;
            const double toCentre = std::sqrt((point.x - c.x) * (point.x - c.x) + (point.y - c.y) * (point.y - c.y));
            return std::abs(toCentre - r) > m + 1e-9 * size;
        }
        return false;
    }

public:
    // hbLocationOnBoundary, or the parity of the crossings (inside or outside).
    int32_t GetLocation() const {
        return onBoundary > 0 ? hbLocationOnBoundary : static_cast<int32_t>(crossings & 1);
    }

private:
    Point point;
    double tolerance;
    hb2dBoundingBox<double> box;
    uint64_t crossings = 0;
    uint64_t onBoundary = 0;
};

} // namespace

void hb2dContourOffsetter::FilterGeometries(hb2dContour<double>& candidates,
                                            const std::vector<hb2dContour<double>>& input, bool keepInside) {
    FilterUnsettled(candidates, input, keepInside, nullptr);
}

void hb2dContourOffsetter::FilterGeometries(hb2dContour<double>& candidates,
                                            const std::vector<hb2dContour<double>>& input, bool keepInside,
                                            const std::vector<bool>& settled) {
    if (settled.size() != candidates.GetMemberCount()) {
        throw misc::hbException(0, L"cadcam::hb2dContourOffsetter::FilterGeometries: the settled marks do not "
                                   L"match the candidates.");
    }
    FilterUnsettled(candidates, input, keepInside, &settled);
}

void hb2dContourOffsetter::FilterUnsettled(hb2dContour<double>& candidates,
                                           const std::vector<hb2dContour<double>>& input, bool keepInside,
                                           const std::vector<bool>* settled) {
    // Each split contour's members are moved into place, not copied.
    std::vector<hb2dContour<double>> split(input.size());
    Members boundary;
    for (std::size_t k = 0; k < input.size(); ++k) {
        hb2dContour<double> pieces = SplitContourAtExtremumPoints(input[k]);
        split[k].MoveMembersToEnd(pieces);
        boundary.insert(boundary.end(), split[k].begin(), split[k].end());
    }
    if (!hbGeometryUtils::AllBoxesDefinedByEndpoints(boundary)) {
        throw misc::hbException(0, L"cadcam::hb2dContourOffsetter::FilterGeometries: Bad input geomteries. Extremum "
                                   L"points of every geometry must be in the endpoints.");
    }
    hb2dBoundingBox<double> box;
    for (const auto& member : boundary) {
        box.Unite(member->GetBoundingBox());
    }
    // The parity of the crossings is the same along every ray, so each point is counted along
    // the ray that leaves the input's box soonest (towards +x, +y, -x or -y), which crosses
    // the fewest members: the input is turned by quarter turns (exactly) so that the ray
    // counted towards +x is that ray. One tree per direction, built when first needed.
    std::array<std::unique_ptr<hbIsInside<double>::AutoTree>, 4> trees;
    const auto tree = [&](int turn) -> const hbIsInside<double>::AutoTree& {
        if (!trees[turn]) {
            trees[turn] = std::make_unique<hbIsInside<double>::AutoTree>(turn == 0 ? boundary
                                                                                   : TurnedBoundary(split, turn));
            trees[turn]->Build();
        }
        return *trees[turn];
    };

    const int32_t wanted = keepInside ? hbLocationInside : hbLocationOutside;
    hb2dContour<double> kept;
    std::size_t position = 0;
    for (const auto& member : candidates) {
        const bool known = settled != nullptr && (*settled)[position];
        ++position;
        if (known) {
            kept.AddGeometry(member);
            continue;
        }
        const Point middle = hbGeometryEvaluator::GetPointFromParameter(*member, 0.5);
        int32_t location = hbLocationOutside;
        if (box.IsInitialized()) {
            const double reach[4] = {box.max.x - middle.x, box.max.y - middle.y, middle.x - box.min.x,
                                     middle.y - box.min.y};
            const int turn = static_cast<int>(std::min_element(reach, reach + 4) - reach);
            const Point turned = turn == 0 ? middle : TransformPoint2d(middle, QuarterTurn(turn));
            SideRayCounter counter(turned, 1e-12);
            tree(turn).Traverse(1, counter);
            location = counter.GetLocation();
        }
        if (location == wanted) {
            kept.AddGeometry(member);
        }
    }
    candidates.RemoveAllMembers();
    candidates.MoveMembersToEnd(kept);
}

} // namespace cadcam
