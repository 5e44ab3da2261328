// The tool-path display of arc sweeps (helices and spirals) through a recording sink: the
// drawn polyline follows the path the document cuts, full turns included; and the lines form's
// strips: joined segments of one colour in one strip, the same lines as separate segments.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "foundation/hbcadcamException.h"
#include "overlays/hbkArcSweepCutInterpolator.h"
#include "overlays/hbkMovePoseAccess.h"
#include "view/hbToolPathDisplay.h"
#include "view/tests/ToolPathMoves.h"
#include "view/tests/ToolPathRecorder.h"

using namespace CalvexUtil;
using viewtest::LinearMove;
using viewtest::StraightPath;
using viewtest::ToolPathRecorder;
using Point = cadcam::hbTPoint3d<float>;

namespace {

constexpr float kPi = 3.14159265358979f;

struct Display {
    std::deque<hbNCMoveRecord> moves;
    std::vector<hbkColorRGB> toolColors{{1, 0, 0}, {0, 1, 0}};
    hbToolPathDisplayInput input;
    hbToolPathDisplayLists lists;
    ToolPathRecorder sink;

    explicit Display(std::deque<hbNCMoveRecord> path) : moves(std::move(path)) {
        input.moves = &moves;
        input.toolColors = &toolColors;
        input.colorMode = 1;
        input.options.showMoves = input.options.showOrientations = input.options.showPoints = true;
    }
    void Lines() { DrawToolPathMoves(input, lists, sink); }
    void Ribbon() { DrawToolPathOrientations(input, lists, sink); }
    void Points() { DrawToolPathPoints(input, lists, sink); }
};

// An arc sweep record as the interpreter writes it: the end is the start turned by the sweep
// about the normal through the centre (negated for the clockwise type), with the radius and
// height changes applied.
hbNCMoveRecord SweepMove(hbNCMoveRecordType type, const Point& start, const Point& centre, const Point& normal,
                         float sweep, float heightChange, float radiusChange) {
    hbNCMoveRecord move;
    move.type = type;
    move.arcCenter = centre;
    move.arcNormal = normal;
    move.sweepAngle = sweep;
    move.heightChange = heightChange;
    move.radiusChange = radiusChange;
    move.toolIndex = 0;
    Point n = type == hbNCMoveRecordType::ClockwiseArcSweep ? -normal : normal;
    n /= cadcam::Length(n);
    const Point v = start - centre;
    const float axial = cadcam::Dot(n, v);
    const Point radial = v - axial * n;
    const float rho = cadcam::Length(radial);
    move.position = centre + hbkQuaternion::FromAxisAngle(sweep, n).RotateVector(radial * ((rho + radiusChange) / rho)) +
                    n * (axial + heightChange);
    return move;
}

// The angle of a point about the z axis through (cx, cy), degrees in (-180, 180].
float AngleAbout(const Point& p, float cx, float cy) { return std::atan2(p.y - cy, p.x - cx) * 180.0f / kPi; }

// The polyline of the lines form, as the points of its lines (each line's start, then the
// last line's end); checks that the lines join.
std::vector<Point> DrawnPolyline(const ToolPathRecorder& sink) {
    std::vector<Point> points;
    const auto& v = sink.vertices;
    for (std::size_t j = 0; j + 1 < v.size(); j += 2) {
        if (j > 0) {
            EXPECT_EQ(v[j].point, v[j - 1].point) << "lines join at " << j;
        }
        points.push_back(v[j].point);
    }
    if (!v.empty())
        points.push_back(v.back().point);
    return points;
}

struct SweepCase {
    const char* name;
    hbNCMoveRecordType type;
    float sweep, heightChange, radiusChange;
    float turn;  // signed turn about +z that the drawn path makes, degrees
};

const SweepCase kSweepCases[] = {
    {"full helix turn down", hbNCMoveRecordType::CounterClockwiseArcSweep, 360, -5, 0, 360},
    {"full clockwise turn", hbNCMoveRecordType::ClockwiseArcSweep, 360, 0, 0, -360},
    {"spiral out over a half turn", hbNCMoveRecordType::CounterClockwiseArcSweep, 180, 0, 6, 180},
    {"two turns of a helix", hbNCMoveRecordType::CounterClockwiseArcSweep, 720, -10, 0, 720},
    {"negative sweep turns clockwise", hbNCMoveRecordType::CounterClockwiseArcSweep, -90, 2, -4, -90},
};

class ArcSweepDrawing : public ::testing::TestWithParam<SweepCase> {};

// Start (70, 30, 24) about the centre (50, 30, 24), normal +z: radius 20.
TEST_P(ArcSweepDrawing, FollowsTheCutPathInStepsOfAtMostThreeDegreesToTheMovesEnd) {
    const SweepCase& c = GetParam();
    const Point start(70, 30, 24), centre(50, 30, 24), normal(0, 0, 1);
    const hbNCMoveRecord sweep = SweepMove(c.type, start, centre, normal, c.sweep, c.heightChange, c.radiusChange);
    Display display({LinearMove(start.x, start.y, start.z), sweep});
    display.Lines();
    EXPECT_TRUE(display.sink.traces.empty());
    const std::vector<Point> points = DrawnPolyline(display.sink);
    const std::size_t steps = static_cast<std::size_t>(std::ceil(std::fabs(c.sweep) / 3.0f));
    ASSERT_EQ(points.size(), steps + 1);
    EXPECT_EQ(points.front(), start);
    EXPECT_EQ(points.back(), sweep.position);

    // Every inner point is where the document's cut is at the same part of the move.
    const hbkVector3 axis = c.type == hbNCMoveRecordType::ClockwiseArcSweep ? -normal : normal;
    const hbkArcSweepCutInterpolator cut(MakeMovePose(start, hbkQuaternion()), c.sweep, centre, axis, c.heightChange,
                                         c.radiusChange, false);
    float turned = 0;
    for (std::size_t j = 1; j < points.size(); ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(steps);
        if (j + 1 < points.size()) {
            EXPECT_EQ(points[j], GetPosition(cut.Interpolate(t))) << j;
        }
        // Radius and height change evenly along the move.
        EXPECT_NEAR(std::hypot(points[j].x - centre.x, points[j].y - centre.y), 20 + t * c.radiusChange, 1e-3f);
        EXPECT_NEAR(points[j].z, start.z + t * c.heightChange, 1e-3f);
        float step = AngleAbout(points[j], 50, 30) - AngleAbout(points[j - 1], 50, 30);
        step = step > 180 ? step - 360 : step < -180 ? step + 360 : step;
        EXPECT_LE(std::fabs(step), 3.0f + 1e-3f);
        turned += step;
    }
    EXPECT_NEAR(turned, c.turn, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, ArcSweepDrawing, ::testing::ValuesIn(kSweepCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ToolPathArcSweep, TheRibbonStandsOnTheWholeTurnAndThePointsShowTheEnd) {
    const Point start(70, 30, 24), centre(50, 30, 24), normal(0, 0, 1);
    const hbNCMoveRecord sweep =
        SweepMove(hbNCMoveRecordType::CounterClockwiseArcSweep, start, centre, normal, 360, -5, 0);
    Display display({LinearMove(start.x, start.y, start.z), sweep});
    display.Ribbon();
    const auto& v = display.sink.vertices;
    ASSERT_EQ(v.size(), 4u * 120u);
    for (std::size_t q = 0; q < v.size(); q += 4)
        EXPECT_EQ(v[q + 3].point, v[q].point + Point(0, 0, 10));
    EXPECT_EQ(v.front().point, start);
    EXPECT_EQ(v[v.size() - 3].point, sweep.position);
    display.sink.Clear();
    display.Points();
    ASSERT_EQ(display.sink.vertices.size(), 1u);
    EXPECT_EQ(display.sink.vertices[0].point, sweep.position);
}

TEST(ToolPathArcSweep, ASweepWithoutTurnIsOneLineAndAStartOnTheAxisIsTracedAndLeftOut) {
    const Point start(70, 30, 24), centre(50, 30, 24), normal(0, 0, 1);
    Display flat({LinearMove(start.x, start.y, start.z),
                  SweepMove(hbNCMoveRecordType::CounterClockwiseArcSweep, start, centre, normal, 0, -3, 0)});
    flat.Lines();
    ASSERT_EQ(flat.sink.vertices.size(), 2u);
    EXPECT_EQ(flat.sink.vertices[1].point, Point(70, 30, 21));

    // The start lies on the axis through the centre: nothing of the sweep, the rest is drawn.
    hbNCMoveRecord onAxis = SweepMove(hbNCMoveRecordType::CounterClockwiseArcSweep, start, centre, normal, 90, 0, 0);
    onAxis.arcCenter = {0, 0, 5};
    Display broken({LinearMove(0, 0, 0), onAxis, LinearMove(0, 0, 0)});
    broken.Lines();
    broken.Ribbon();
    ASSERT_EQ(broken.sink.traces.size(), 2u);
    EXPECT_EQ(broken.sink.traces[0],
              L"Exception while polygonizing arc-toolpath: Arc sweep cut center and start point must be different.");
    ASSERT_EQ(broken.sink.vertices.size(), 2u + 4u);
    EXPECT_EQ(broken.sink.vertices[0].point, onAxis.position);
    EXPECT_EQ(broken.sink.vertices[1].point, Point(0, 0, 0));
}

TEST(ToolPathArcSweep, ASweepThatCannotBeSteppedIsTracedAndLeftOut) {
    const Point start(70, 30, 24), centre(50, 30, 24), normal(0, 0, 1);
    hbNCMoveRecord sweep = SweepMove(hbNCMoveRecordType::CounterClockwiseArcSweep, start, centre, normal, 90, 0, 0);
    for (const float bad : {std::nanf(""), 1e30f}) {
        sweep.sweepAngle = bad;
        Display display({LinearMove(start.x, start.y, start.z), sweep});
        display.Lines();
        ASSERT_EQ(display.sink.traces.size(), 1u) << bad;
        EXPECT_NE(display.sink.traces[0].find(L"PolygonizeArcMove"), std::wstring::npos);
        EXPECT_TRUE(display.sink.vertices.empty());
    }
}

// Lines form: the joined moves of one colour go as one strip; the lines drawn are the same
// as one line per segment.
TEST(ToolPathLineStrips, JoinedMovesOfOneColourAreOneStripAndAColourChangeOrAGapStartsANewOne) {
    auto moves = StraightPath(6);
    moves[3].cutting = false;  // blue in mode 1, the others red
    Display display(std::move(moves));
    display.Lines();
    EXPECT_EQ(display.sink.calls,
              (std::vector<std::string>{"GenList 1", "NewList 1", "Begin LineStrip", "End", "Begin LineStrip", "End",
                                        "Begin LineStrip", "End", "EndList"}));
    const auto& v = display.sink.vertices;
    ASSERT_EQ(v.size(), 2u * 5u);
    for (std::size_t j = 0; j < v.size(); j += 2) {
        EXPECT_EQ(v[j].point, Point(static_cast<float>(j / 2), 0, 0));
        EXPECT_EQ(v[j + 1].point, Point(static_cast<float>(j / 2 + 1), 0, 0));
        // Both ends of every line in the move's own colour: blue only for move 3.
        const float red = j / 2 + 1 == 3 ? 0.0f : 1.0f;
        EXPECT_EQ(v[j].color.red, red) << j;
        EXPECT_EQ(v[j + 1].color.red, red) << j;
    }
    // Vertices sent: 3 + 2 + 3 instead of 10; colours sent: red, blue, red.
    EXPECT_EQ(display.sink.stripVertices, 8u);
    EXPECT_EQ(display.sink.colorCalls, 3u);

    // A move that draws nothing (a spindle angle on a straight move) leaves a gap, and the
    // strip after it starts anew: moves 1, then 3 and 4.
    auto gapped = StraightPath(5);
    gapped[2].spindle = 0.5f;
    Display gap(std::move(gapped));
    gap.Lines();
    EXPECT_EQ(gap.sink.calls, (std::vector<std::string>{"GenList 1", "NewList 1", "Begin LineStrip", "End",
                                                        "Begin LineStrip", "End", "EndList"}));
    ASSERT_EQ(gap.sink.vertices.size(), 6u);
    EXPECT_EQ(gap.sink.stripVertices, 5u);
    EXPECT_EQ(gap.sink.vertices[1].point, Point(1, 0, 0));
    EXPECT_EQ(gap.sink.vertices[2].point, Point(2, 0, 0));
}

TEST(ToolPathLineStrips, AnArcBetweenStraightMovesOfItsColourContinuesTheStrip) {
    // Colour mode 0: one tool, one colour for everything.
    auto moves = StraightPath(2);
    moves.push_back(viewtest::ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, {1, 20, 0}, {1, 10, 0},
                                      {0, 0, 1}));
    moves.push_back(LinearMove(11, 20, 0));
    Display display(std::move(moves));
    display.input.colorMode = 0;
    display.Lines();
    EXPECT_EQ(display.sink.calls,
              (std::vector<std::string>{"GenList 1", "NewList 1", "Begin LineStrip", "End", "EndList"}));
    // 1 line, the half circle in 60 segments, 1 line; 63 vertices in the strip.
    EXPECT_EQ(display.sink.vertices.size(), 2u * 62u);
    EXPECT_EQ(display.sink.stripVertices, 63u);
    EXPECT_EQ(display.sink.colorCalls, 1u);
}

TEST(ToolPathLineStrips, AFailedLinesCompileClosesTheStripAndDeletesTheList) {
    // Move 2 is an arc without arc normal and with a zero tool orientation: no plane (2189).
    auto broken = viewtest::ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, {0, 10, 0}, {0, 0, 0}, {0, 0, 0});
    broken.orientation = {0, 0, 0};
    Display display({LinearMove(10, 0, 0), LinearMove(10, 5, 0), broken});
    try {
        display.Lines();
        FAIL() << "no error";
    } catch (const hbcadcamException& exception) {
        EXPECT_EQ(exception.GetCode(), 2189);
    }
    EXPECT_EQ(display.sink.calls, (std::vector<std::string>{"GenList 1", "NewList 1", "Begin LineStrip", "End",
                                                            "EndList", "DeleteList 1"}));
    EXPECT_TRUE(display.sink.live.empty());
}

} // namespace
