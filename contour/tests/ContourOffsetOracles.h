#pragma once
// Oracles shared by the tests of the offsetters: whatever the method, an offset of closed
// contours by d must be closed, lie |d| from the input, and enclose exactly the points that
// lie inside the input or nearer than d to it (d > 0), or inside it and farther than |d| from
// its boundary (d < 0). Every answer here is computed by brute force over all input members.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace offset_oracles {

using P = cadcam::hbTPoint2d<double>;
using Contour = cadcam::hb2dContour<double>;
using Contours = std::vector<Contour>;
using Shared = boost::shared_ptr<cadcam::hb2dGeometry<double>>;

// The largest absolute coordinate of the contours (arcs as centre plus and minus radius).
inline double Scale(const Contours& contours) {
    double m = 0;
    for (const Contour& contour : contours) {
        m = std::max(m, cadcam::hbScaleCalculator<double>::GetContourScale(contour));
    }
    return m;
}

// Every member of every contour, arcs cut at their axis-extreme points (as the ray count
// needs), as shared geometries. Members that coincide (the same two ends in either order and
// the same middle point) cancel in pairs, as the even-odd rule has it: they bound nothing (a
// side two squares share, a contour given twice). Coincident stretches that are parts of
// longer members are not found; a test with such input gives the oracles an equivalent input.
inline std::vector<Shared> MonotoneMembers(const Contours& contours) {
    std::vector<Shared> members;
    for (const Contour& contour : contours) {
        for (const auto& member : cadcam::SplitContourAtExtremumPoints(contour)) {
            members.push_back(cadcam::hbGeometryCopy::CopyToSharedPtr(*member));
        }
    }
    const auto same = [](const Shared& a, const Shared& b) {
        const P as = a->GetStartPoint(), ae = a->GetEndPoint(), bs = b->GetStartPoint(), be = b->GetEndPoint();
        const bool ends = (as == bs && ae == be) || (as == be && ae == bs);
        const P am = cadcam::hbGeometryEvaluator::GetPointFromParameter(*a, 0.5);
        const P bm = cadcam::hbGeometryEvaluator::GetPointFromParameter(*b, 0.5);
        return ends && std::hypot(am.x - bm.x, am.y - bm.y) < 1e-9;
    };
    std::vector<bool> cancelled(members.size(), false);
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = i + 1; j < members.size() && !cancelled[i]; ++j) {
            if (!cancelled[j] && same(members[i], members[j])) {
                cancelled[i] = cancelled[j] = true;
            }
        }
    }
    std::vector<Shared> kept;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!cancelled[i]) {
            kept.push_back(members[i]);
        }
    }
    return kept;
}

// The smallest distance from the point to any of the members.
inline double DistanceTo(const P& p, const std::vector<Shared>& members) {
    double best = 1e308;
    for (const Shared& member : members) {
        best = std::min(best, std::sqrt(std::max(0.0, cadcam::hbMinSquaredDistance::ToGeometry(p, *member))));
    }
    return best;
}

// Even-odd inside (1), outside (0) or within 1e-12 of the members (2).
inline int Location(const P& p, const std::vector<Shared>& members) {
    return cadcam::hbIsInside<double>::GetPointLocationByRayCount(p, members, 1e-12);
}

// The signed area a contour of lines and arcs encloses (positive counter-clockwise): the
// polygon of its joints plus the circular segment of every arc.
inline double SignedArea(const Contour& contour) {
    double area = 0;
    for (const auto& member : contour) {
        const P s = member->GetStartPoint();
        const P e = member->GetEndPoint();
        area += (s.x * e.y - e.x * s.y) / 2;
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        member->Accept(kind);
        if (const auto* arc = kind.GetArc()) {
            const double w = arc->GetSweepAngle() * std::numbers::pi / 180;
            const double r = arc->GetRadius();
            area += r * r / 2 * (w - std::sin(w));
        }
    }
    return area;
}

