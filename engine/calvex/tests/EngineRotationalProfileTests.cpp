// The rotational profiles of turned workpieces through the library, against the closed forms
// of their outlines: a shaft with a shoulder, a round groove and a bore, about the x and the z
// axis; a box with a closed cavity (a hole in the half-plane: a nested contour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "MeshTools.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"

namespace calvex_test {
namespace {

struct P {
    double u, v;
};

// A piece of a closed-form outline: a line from a to b, or an arc about c from a to b
// (sweep in degrees, signed).
struct Piece {
    P a, b;
    bool arc = false;
    P c{};
    double sweep = 0;
};

double SegmentDistance(P p, P a, P b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double t = std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / (du * du + dv * dv), 0.0, 1.0);
    return std::hypot(p.u - a.u - t * du, p.v - a.v - t * dv);
}

double Distance(P p, const std::vector<Piece>& outline) {
    double best = 1e300;
    for (const Piece& piece : outline) {
        if (!piece.arc) {
            best = std::min(best, SegmentDistance(p, piece.a, piece.b));
            continue;
        }
        const double r = std::hypot(piece.a.u - piece.c.u, piece.a.v - piece.c.v);
        const double start = std::atan2(piece.a.v - piece.c.v, piece.a.u - piece.c.u);
        double along = std::atan2(p.v - piece.c.v, p.u - piece.c.u) - start;
        const double sweep = piece.sweep * std::numbers::pi / 180;
        // bring the angle into the sweep's direction
        along = std::remainder(along, 2 * std::numbers::pi);
        if (sweep < 0)
            along = along > 0 ? along - 2 * std::numbers::pi : along;
        else
            along = along < 0 ? along + 2 * std::numbers::pi : along;
        if (std::fabs(along) <= std::fabs(sweep))
            best = std::min(best, std::fabs(std::hypot(p.u - piece.c.u, p.v - piece.c.v) - r));
        best = std::min({best, std::hypot(p.u - piece.a.u, p.v - piece.a.v), std::hypot(p.u - piece.b.u, p.v - piece.b.v)});
    }
    return best;
}

// Points along an outline, no two farther apart than step.
std::vector<P> Samples(const std::vector<Piece>& outline, double step) {
    std::vector<P> points;
    for (const Piece& piece : outline) {
        const double r = std::hypot(piece.a.u - piece.c.u, piece.a.v - piece.c.v);
        const double length = piece.arc ? std::fabs(piece.sweep) * std::numbers::pi / 180 * r
                                        : std::hypot(piece.b.u - piece.a.u, piece.b.v - piece.a.v);
        const int n = std::max(1, int(std::ceil(length / step)));
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            if (!piece.arc) {
                points.push_back({piece.a.u + t * (piece.b.u - piece.a.u), piece.a.v + t * (piece.b.v - piece.a.v)});
                continue;
            }
            const double angle = std::atan2(piece.a.v - piece.c.v, piece.a.u - piece.c.u) +
                                 t * piece.sweep * std::numbers::pi / 180;
            points.push_back({piece.c.u + r * std::cos(angle), piece.c.v + r * std::sin(angle)});
        }
    }
    return points;
}

// The shaft: radius 10 from u = 0 to 20 with a round groove of radius 2 about (10, 10), radius
// 6 from 20 to 40, bored to radius 3 from 30 to 40; counter-clockwise in (u, v).
std::vector<Piece> Shaft() {
    return {{{0, 0}, {30, 0}},   {{30, 0}, {30, 3}},  {{30, 3}, {40, 3}},
            {{40, 3}, {40, 6}},  {{40, 6}, {20, 6}},  {{20, 6}, {20, 10}},
            {{20, 10}, {12, 10}}, {{12, 10}, {8, 10}, true, {10, 10}, -180},
            {{8, 10}, {0, 10}},  {{0, 10}, {0, 0}}};
}

cadcam::hb2dContour<float> ContourOf(const std::vector<Piece>& outline) {
    cadcam::hb2dContour<float> contour;
    using Geometry = cadcam::hb2dContour<float>::GeometryPointer;
    for (const Piece& piece : outline) {
        if (piece.arc) {
            const double start = std::atan2(piece.a.v - piece.c.v, piece.a.u - piece.c.u) * 180 / std::numbers::pi;
            contour.AddGeometry(Geometry(new cadcam::hb2dArc<float>(
                {float(piece.c.u), float(piece.c.v)}, float(std::hypot(piece.a.u - piece.c.u, piece.a.v - piece.c.v)),
                float(start < 0 ? start + 360 : start), float(piece.sweep))));
        } else {
            contour.AddGeometry(Geometry(new cadcam::hb2dLine<float>({float(piece.a.u), float(piece.a.v)},
                                                                     {float(piece.b.u), float(piece.b.v)})));
        }
    }
    return contour;
}

