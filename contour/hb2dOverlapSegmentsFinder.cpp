#include "contour/hb2dOverlapSegmentsFinder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "contour/hbMortonOrder.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hbNearLeafPairs.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;

// The distance from the point to the geometry and the parameter of its nearest point there.
double DistanceTo(const Point& p, const hb2dGeometry<double>& geometry, double& parameter) {
    Point nearest;
    const double squared = hbMinSquaredDistance::ToGeometryWithClosestPoint(p, geometry, parameter, nearest);
    return std::sqrt(std::max(0.0, squared));
}

bool IsInBox(const Point& p, const hb2dBoundingBox<double>& box) {
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
}

// A geometry's functor behind a screen that makes the functor's first test once per geometry
// instead of once per pair: an overlap needs at least two of the four end points inside the
// other geometry's box grown by the tolerance. The grown boxes are computed once, as the
// functor computes them (the geometry's box, Inflate by the tolerance), and so are the end
// points, so the screen passes exactly the pairs the functor's test passes without asking the
// geometries again; the functor does nothing with the others.
class ScreenedOverlapChecker {
public:
    using Functor = hb2dOverlapSegmentsFinder::GeometriesOverlapCheckerFunctor<double, boost::shared_ptr>;

    ScreenedOverlapChecker(Functor& functor, const std::vector<hb2dBoundingBox<double>>& grownBoxes,
                           const std::vector<Point>& startPoints, const std::vector<Point>& endPoints, std::size_t own)
        : inner(functor), grown(grownBoxes), starts(startPoints), ends(endPoints), index(own) {}

    hb2dBoundingBox<double> GetQueryBox() const { return inner.GetQueryBox(); }
    bool IsDone() const { return inner.IsDone(); }
    void Process(const hb2dOverlapSegmentsFinder::Tree::LeafPointer& leaf) {
        if (leaf && leaf->geometry && leaf->index > index && leaf->index < grown.size()) {
            const std::size_t other = leaf->index;
            const hb2dBoundingBox<double>& boxA = grown[index];
            const hb2dBoundingBox<double>& boxB = grown[other];
            const int near = int{IsInBox(starts[other], boxA)} + int{IsInBox(ends[other], boxA)} +
                             int{IsInBox(starts[index], boxB)} + int{IsInBox(ends[index], boxB)};
            if (near < 2) {
                return;
            }
        }
        inner.Process(leaf);
    }

private:
    Functor& inner;
    const std::vector<hb2dBoundingBox<double>>& grown;
    const std::vector<Point>& starts;
    const std::vector<Point>& ends;
    std::size_t index;
};

} // namespace

std::vector<hbParameterIntervals> hb2dOverlapSegmentsFinder::Find(const std::vector<SharedGeometry>& geometries,
                                                                  double tolerance) {
    if (geometries.size() < 2) {
        return {};
    }
    std::vector<hbParameterIntervals> result(geometries.size(), hbParameterIntervals{0.0, 1.0});
    std::vector<hb2dBoundingBox<double>> boxes;
    boxes.reserve(geometries.size());
    std::vector<Point> starts;
    starts.reserve(geometries.size());
    std::vector<Point> ends;
    ends.reserve(geometries.size());
    for (const SharedGeometry& geometry : geometries) {
        if (!geometry) {
            misc::ThrowNullPointerAccess();
        }
        boxes.push_back(geometry->GetBoundingBox());
        starts.push_back(geometry->GetStartPoint());
        ends.push_back(geometry->GetEndPoint());
    }
    // The leaves keep their input indices but are laid out in Morton order, so that the
    // tree's boxes stay small whatever the input order. A pair is still examined from its
    // lower index, and the removals from one list give the same remnants in any order.
    // The pairs come from one joint descent of the tree with itself (hbNearLeafPairs), handed
    // to each geometry's functor as its own traversal would hand them.
    std::vector<misc::hbAutoPointer<Leaf>> leaves;
    leaves.reserve(geometries.size());
    const std::vector<std::size_t> order = MortonOrder(boxes);
    for (const std::size_t k : order) {
        leaves.emplace_back(new Leaf(geometries[k], k));
    }
    Tree tree(leaves);
    tree.Build();
    const hbNearLeafPairs near(tree.GetNodeBoxes(), order, 0.0);
    std::vector<hb2dBoundingBox<double>> grown = boxes;
    for (hb2dBoundingBox<double>& box : grown) {
        box.Inflate(tolerance, tolerance);
    }
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        GeometriesOverlapCheckerFunctor<double, boost::shared_ptr> functor(geometries[i].get(), i, &result,
                                                                           tolerance);
        ScreenedOverlapChecker screened(functor, grown, starts, ends, i);
        near.HandCandidates(i, tree.GetNodeBoxes(), tree.GetLeaves(), screened);
    }
    return result;
}