// Every result contour is closed (end exactly equal to start, joints exact).
inline void ExpectClosed(const Contours& result, const std::string& name) {
    for (std::size_t i = 0; i < result.size(); ++i) {
        EXPECT_FALSE(result[i].IsEmpty()) << name << ": contour " << i;
        if (!result[i].IsEmpty()) {
            EXPECT_TRUE(result[i].IsClosed()) << name << ": contour " << i << " is open";
        }
    }
}

// Points at several parameters of every result member lie |d| +- 1e-9 max(1, M) from the
// input.
inline void ExpectAtDistance(const Contours& input, const Contours& result, double d, const std::string& name) {
    const std::vector<Shared> members = MonotoneMembers(input);
    const double tolerance = 1e-9 * std::max(1.0, Scale(input));
    for (std::size_t i = 0; i < result.size(); ++i) {
        std::size_t k = 0;
        for (const auto& member : result[i]) {
            for (const double t : {0.0, 0.25, 0.5, 0.75}) {
                const P p = cadcam::hbGeometryEvaluator::GetPointFromParameter(*member, t);
                const double distance = DistanceTo(p, members);
                EXPECT_NEAR(distance, std::abs(d), tolerance)
                    << name << ": contour " << i << " member " << k << " at t = " << t << " (" << p.x << ", " << p.y
                    << ")";
            }
            ++k;
        }
    }
}

// On an n x n grid over the input's box grown by |d| + 1, every point farther than 1e-6
// max(1, M) from the result boundary is inside the result exactly when it is inside the input
// or nearer than d to it (d > 0), or inside it and farther than |d| from it (d < 0).
inline void ExpectSameMaterial(const Contours& input, const Contours& result, double d, const std::string& name,
                               int n = 40) {
    const std::vector<Shared> inputMembers = MonotoneMembers(input);
    const std::vector<Shared> resultMembers = MonotoneMembers(result);
    const double margin = 1e-6 * std::max(1.0, Scale(input));
    double x0 = 1e308, y0 = 1e308, x1 = -1e308, y1 = -1e308;
    for (const Shared& member : inputMembers) {
        const auto& box = member->GetBoundingBox();
        x0 = std::min(x0, box.min.x);
        y0 = std::min(y0, box.min.y);
        x1 = std::max(x1, box.max.x);
        y1 = std::max(y1, box.max.y);
    }
    if (inputMembers.empty()) {
        return;
    }
    const double grow = std::abs(d) + 1;
    int mismatches = 0;
    for (int i = 0; i <= n && mismatches < 5; ++i) {
        for (int j = 0; j <= n && mismatches < 5; ++j) {
            // Irrational-looking offsets keep the grid off the axis-aligned input edges.
            const P p{x0 - grow + (x1 - x0 + 2 * grow) * (i + 0.1234567) / (n + 1),
                      y0 - grow + (y1 - y0 + 2 * grow) * (j + 0.2345678) / (n + 1)};
            if (!resultMembers.empty() && DistanceTo(p, resultMembers) <= margin) {
                continue;
            }
            const double distance = DistanceTo(p, inputMembers);
            const bool inside = Location(p, inputMembers) == cadcam::hbLocationInside;
            const bool expected = d > 0 ? (inside || distance < d) : (inside && distance > -d);
            const bool found = !resultMembers.empty() && Location(p, resultMembers) == cadcam::hbLocationInside;
            if (expected != found) {
                ++mismatches;
                ADD_FAILURE() << name << ": (" << p.x << ", " << p.y << ") expected "
                              << (expected ? "inside" : "outside")
                              << " the offset, distance to input " << distance;
            }
        }
    }
}

// All three oracles.
inline void ExpectOffset(const Contours& input, const Contours& result, double d, const std::string& name) {
    ExpectClosed(result, name);
    ExpectAtDistance(input, result, d, name);
    ExpectSameMaterial(input, result, d, name);
}

} // namespace offset_oracles
