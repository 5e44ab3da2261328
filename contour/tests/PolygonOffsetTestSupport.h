#pragma once
// Helpers shared by the tests of the polygon offsetter and of the offsetting entry points:
// polylines from point lists, readable member lists, and a brute-force oracle for one-sided
// offsets of polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace polygon_offset_test {

using planar_test::P;
using PolyLine = cadcam::hb2dPolyLine<double>;
using PolyLines = std::vector<PolyLine>;
using Contour = cadcam::hb2dContour<double>;

inline PolyLine MakePolyLine(const std::vector<P>& points) { return PolyLine(points); }

// The arc of a member, or nullptr for any other kind.
inline const cadcam::hb2dArc<double>* AsArc(const cadcam::hb2dGeometry<double>& member) {
    return dynamic_cast<const cadcam::hb2dArc<double>*>(&member);
}

inline std::size_t ArcCount(const Contour& contour) {
    return static_cast<std::size_t>(std::count_if(contour.begin(), contour.end(),
                                                  [](const auto& member) { return AsArc(*member) != nullptr; }));
}

// One member as expected: a line from start to end, or an arc (radius > 0) about centre from
// start to end with the given sweep in degrees.
struct Member {
    P start;
    P end;
    double radius = 0;
    P centre{};
    double sweep = 0;
};

inline Member L(P a, P b) { return {a, b}; }
inline Member A(P centre, double radius, P a, P b, double sweep) { return {a, b, radius, centre, sweep}; }

// The contour's members match the expected ones in order, ends and arc data within tolerance.
inline ::testing::AssertionResult MembersNear(const Contour& contour, const std::vector<Member>& expected,
                                              double tolerance = 1e-12) {
    std::ostringstream got;
    bool near = contour.GetMemberCount() == expected.size();
    std::size_t i = 0;
    for (const auto& member : contour) {
        const cadcam::hb2dArc<double>* arc = AsArc(*member);
        const P s = member->GetStartPoint();
        const P e = member->GetEndPoint();
        got << "\n  " << (arc ? "arc " : "line ") << "(" << s.x << ", " << s.y << ") -> (" << e.x << ", " << e.y << ")";
        if (arc) {
            got << " about (" << arc->GetCentre().x << ", " << arc->GetCentre().y << ") r " << arc->GetRadius()
                << " sweep " << arc->GetSweepAngle();
        }
        if (near) {
            const Member& m = expected[i];
            near = Distance(s, m.start) <= tolerance && Distance(e, m.end) <= tolerance && (arc != nullptr) == (m.radius > 0);
            if (near && arc) {
                near = Distance(arc->GetCentre(), m.centre) <= tolerance &&
                       std::abs(arc->GetRadius() - m.radius) <= tolerance &&
                       std::abs(arc->GetSweepAngle() - m.sweep) <= 1e-9;
            }
        }
        ++i;
    }
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << contour.GetMemberCount() << " members:" << got.str();
}

// The distance from p to the segment from a to b.
inline double DistanceToSegment(const P& p, const P& a, const P& b) {
    const P d = b - a;
    const double squared = SquaredLength(d);
    const double t = squared > 0 ? std::clamp(Dot(p - a, d) / squared, 0.0, 1.0) : 0.0;
    return Distance(p, a + t * d);
}

inline double DistanceToPolyLines(const P& p, const PolyLines& polyLines) {
    double best = 1e308;
    for (const PolyLine& polyLine : polyLines) {
        const auto& q = polyLine.GetPoints();
        if (q.size() == 1) {
            best = std::min(best, Distance(p, q[0]));
        }
        for (std::size_t i = 1; i < q.size(); ++i) {
            best = std::min(best, DistanceToSegment(p, q[i - 1], q[i]));
        }
    }
    return best;
}

// The largest absolute coordinate of the polylines.
inline double Scale(const PolyLines& polyLines) {
    double m = 0;
    for (const PolyLine& polyLine : polyLines) {
        for (const P& p : polyLine.GetPoints()) {
            m = std::max({m, std::abs(p.x), std::abs(p.y)});
        }
    }
    return m;
}