// Points along a contour's lines and arcs (nested contours apart), no two farther apart than step.
std::vector<P> ContourSamples(const cadcam::hb2dContour<float>& contour, double step, int& lines, int& arcs,
                              std::vector<const cadcam::hb2dContour<float>*>* nested = nullptr) {
    std::vector<Piece> pieces;
    for (const auto& member : contour) {
        // a nested contour first: the line-or-arc visitor raises on any other member
        if (const auto* inner = dynamic_cast<const cadcam::hb2dContour<float>*>(member.get())) {
            if (nested)
                nested->push_back(inner);
            else
                ADD_FAILURE() << "a nested contour where none belongs";
            continue;
        }
        cadcam::hb2dArcOrLineConstVisitor<float> kind;
        member->Accept(kind);
        if (const auto* line = kind.GetLine()) {
            ++lines;
            pieces.push_back({{line->GetStart().x, line->GetStart().y}, {line->GetEnd().x, line->GetEnd().y}});
        } else if (const auto* arc = kind.GetArc()) {
            ++arcs;
            pieces.push_back({{arc->GetStartPoint().x, arc->GetStartPoint().y},
                              {arc->GetEndPoint().x, arc->GetEndPoint().y},
                              true,
                              {arc->GetCentre().x, arc->GetCentre().y},
                              arc->GetSweepAngle()});
        } else {
            ADD_FAILURE() << "a member that is neither a line, an arc nor a nested contour";
        }
    }
    return Samples(pieces, step);
}

class RotationalProfileTest : public CalvexEngineTest {
protected:
    // Every point of a polyline within near of the outline, every point of the outline within
    // near of the polyline's points (which are at most step apart along straight runs: checked
    // against its segments).
    static void ExpectPolylineOnOutline(const cadcam::hb2dPolyLine<float>& line, const std::vector<Piece>& outline,
                                        double near, const std::string& name) {
        const auto& points = line.GetPoints();
        ASSERT_GE(points.size(), 4u) << name;
        EXPECT_EQ(points.front().x, points.back().x) << name << ": closed";
        EXPECT_EQ(points.front().y, points.back().y) << name << ": closed";
        std::vector<Piece> segments;
        double farthest = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            segments.push_back({{points[i].x, points[i].y}, {points[i + 1].x, points[i + 1].y}});
            farthest = std::max(farthest, Distance({points[i].x, points[i].y}, outline));
        }
        EXPECT_LE(farthest, near) << name << ": the polyline's points off the outline";
        double missed = 0;
        for (const P& p : Samples(outline, 0.05))
            missed = std::max(missed, Distance(p, segments));
        EXPECT_LE(missed, near) << name << ": the outline off the polyline";
    }
};

TEST_F(RotationalProfileTest, TheProfilesOfATurnedShaftFollowItsOutline) {
    const std::vector<Piece> shaft = Shaft();
    for (const int axis : {0, 2}) {
        const std::string name = "about axis " + std::to_string(axis);
        engine.SetPrecision(0.1f);
        engine.SetTurningRotaryAxis(axis);
        engine.SetContourStock(ContourOf(shaft), axis, {}, {});
        // the extraction's vertices on the round faces lie within a few hundredths of the pitch
        const double near = 0.02;

        const auto lines = engine.GetRotationalProfile(-3e38f);
        ASSERT_EQ(lines->size(), 1u) << name << ": one region, reaching the axis";
        ExpectPolylineOnOutline(lines->front(), shaft, near, name);
        // the straight runs keep only their ends: a few points for the flat faces, the rest on the groove
        EXPECT_LT(lines->front().GetPoints().size(), 120u) << name;

        const float tolerance = 0.05f;
        const auto contours = engine.GetInterpolatedRotationalProfile(tolerance);
        ASSERT_EQ(contours->size(), 1u) << name;
        const cadcam::hb2dContour<float>& contour = contours->front();
        EXPECT_TRUE(contour.IsContinuous(1e-3f)) << name;
        EXPECT_TRUE(contour.GetStartPoint().x == contour.GetEndPoint().x &&
                    contour.GetStartPoint().y == contour.GetEndPoint().y)
            << name << ": closed";
        int lineCount = 0, arcCount = 0;
        double farthest = 0;
        for (const P& p : ContourSamples(contour, 0.05, lineCount, arcCount))
            farthest = std::max(farthest, Distance(p, shaft));
        EXPECT_LE(farthest, tolerance + near) << name << ": the contour off the outline";
        // nine lines and the groove's arc (an arc may be split where it meets a line's run)
        EXPECT_EQ(lineCount, 9) << name;
        EXPECT_GE(arcCount, 1) << name;
        EXPECT_LE(arcCount, 2) << name;
        for (const auto& member : contour) {
            cadcam::hb2dArcOrLineConstVisitor<float> kind;
            member->Accept(kind);
            if (const auto* arc = kind.GetArc()) {
                EXPECT_NEAR(arc->GetCentre().x, 10, tolerance + near) << name;
                EXPECT_NEAR(arc->GetCentre().y, 10, tolerance + near) << name;
                EXPECT_NEAR(arc->GetRadius(), 2, tolerance + near) << name;
            }
        }
    }
}

