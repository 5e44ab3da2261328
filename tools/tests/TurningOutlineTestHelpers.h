#pragma once
// Checks on the outlines of turning inserts and holders: members as lines and arcs, the
// enclosed area, closedness.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace turningtest {

using Point = cadcam::hbTPoint2d<double>;
using Contour = cadcam::hb2dContour<double>;

inline const cadcam::hb2dArc<double>* AsArc(const Contour::GeometryPointer& member) {
    return dynamic_cast<const cadcam::hb2dArc<double>*>(member.get());
}
inline const cadcam::hb2dLine<double>* AsLine(const Contour::GeometryPointer& member) {
    return dynamic_cast<const cadcam::hb2dLine<double>*>(member.get());
}

// The members, in order.
inline std::vector<const cadcam::hb2dGeometry<double>*> Members(const Contour& contour) {
    std::vector<const cadcam::hb2dGeometry<double>*> members;
    for (const auto& member : contour)
        members.push_back(member.get());
    return members;
}

inline std::vector<const cadcam::hb2dArc<double>*> Arcs(const Contour& contour) {
    std::vector<const cadcam::hb2dArc<double>*> arcs;
    for (const auto& member : contour)
        if (const auto* arc = AsArc(member))
            arcs.push_back(arc);
    return arcs;
}

inline std::vector<const cadcam::hb2dLine<double>*> Lines(const Contour& contour) {
    std::vector<const cadcam::hb2dLine<double>*> lines;
    for (const auto& member : contour)
        if (const auto* line = AsLine(member))
            lines.push_back(line);
    return lines;
}

// The signed area enclosed by a closed contour of lines and arcs (counterclockwise positive):
// the line integral of (x dy - y dx) / 2 along the members.
inline double SignedArea(const Contour& contour) {
    double area = 0;
    for (const auto& member : contour) {
        const Point& a = member->GetStartPoint();
        const Point& b = member->GetEndPoint();
        area += (a.x * b.y - b.x * a.y) / 2;
        if (const auto* arc = AsArc(member)) {
            // The circular segment between the chord and the arc.
            const double sweep = arc->GetSweepAngle() * std::numbers::pi / 180.0;
            const double r = arc->GetRadius();
            area += r * r * (sweep - std::sin(sweep)) / 2;
        }
    }
    return area;
}

// Every member starts where the one before ends and the last ends at the first one's start.
inline void ExpectClosedChain(const Contour& contour, const std::string& what, double tolerance = 1e-9) {
    ASSERT_FALSE(contour.IsEmpty()) << what;
    const Point* previous = &contour.GetLastMember()->GetEndPoint();
    int index = 0;
    for (const auto& member : contour) {
        const Point& start = member->GetStartPoint();
        EXPECT_NEAR(start.x, previous->x, tolerance) << what << ", member " << index;
        EXPECT_NEAR(start.y, previous->y, tolerance) << what << ", member " << index;
        previous = &member->GetEndPoint();
        ++index;
    }
}

inline void ExpectPoint(const Point& actual, const Point& expected, const std::string& what, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

inline void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected, const std::string& what,
                         double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        ExpectPoint(actual[i], expected[i], what + ", point " + std::to_string(i), tolerance);
}

// Runs f and returns the message of the misc::hbException it raises ("" when none).
template <class F>
std::wstring MessageOf(F&& f) {
    try {
        f();
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"";
}

inline double Deg(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace turningtest