// The oracle of a one-sided offset by x: points at several parameters of every result member
// lie x +- 1e-9 max(1, M) from the polylines (M their largest absolute coordinate); and every
// inner sample lies on the chosen side (right of travel when right is set) of some segment
// that comes within x + tolerance of it, as the moved segments and the corner arcs between
// them do.
inline void ExpectOneSidedOffset(const PolyLines& input, const Contour& result, double x, bool right,
                                 const std::string& name) {
    const double tolerance = 1e-9 * std::max(1.0, Scale(input));
    const double side = right ? -1 : 1;
    std::size_t k = 0;
    for (const auto& member : result) {
        for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const P p = cadcam::hbGeometryEvaluator::GetPointFromParameter(*member, t);
            const std::string where = name + ": member " + std::to_string(k) + " at t = " + std::to_string(t) + " (" +
                                      std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            EXPECT_NEAR(DistanceToPolyLines(p, input), x, tolerance) << where;
            if (t == 0.0 || t == 1.0) {
                continue;
            }
            bool onSide = false;
            for (const PolyLine& polyLine : input) {
                const auto& q = polyLine.GetPoints();
                for (std::size_t i = 1; i < q.size() && !onSide; ++i) {
                    const P d = q[i] - q[i - 1];
                    const double length = Length(d);
                    onSide = length > 0 && DistanceToSegment(p, q[i - 1], q[i]) <= x + tolerance &&
                             side * Cross(d, p - q[i - 1]) / length >= -tolerance;
                }
            }
            EXPECT_TRUE(onSide) << where << " is not on the " << (right ? "right" : "left");
        }
        ++k;
    }
}

// One member in words, to 17 digits, for a failure message.
inline std::string Describe(const cadcam::hb2dGeometry<double>& member) {
    std::ostringstream text;
    text.precision(17);
    const P s = member.GetStartPoint();
    const P e = member.GetEndPoint();
    if (const cadcam::hb2dArc<double>* arc = AsArc(member)) {
        text << "arc about (" << arc->GetCentre().x << ", " << arc->GetCentre().y << ") r " << arc->GetRadius()
             << " sweep " << arc->GetSweepAngle() << " ";
    } else {
        text << "line ";
    }
    text << "(" << s.x << ", " << s.y << ") -> (" << e.x << ", " << e.y << ")";
    return text.str();
}

// The member of the same kind within the tolerance: ends, and an arc's points at a quarter,
// half and three quarters (arcs are compared as curves: both paths rebuild a piece through
// three of its points, so a short arc's centre moves with the last bits of its ends).
inline bool SameMember(const cadcam::hb2dGeometry<double>& got, const cadcam::hb2dGeometry<double>& expected,
                       double tolerance) {
    const cadcam::hb2dArc<double>* ga = AsArc(got);
    const cadcam::hb2dArc<double>* ea = AsArc(expected);
    bool same = (ga != nullptr) == (ea != nullptr) &&
                Distance(got.GetStartPoint(), expected.GetStartPoint()) <= tolerance &&
                Distance(got.GetEndPoint(), expected.GetEndPoint()) <= tolerance;
    if (same && ga != nullptr) {
        for (const double t : {0.25, 0.5, 0.75}) {
            same = same && Distance(cadcam::hbGeometryEvaluator::GetPointFromParameter(*ga, t),
                                    cadcam::hbGeometryEvaluator::GetPointFromParameter(*ea, t)) <= tolerance;
        }
    }
    return same;
}

// Points at the given radii, evenly spaced in angle from phase, closed.
inline std::vector<P> Polar(const std::vector<double>& radii, double phase) {
    std::vector<P> points;
    const double step = 2 * std::numbers::pi / static_cast<double>(radii.size());
    for (std::size_t i = 0; i < radii.size(); ++i) {
        const double t = phase + step * static_cast<double>(i);
        points.emplace_back(radii[i] * std::cos(t), radii[i] * std::sin(t));
    }
    points.push_back(points.front());
    return points;
}

// A comb: teeth of random width and depth standing on a base, gaps as random; offsets wider
// than the gaps fill them and offsets wider than the teeth erode them.
inline std::vector<P> Comb(std::mt19937& random, double R) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int teeth = 2 + static_cast<int>(10 * unit(random));
    std::vector<P> points{P(0, 0)};
    std::vector<P> top;
    double x = 0;
    for (int i = 0; i < teeth; ++i) {
        const double width = R * (0.02 + 0.1 * unit(random));
        const double gap = R * (0.02 + 0.1 * unit(random));
        const double height = R * (0.2 + 0.5 * unit(random));
        top.emplace_back(x, height);
        top.emplace_back(x + width, height);
        top.emplace_back(x + width, 0.1 * R);
        if (i + 1 < teeth) {
            top.emplace_back(x + width + gap, 0.1 * R);
        }
        x += width + gap;
    }
    // Along the base to the last tooth's right wall, then back over the teeth to the first
    // tooth's left wall, which stands at x = 0.
    points.emplace_back(top.back().x, 0);
    for (auto p = top.rbegin(); p != top.rend(); ++p) {
        points.push_back(*p);
    }
    points.push_back(P(0, 0));
    return points;
}

} // namespace polygon_offset_test
