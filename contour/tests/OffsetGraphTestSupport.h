#pragma once
// Helpers shared by the tests of the offset graph, its visitors and the twin checks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "foundation/hbException.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

// Readable points in failure messages.
template <class T>
void PrintTo(const hbTPoint2d<T>& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace cadcam

namespace offset_graph_test {

using P = cadcam::hbTPoint2d<double>;
using Shared = boost::shared_ptr<cadcam::hb2dGeometry<double>>;
using Member = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;
using Contour = cadcam::hb2dContour<double>;
using Contours = std::vector<Contour>;

using Error = std::pair<int32_t, std::wstring>;
inline const Error noError{-1, L""};

// The code and message of the misc::hbException that action raises; noError when none.
inline Error ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return noError;
}

inline Shared SLine(P a, P b) { return Shared(new cadcam::hb2dLine<double>(a, b)); }
inline Shared SArc(P centre, double radius, double start, double sweep) {
    return Shared(new cadcam::hb2dArc<double>(centre, radius, start, sweep));
}
// A reversed copy of an arc (runs from the arc's geometric end to its start).
inline Shared SReversedArc(P centre, double radius, double start, double sweep) {
    Shared arc = SArc(centre, radius, start, sweep);
    arc->Reverse();
    return arc;
}

// A closed contour of lines through the points, back to the first one.
inline Contour Polygon(const std::vector<P>& points) {
    Contour contour;
    for (std::size_t i = 0; i < points.size(); ++i) {
        contour.AddGeometry(Member(new cadcam::hb2dLine<double>(points[i], points[(i + 1) % points.size()])));
    }
    return contour;
}

// The counter-clockwise square [x0, x0 + size] x [y0, y0 + size].
inline Contour Square(double x0, double y0, double size) {
    return Polygon({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
}

// A counter-clockwise circle made of arcs of equal sweep (360 / count degrees) starting at
// angle 0; consecutive arcs share their joint points exactly.
inline Contour Circle(P centre, double radius, int count) {
    const double sweep = 360.0 / count;
    std::vector<P> joints;
    for (int k = 0; k < count; ++k) {
        const cadcam::hb2dArc<double> probe(centre, radius, k * sweep, sweep);
        joints.push_back(probe.GetStartPoint());
    }
    Contour contour;
    for (int k = 0; k < count; ++k) {
        contour.AddGeometry(Member(new cadcam::hb2dArc<double>(centre, radius, k * sweep, sweep, joints[k],
                                                               joints[(k + 1) % count])));
    }
    return contour;
}

// The graph tolerance the contour offsetter uses for the contours and the distance d:
// 4 sqrt((|d| + t) t), t = (M + |d|) 2^-52, M the largest absolute coordinate of the input.
inline double GraphTolerance(const Contours& contours, double d) {
    double m = 0;
    for (const Contour& contour : contours) {
        m = std::max(m, cadcam::hbScaleCalculator<double>::GetContourScale(contour));
    }
    const double t = (m + std::abs(d)) * std::numeric_limits<double>::epsilon();
    return 4 * std::sqrt((std::abs(d) + t) * t);
}

// A closed contour of about n members round the origin, lines and arcs (each arc through its
// ends and a point off the chord's middle by up to a quarter of the chord), its radius waving
// by up to 3 about 10: smooth when the radius follows a sine, jagged when it is random.
inline Contour RandomWavyContour(std::mt19937& random, int n) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double waves = std::floor(1 + 8 * unit(random));
    const double amplitude = 3 * unit(random);
    const bool jagged = unit(random) < 0.3;
    std::vector<P> corners;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * (i + 0.4 * unit(random)) / n;
        const double r = 10 + (jagged ? amplitude * (2 * unit(random) - 1) : amplitude * std::sin(waves * t));
        corners.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    Contour contour;
    for (int i = 0; i < n; ++i) {
        const P& a = corners[i];
        const P& b = corners[(i + 1) % n];
        if (unit(random) < 0.35) {
            const P normal(a.y - b.y, b.x - a.x);
            const P middle = (a + b) * 0.5 + normal * (0.5 * unit(random) - 0.25);
            Member arc = cadcam::CreateLineOrArcThroughThreePoints(a, middle, b);
            if (arc.get()) {
                contour.AddGeometry(arc);
                continue;
            }
        }
        contour.AddGeometry(Member(new cadcam::hb2dLine<double>(a, b)));
    }
    return contour;
}

} // namespace offset_graph_test
