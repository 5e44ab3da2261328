#include "contour/hb2dOverlapSegmentsFinder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointFromParameter.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;

// The distance from the point to the geometry and the parameter of its nearest point there.
double DistanceTo(const Point& p, const hb2dGeometry<double>& geometry, double& parameter) {
    Point nearest;
    const double squared = hbMinSquaredDistance::ToGeometryWithClosestPoint(p, geometry, parameter, nearest);
    return std::sqrt(std::max(0.0, squared));
}

} // namespace

std::vector<hbParameterIntervals> hb2dOverlapSegmentsFinder::Find(const std::vector<SharedGeometry>& geometries,
                                                                  double tolerance) {
    if (geometries.size() < 2) {
        return {};
    }
    std::vector<hbParameterIntervals> result(geometries.size(), hbParameterIntervals{0.0, 1.0});
    std::vector<misc::hbAutoPointer<Leaf>> leaves;
    leaves.reserve(geometries.size());
    for (std::size_t k = 0; k < geometries.size(); ++k) {
        if (!geometries[k]) {
            misc::ThrowNullPointerAccess();
        }
        leaves.emplace_back(new Leaf(geometries[k], k));
    }
    Tree tree(leaves);
    tree.Build();
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        GeometriesOverlapCheckerFunctor<double, boost::shared_ptr> functor(geometries[i].get(), i, &result,
                                                                           tolerance);
        tree.Traverse(1, functor);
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

    // (parameter on A, parameter on B) of every end point lying on the other geometry.
    std::vector<std::pair<double, double>> pairs;
    const auto onA = [&](const Point& p, double u) {
        double s = 0;
        if (DistanceTo(p, a, s) <= tolerance && 0 <= s && s <= 1) {
            pairs.emplace_back(s, u);
        }
    };
    const auto onB = [&](const Point& p, double s) {
        double u = 0;
        if (DistanceTo(p, b, u) <= tolerance && 0 <= u && u <= 1) {
            pairs.emplace_back(s, u);
        }
    };
    onA(b.GetStartPoint(), 0.0);
    onA(b.GetEndPoint(), 1.0);
    onB(a.GetStartPoint(), 0.0);
    onB(a.GetEndPoint(), 1.0);
    if (pairs.size() < 2) {
        return;
    }
    double smin = pairs.front().first;
    double smax = smin;
    double umin = pairs.front().second;
    double umax = umin;
    for (const auto& [s, u] : pairs) {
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