void hb2dOverlapSegmentsFinder::RemoveInterval(hbParameterIntervals& list, const hbParameterIntervals& removed,
                                               double x) {
    for (std::size_t r = 0; r + 1 < removed.size(); r += 2) {
        const double a = removed[r];
        const double b = removed[r + 1];
        if (a >= b) {
            continue;
        }
        bool split = false;
        for (std::size_t k = 0; k + 1 < list.size(); k += 2) {
            const double c = list[k];
            const double d = list[k + 1];
            if (a > c + x && d > b + x) {
                list[k + 1] = a;
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(k + 2), {b, d});
                split = true;
                break;
            }
        }
        if (split) {
            continue;
        }
        hbParameterIntervals kept;
        kept.reserve(list.size());
        for (std::size_t k = 0; k + 1 < list.size(); k += 2) {
            const double d = list[k];
            const double f = list[k + 1];
            if (a >= f || d >= b) {
                kept.insert(kept.end(), {d, f});
                continue;
            }
            if (a > d + x) {
                kept.insert(kept.end(), {d, a});
            }
            if (f > b + x) {
                kept.insert(kept.end(), {b, f});
            }
        }
        list = std::move(kept);
    }
}

void hb2dOverlapSegmentsFinder::GeometriesOverlapCheckerFunctor<double, boost::shared_ptr>::Process(
    const Tree::LeafPointer& leaf) {
    if (leaf->index <= index) {
        return;
    }
    if (!leaf->geometry) {
        misc::ThrowNullPointerAccess();
    }
    const hb2dGeometry<double>& a = *geometry;
    const hb2dGeometry<double>& b = *leaf->geometry;

    // An end point outside the other's box grown by the tolerance lies farther than the
    // tolerance from it: most pairs whose boxes meet end here without a distance.
    hb2dBoundingBox<double> boxA = a.GetBoundingBox();
    boxA.Inflate(tolerance, tolerance);
    hb2dBoundingBox<double> boxB = b.GetBoundingBox();
    boxB.Inflate(tolerance, tolerance);
    const bool near[4] = {IsInBox(b.GetStartPoint(), boxA), IsInBox(b.GetEndPoint(), boxA),
                          IsInBox(a.GetStartPoint(), boxB), IsInBox(a.GetEndPoint(), boxB)};
    if (near[0] + near[1] + near[2] + near[3] < 2) {
        return;
    }

    // (parameter on A, parameter on B) of every end point lying on the other geometry.
    std::pair<double, double> pairs[4];
    std::size_t count = 0;
    const auto onA = [&](bool candidate, const Point& p, double u) {
        double s = 0;
        if (candidate && DistanceTo(p, a, s) <= tolerance && 0 <= s && s <= 1) {
            pairs[count++] = {s, u};
        }
    };
    const auto onB = [&](bool candidate, const Point& p, double s) {
        double u = 0;
        if (candidate && DistanceTo(p, b, u) <= tolerance && 0 <= u && u <= 1) {
            pairs[count++] = {s, u};
        }
    };
    onA(near[0], b.GetStartPoint(), 0.0);
    onA(near[1], b.GetEndPoint(), 1.0);
    onB(near[2], a.GetStartPoint(), 0.0);
    onB(near[3], a.GetEndPoint(), 1.0);
    if (count < 2) {
        return;
    }
    double smin = pairs[0].first;
    double smax = smin;
    double umin = pairs[0].second;
    double umax = umin;
    for (std::size_t k = 0; k < count; ++k) {
        const auto& [s, u] = pairs[k];
        smin = std::min(smin, s);
        smax = std::max(smax, s);
        umin = std::min(umin, u);
        umax = std::max(umax, u);
    }
    if (hbGeometryUtils::IsArc(a) || hbGeometryUtils::IsArc(b)) {
        // Common end points alone do not make an overlap: an arc and its chord share both.
        const Point middle = hbGeometryEvaluator::GetPointFromParameter(a, (smin + smax) / 2);
        double u = 0;
        if (DistanceTo(middle, b, u) > tolerance) {
            return;
        }
    }
    if (smin < smax) {
        RemoveInterval((*intervals)[index], {smin, smax}, 0.0);
    }
    if (umin < umax) {
        RemoveInterval((*intervals)[leaf->index], {umin, umax}, 0.0);
    }
}

} // namespace cadcam