TEST_F(RotationalProfileTest, ACavityInsideTheMaterialIsAHoleNestedInItsRegion) {
    // a box about the x axis: in the half-plane (x, z >= 0) the rectangle 0..40 x 0..10 with the
    // cavity 10..20 x 2..5 inside
    engine.SetPrecision(0.2f);
    engine.SetTurningRotaryAxis(0);
    engine.SetBoxStock({0, -10, -10}, {40, 10, 10}, {}, {});
    engine.SubtractMesh(BoxMesh({10, -3, 2}, {20, 3, 5}), 0);
    const std::vector<Piece> outer{{{0, 0}, {40, 0}}, {{40, 0}, {40, 10}}, {{40, 10}, {0, 10}}, {{0, 10}, {0, 0}}};
    const std::vector<Piece> hole{{{10, 2}, {10, 5}}, {{10, 5}, {20, 5}}, {{20, 5}, {20, 2}}, {{20, 2}, {10, 2}}};

    const auto lines = engine.GetRotationalProfile(-3e38f);
    ASSERT_EQ(lines->size(), 2u);
    ExpectPolylineOnOutline((*lines)[0], outer, 1e-4, "the region");
    ExpectPolylineOnOutline((*lines)[1], hole, 1e-4, "the hole");
    EXPECT_EQ((*lines)[0].GetPoints().size(), 5u) << "four corners, closed";
    EXPECT_EQ((*lines)[1].GetPoints().size(), 5u);

    const auto contours = engine.GetInterpolatedRotationalProfile(0.05f);
    ASSERT_EQ(contours->size(), 1u);
    int lineCount = 0, arcCount = 0;
    std::vector<const cadcam::hb2dContour<float>*> nested;
    for (const P& p : ContourSamples(contours->front(), 0.05, lineCount, arcCount, &nested))
        EXPECT_LE(Distance(p, outer), 0.05);
    EXPECT_EQ(lineCount, 4);
    EXPECT_EQ(arcCount, 0);
    ASSERT_EQ(nested.size(), 1u) << "the cavity, nested";
    lineCount = 0;
    for (const P& p : ContourSamples(*nested.front(), 0.05, lineCount, arcCount))
        EXPECT_LE(Distance(p, hole), 0.05);
    EXPECT_EQ(lineCount, 4);
}

TEST_F(RotationalProfileTest, ValuesAreCheckedAndNoWorkpieceHasNoProfile) {
    EXPECT_TRUE(engine.GetRotationalProfile(-3e38f)->empty());
    EXPECT_TRUE(engine.GetInterpolatedRotationalProfile(0.1f)->empty());
    const struct {
        const char* name;
        std::function<void()> call;
        std::wstring says;
    } refused[] = {
        {"a negative value", [&] { engine.GetRotationalProfile(-1); }, L"hbMotraxCalvex::GetRotationalProfile"},
        {"no value", [&] { engine.GetRotationalProfile(std::nanf("")); }, L"hbMotraxCalvex::GetRotationalProfile"},
        {"a zero tolerance", [&] { engine.GetInterpolatedRotationalProfile(0); },
         L"hbMotraxCalvex::GetInterpolatedRotationalProfile"},
        {"an infinite tolerance", [&] { engine.GetInterpolatedRotationalProfile(INFINITY); },
         L"hbMotraxCalvex::GetInterpolatedRotationalProfile"},
    };
    for (const auto& c : refused) {
        const Error error = ErrorOf(c.call);
        EXPECT_EQ(error.code, 20002) << c.name;
        EXPECT_NE(error.message.find(c.says), std::wstring::npos) << c.name;
    }
}

} // namespace
} // namespace calvex_test
