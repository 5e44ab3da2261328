// The tool-path display through a recording sink: what each form emits for lines, arcs,
// thread moves and points, the path ranges, the list caching, the traces of failed arcs and
// the mending of a compile that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/hbcadcamException.h"
#include "view/hbToolPathDisplay.h"
#include "view/tests/ToolPathMoves.h"
#include "view/tests/ToolPathRecorder.h"

using namespace CalvexUtil;
using viewtest::ArcMove;
using viewtest::LinearMove;
using viewtest::RecordedVertex;
using viewtest::StraightPath;
using viewtest::ThreadMove;
using viewtest::ToolPathRecorder;
using Point = cadcam::hbTPoint3d<float>;

namespace {

constexpr float kPi = 3.14159265358979f;

// A path with everything needed to draw it into the recorder, in colour mode 1 and with all three
// forms switched on. The input points at this object's own members, so a Display must stay where
// it was built: a copy would still point at the original's moves and colours.
struct Display {
    std::deque<hbNCMoveRecord> moves;
    std::vector<hbkColorRGB> toolColors{{1, 0, 0}, {0, 1, 0}};
    hbToolPathDisplayInput input;
    hbToolPathDisplayLists lists;
    ToolPathRecorder sink;

    explicit Display(std::deque<hbNCMoveRecord> path) : moves(std::move(path)) {
        // The address of the member, not of the parameter, which has been moved from and ends with
        // the constructor.
        input.moves = &moves;
        input.toolColors = &toolColors;
        input.colorMode = 1;
        input.options.showMoves = input.options.showOrientations = input.options.showPoints = true;
    }
    void Lines() { DrawToolPathMoves(input, lists, sink); }
    void Ribbon() { DrawToolPathOrientations(input, lists, sink); }
    void Points() { DrawToolPathPoints(input, lists, sink); }
};

// The angle of a point about the z axis through the origin, degrees in [0, 360).
float AngleDegrees(const Point& p) {
    // atan2 gives -180 to 180, and the negative half is shifted up: (0, -10) yields -90 and so
    // 270.
    float a = std::atan2(p.y, p.x) * 180.0f / kPi;
    return a < 0 ? a + 360.0f : a;
}

// Move 0 is only a start. A path of one move therefore emits no vertex, and a path of two emits
// one pair.
TEST(ToolPathDisplay, ALineMoveIsOneLineFromThePreviousPositionAndMoveZeroIsNeverDrawn) {
    Display one(StraightPath(1));
    one.Lines();
    one.Points();
    EXPECT_TRUE(one.sink.vertices.empty());

    Display two({LinearMove(1, 2, 3), LinearMove(4, 5, 6)});
    two.Lines();
    ASSERT_EQ(two.sink.vertices.size(), 2u);
    EXPECT_EQ(two.sink.vertices[0].point, Point(1, 2, 3));
    EXPECT_EQ(two.sink.vertices[1].point, Point(4, 5, 6));
    EXPECT_EQ(two.sink.calls, (std::vector<std::string>{"GenList 1", "NewList 1", "Begin LineStrip", "End", "EndList"}));
}

// Seen from the start at 0 degrees and the end at 90, the counter-clockwise arc covers 90 degrees
// in 30 segments and the clockwise one 270 degrees in 90. Together they must make up 360.
TEST(ToolPathDisplay, AnArcAndItsClockwiseTwinCloseTheCircleInStepsOfAtMostThreeDegrees) {
    const Point start(10, 0, 0), end(0, 10, 0), centre(0, 0, 0), normal(0, 0, 1);
    struct Case {
        hbNCMoveRecordType type;
        std::size_t segments;
        float from, to;  // the angles the polyline covers, degrees
    };
    const Case cases[] = {{hbNCMoveRecordType::CounterClockwiseCircular, 30, 0, 90},
                          {hbNCMoveRecordType::ClockwiseCircular, 90, 90, 360}};
    float covered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Display display({LinearMove(10, 0, 0), ArcMove(c.type, end, centre, normal)});
        display.Lines();
        const auto& v = display.sink.vertices;
        // The recorder holds two vertices for each segment, so neighbouring segments repeat their
        // common point.
        ASSERT_EQ(v.size(), 2 * c.segments);
        EXPECT_EQ(v.front().point, start);
        EXPECT_EQ(v.back().point, end);
        for (std::size_t j = 0; j < v.size(); j += 2) {
            EXPECT_NEAR(std::hypot(v[j].point.x, v[j].point.y), 10.0f, 1e-4f);
            if (j > 0) {
                EXPECT_EQ(v[j].point, v[j - 1].point) << "segments join";
            }
            // The segment lies in the arc's own angular range and spans at most 3 degrees.
            const float a = AngleDegrees(v[j].point), b = AngleDegrees(v[j + 1].point);
            // The angle is taken from the chord's middle point, because averaging the two angles
            // fails at the wrap: for a segment from 0 to 357 degrees the average is 178.5, while
            // the middle point gives 358.5.
            const float mid = AngleDegrees((v[j].point + v[j + 1].point) * 0.5f);
            EXPECT_TRUE(mid > c.from && mid < c.to) << mid;
            float span = std::fabs(b - a);
            // A segment across the wrap gives |357 - 0| = 357, and the shorter way round is 3.
            span = std::min(span, 360.0f - span);
            EXPECT_LE(span, 3.0f + 1e-3f);
            covered += span;
        }
    }
    EXPECT_NEAR(covered, 360.0f, 1e-2f);
}

TEST(ToolPathDisplay, AThreadMoveIsDrawnOnTheTurnOfTheStockInThreeDegreeSteps) {
    // The tool stays at (5, 0, 10) while the stock turns a quarter about X: in the stock frame
    // the tool tip runs a quarter circle of radius 10 about the X axis.
    Display display({LinearMove(5, 0, 10), ThreadMove({5, 0, 10}, 0), ThreadMove({5, 0, 10}, kPi / 2)});
    // Gives move 0 the angle from which move 1 turns. Move 1 keeps both angle and position and so
    // adds no vertices; the 60 expected below belong to move 2, with 90 / 3 = 30 segments.
    display.moves[0].spindle = 0;
    display.Lines();
    const auto& v = display.sink.vertices;
    ASSERT_EQ(v.size(), 2u * 30u);
    for (std::size_t j = 0; j < v.size(); ++j) {
        EXPECT_NEAR(v[j].point.x, 5.0f, 1e-4f);
        EXPECT_NEAR(std::hypot(v[j].point.y, v[j].point.z), 10.0f, 1e-3f);
    }
    // The dot product of two vectors of length 10, divided by 100, is the cosine of the angle
    // between them. Rounding can push it just past 1, where acos would return NaN, hence the
    // clamp.
    const float turned = std::acos(std::clamp((v.front().point.y * v.back().point.y + v.front().point.z * v.back().point.z) / 100.0f, -1.0f, 1.0f));
    EXPECT_NEAR(turned * 180 / kPi, 90.0f, 1e-2f);
}

// The last argument of the second thread move marks it as positioning only. Lines and ribbon leave
// it out, while the points still show where it starts and ends.
TEST(ToolPathDisplay, PositioningOnlyThreadMovesShowPointsButNeitherLinesNorRibbon) {
    Display display({LinearMove(5, 0, 10), ThreadMove({5, 0, 10}, 0), ThreadMove({5, 0, 10}, kPi / 2, true)});
    display.moves[0].spindle = 0;
    display.Lines();
    display.Ribbon();
    EXPECT_TRUE(display.sink.vertices.empty());
    display.Points();
    // Move 1 changes nothing: its end repeats its start and is left out; move 2 gives the
    // points at spindle 0 and 90 degrees.
    ASSERT_EQ(display.sink.vertices.size(), 3u);
    EXPECT_NEAR(display.sink.vertices[2].point.x, 5.0f, 1e-6f);
    // Vertex 2 is the end of the quarter turn. It keeps the radius of 10 about the X axis, which
    // shows that points are turned with the stock as lines are.
    EXPECT_NEAR(std::hypot(display.sink.vertices[2].point.y, display.sink.vertices[2].point.z), 10.0f, 1e-4f);
}

// Leaving such a move out of all three forms matters to callers too: a linear move with a spindle
// angle can set the start of a thread without adding a line to the picture.
TEST(ToolPathDisplay, MovesWithASpindleAngleOtherThanThreadsDrawNothing) {
    Display display({LinearMove(0, 0, 0), LinearMove(1, 0, 0)});
    display.moves[1].spindle = 0.5f;
    display.Lines();
    display.Ribbon();
    display.Points();
    EXPECT_TRUE(display.sink.vertices.empty());
}

TEST(ToolPathDisplay, ModeOneColoursCuttingMovesRedRapidsBlueAndArcsGreen) {
    // The rapid ends where the arc ends, so its line has no length. It still emits its two
    // vertices, and the indices below count on that.
    auto rapid = LinearMove(0, 10, 0);
    rapid.cutting = false;
    Display display({LinearMove(10, 0, 0), ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, {0, 10, 0}, {0, 0, 0},
                                                   {0, 0, 1}),
                     rapid, LinearMove(0, 0, 0)});
    display.Lines();
    const auto& v = display.sink.vertices;
    // The arc takes vertices 0 to 59, the rapid 60 and 61, and the cut 62 and 63.
    ASSERT_EQ(v.size(), 2u * 30u + 4u);
    const auto rgb = [](const RecordedVertex& vertex) {
        return std::vector<float>{vertex.color.red, vertex.color.green, vertex.color.blue, vertex.color.alpha};
    };
    EXPECT_EQ(rgb(v[0]), (std::vector<float>{0, 1, 0, 0.2f}));
    EXPECT_EQ(rgb(v[60]), (std::vector<float>{0, 0, 1, 0.2f})) << "the rapid";
    EXPECT_EQ(rgb(v[62]), (std::vector<float>{1, 0, 0, 0.2f})) << "the cut";
}

// The window is the current move and ten on each side, both ends included, which makes 21 moves.
TEST(ToolPathDisplay, AroundPositionFiftyDrawsMovesFortyToSixtyInEveryForm) {
    Display display(StraightPath(100));
    display.input.options.pathRange = 3;
    display.input.options.currentMove = 50;
    display.Lines();
    ASSERT_EQ(display.sink.vertices.size(), 2u * 21u);
    // The line of move 40 starts at the position of move 39, so lines reach one position further
    // back than the points, which begin at 40.
    EXPECT_EQ(display.sink.vertices.front().point, Point(39, 0, 0));
    EXPECT_EQ(display.sink.vertices.back().point, Point(60, 0, 0));
    display.sink.Clear();
    display.Points();
    ASSERT_EQ(display.sink.vertices.size(), 21u);
    EXPECT_EQ(display.sink.vertices.front().point, Point(40, 0, 0));
    EXPECT_EQ(display.sink.vertices.back().point, Point(60, 0, 0));
}

TEST(ToolPathDisplay, OperationBeforeTheFirstMoveDrawsNothing) {
    Display display(StraightPath(10));
    // Range 4 picks the moves by the current move's tool index. With current move -1 there is no
    // such tool, and the forms must emit nothing instead of reading before the path's start.
    display.input.options.pathRange = 4;
    display.input.options.currentMove = -1;
    display.Lines();
    display.Ribbon();
    display.Points();
    EXPECT_TRUE(display.sink.vertices.empty());
}

TEST(ToolPathDisplay, OperationShowsLinesByTheToolOfTheirStartAndPointsByTheirOwn) {
    auto moves = StraightPath(4);
    // Moves 0 and 1 keep tool 0 and moves 2 and 3 get tool 1, which is also the tool of the
    // current move 3.
    moves[2].toolIndex = moves[3].toolIndex = 1;
    Display display(std::move(moves));
    display.input.options.pathRange = 4;
    display.input.options.currentMove = 3;
    display.Lines();
    // Lines of moves 2 (from move 1, tool 0) are hidden; move 3 starts from move 2 (tool 1).
    ASSERT_EQ(display.sink.vertices.size(), 2u);
    EXPECT_EQ(display.sink.vertices[1].point, Point(3, 0, 0));
    display.sink.Clear();
    display.Points();
    // A point goes by its own move's tool, so moves 2 and 3 both show, although the line leading
    // to move 2 does not.
    ASSERT_EQ(display.sink.vertices.size(), 2u);
    EXPECT_EQ(display.sink.vertices[0].point, Point(2, 0, 0));
}

TEST(ToolPathDisplay, TheRibbonIsTenUnitsHighAlongTheToolAxesWithBlendingAndNoDepthWritesInsideItsList) {
    auto tilted = LinearMove(10, 0, 0);
    // This axis has length sqrt(2). It is brought to length 1 before it is scaled to 10, so the
    // upper corner is shifted by 10 / sqrt(2) = 7.07 in x and in z.
    tilted.orientation = {1, 0, 1};
    Display display({LinearMove(0, 0, 0), tilted});
    display.Ribbon();
    const auto& v = display.sink.vertices;
    ASSERT_EQ(v.size(), 4u);
    const float s = 10.0f / std::sqrt(2.0f);
    // The corners go round the quad: foot of the start, foot of the end, top of the end, top of
    // the start. Each top follows its own move's axis, so the quad need not be a rectangle.
    EXPECT_EQ(v[0].point, Point(0, 0, 0));
    EXPECT_EQ(v[1].point, Point(10, 0, 0));
    EXPECT_NEAR(v[2].point.x, 10 + s, 1e-5f);
    EXPECT_NEAR(v[2].point.z, s, 1e-5f);
    EXPECT_EQ(v[3].point, Point(0, 0, 10));
    // The state changes stand between NewList and EndList, so a replayed list sets and restores
    // them itself.
    EXPECT_EQ(display.sink.calls,
              (std::vector<std::string>{"GenList 1", "NewList 1", "Blending on", "DepthWrites off", "Begin Quads", "End",
                                        "Blending off", "DepthWrites on", "EndList"}));
}

// The normal is given with length 2, yet the tops are expected exactly 10 above the feet: its
// length must not scale the ribbon.
TEST(ToolPathDisplay, AnArcRibbonStandsOnTheMovesOwnToolAxis) {
    Display display({LinearMove(10, 0, 0), ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, {0, 10, 0}, {0, 0, 0},
                                                   {0, 0, 2})});
    display.Ribbon();
    const auto& v = display.sink.vertices;
    ASSERT_EQ(v.size(), 4u * 30u);
    for (std::size_t q = 0; q < v.size(); q += 4) {
        EXPECT_EQ(v[q + 3].point, v[q].point + Point(0, 0, 10));
        EXPECT_EQ(v[q + 2].point, v[q + 1].point + Point(0, 0, 10));
    }
}

TEST(ToolPathDisplay, PointsAreFourPixelsAndAnArcShowsOnlyItsEndPoint) {
    Display display({LinearMove(10, 0, 0), ArcMove(hbNCMoveRecordType::ClockwiseCircular, {0, 10, 0}, {0, 0, 0},
                                                   {0, 0, 1})});
    display.Points();
    // The arc sweeps 270 degrees, but the steps used to draw its line must not appear as points.
    ASSERT_EQ(display.sink.vertices.size(), 1u);
    EXPECT_EQ(display.sink.vertices[0].point, Point(0, 10, 0));
    EXPECT_EQ(display.sink.calls, (std::vector<std::string>{"GenList 1", "NewList 1", "PointSize 4", "Begin Points",
                                                            "End", "PointSize 1", "EndList"}));
}

TEST(ToolPathDisplay, NothingHappensWithoutMovesOrWithTheFormSwitchedOff) {
    Display empty({});
    empty.Lines();
    empty.Ribbon();
    empty.Points();
    // The calls are checked and not just the vertices, because no list may be generated at all,
    // not even an empty one.
    EXPECT_TRUE(empty.sink.calls.empty());

    Display none(StraightPath(3));
    none.input.moves = nullptr;
    none.Lines();
    EXPECT_TRUE(none.sink.calls.empty());

    Display off(StraightPath(3));
    // Options in their default state have all three forms off, which is why the constructor of
    // Display switches them on.
    off.input.options = {};
    off.Lines();
    off.Ribbon();
    off.Points();
    EXPECT_TRUE(off.sink.calls.empty());
}

// The first frame compiles and makes no CallList; the two later frames replay. Names follow the
// order of first drawing, so lines get 1, points 2 and the ribbon 3.
TEST(ToolPathDisplay, AllMovesCompilesEachFormOnceAndReplaysItUntilTheListsAreDeleted) {
    Display display(StraightPath(5));
    for (int frame = 0; frame < 3; ++frame) {
        display.Lines();
        display.Points();
        display.Ribbon();
    }
    EXPECT_EQ(std::count(display.sink.calls.begin(), display.sink.calls.end(), "GenList 1"), 1);
    EXPECT_EQ(std::count(display.sink.calls.begin(), display.sink.calls.end(), "CallList 1"), 2);
    EXPECT_EQ(std::count(display.sink.calls.begin(), display.sink.calls.end(), "CallList 2"), 2);
    EXPECT_EQ(std::count(display.sink.calls.begin(), display.sink.calls.end(), "CallList 3"), 2);
    EXPECT_EQ(display.lists.id[hbToolPathDisplayLists::kMoves], 1u);
    EXPECT_EQ(display.lists.id[hbToolPathDisplayLists::kPoints], 2u);
    EXPECT_EQ(display.lists.id[hbToolPathDisplayLists::kOrientations], 3u);

    display.sink.Clear();
    DeleteToolPathDisplayLists(display.lists, display.sink);
    // Lists 0, 2, 1, 3: moves, points, ribbon (3 has none).
    EXPECT_EQ(display.sink.calls, (std::vector<std::string>{"DeleteList 1", "DeleteList 2", "DeleteList 3"}));
    EXPECT_TRUE(display.sink.live.empty());
    for (int k = 0; k < hbToolPathDisplayLists::kCount; ++k) {
        EXPECT_FALSE(display.lists.valid[k]);
        // A deleted entry has to lose its name as well as its flag, or a second delete would hit a
        // name that is no longer its own.
        EXPECT_EQ(display.lists.id[k], hbToolPathDisplayLists::kNoList);
    }
    display.Lines();
    // The three deletions occupy entries 0 to 2 of the call record, so entry 3 is the first call
    // of the new compile. The recorder does not hand out deleted names again, hence 4.
    EXPECT_EQ(display.sink.calls[3], "GenList 4");
}

// The name alone decides whether a list is deleted: 0 and all ones mean that there is none,
// whatever the flag says. Going by the flag would leak the list of a partial range, which has a
// name but is never marked valid.
TEST(ToolPathDisplay, DeletingMakesNoCallForEntriesWithoutANameAndDeletesAPartialRangesList) {
    struct Case {
        const char* name;
        bool valid;
        uint32_t id;
        bool deleted;
    };
    const Case cases[] = {
        {"flag set, name 0", true, 0, false},
        {"flag set, name all ones", true, hbToolPathDisplayLists::kNoList, false},
        {"flag clear, name 0", false, 0, false},
        {"flag clear, name all ones", false, hbToolPathDisplayLists::kNoList, false},
        {"flag set, a name", true, 5, true},
        {"flag clear, a name (a partial range's list)", false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display display(StraightPath(2));
        display.lists.valid[2] = c.valid;
        display.lists.id[2] = c.id;
        DeleteToolPathDisplayLists(display.lists, display.sink);
        EXPECT_EQ(display.sink.calls, c.deleted ? std::vector<std::string>{"DeleteList 5"} : std::vector<std::string>{});
        for (int k = 0; k < hbToolPathDisplayLists::kCount; ++k) {
            EXPECT_FALSE(display.lists.valid[k]) << k;
            EXPECT_EQ(display.lists.id[k], hbToolPathDisplayLists::kNoList) << k;
        }
    }
}

// The current move can change between frames, so a partial range's list is not reused. Each
// compile must first give up the list of the frame before, or the live count would grow by three
// per frame.
TEST(ToolPathDisplay, AnotherRangeCompilesEveryFrameAndKeepsOneListPerForm) {
    Display display(StraightPath(200));
    display.input.options.pathRange = 3;
    for (int frame = 0; frame < 100; ++frame) {
        display.input.options.currentMove = frame;
        display.Lines();
        display.Ribbon();
        display.Points();
        EXPECT_EQ(display.sink.live.size(), 3u) << "frame " << frame;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(display.lists.valid[k]);
}

// One range setting, the number of frames drawn and the traces expected over all those frames.
struct TraceCase {
    const char* name;
    int32_t range;
    int frames;
    std::size_t traces;
};

class ArcOnAxis : public ::testing::TestWithParam<TraceCase> {};

TEST_P(ArcOnAxis, TracesOncePerCompileAndTheRestOfThePathIsDrawn) {
    const TraceCase& c = GetParam();
    // Move 2 is an arc whose end lies on its axis.
    Display display({LinearMove(10, 0, 0), LinearMove(20, 0, 0),
                     ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}),
                     LinearMove(0, 5, 0)});
    display.input.options.pathRange = c.range;
    // A window around move 2 takes in the whole path of four moves, so both ranges draw the same
    // geometry.
    display.input.options.currentMove = 2;
    for (int frame = 0; frame < c.frames; ++frame) {
        // Empties the vertices alone; the traces must add up over the frames for the count after
        // the loop.
        display.sink.vertices.clear();
        display.Lines();
        display.Ribbon();
        // Moves 1 and 3 stay: two lines and two quads, 12 vertices (a replayed list emits none).
        EXPECT_EQ(display.sink.vertices.size(), c.range == 0 && frame > 0 ? 0u : 4u + 8u);
    }
    // Lines and ribbon each trace once per compile. All moves compile once, giving 2 traces in
    // three frames; the partial range compiles in each frame, giving 3 * 2 = 6.
    ASSERT_EQ(display.sink.traces.size(), c.traces);
    EXPECT_EQ(display.sink.traces[0],
              L"Exception while polygonizing arc-toolpath: Can't simulate arcmove with endpoint on rotation-axis!");
}

const TraceCase kTraceCases[] = {{"AllMoves", 0, 3, 2}, {"AroundPosition", 3, 3, 6}};
// gtest puts the returned text into the test's name, so the case names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ranges, ArcOnAxis, ::testing::ValuesIn(kTraceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The quad of move 1 is already out when move 2 fails, so the clean-up runs in the middle of a
// primitive. Its order matters: End comes first, because GL does not accept state changes between
// begin and end, and the list must be closed before it is deleted.
TEST(ToolPathDisplay, AFailedCompileClosesThePrimitiveAndListRestoresStateDeletesTheListAndPassesTheErrorOn) {
    // Move 2 has a zero tool orientation: the ribbon cannot stand on it (2189).
    auto broken = LinearMove(20, 0, 0);
    broken.orientation = {0, 0, 0};
    Display display({LinearMove(0, 0, 0), LinearMove(10, 0, 0), broken});
    try {
        display.Ribbon();
        // FAIL returns from the test, so the checks on the clean-up do not run when nothing was
        // thrown.
        FAIL() << "no error";
    } catch (const hbcadcamException& exception) {
        EXPECT_EQ(exception.GetCode(), 2189);
    }
    EXPECT_EQ(display.sink.calls,
              (std::vector<std::string>{"GenList 1", "NewList 1", "Blending on", "DepthWrites off", "Begin Quads", "End",
                                        "Blending off", "DepthWrites on", "EndList", "DeleteList 1"}));
    EXPECT_FALSE(display.lists.valid[hbToolPathDisplayLists::kOrientations]);
    // After a failed compile the name is 0, not kNoList; both count as no list when deleting.
    EXPECT_EQ(display.lists.id[hbToolPathDisplayLists::kOrientations], 0u);
    EXPECT_TRUE(display.sink.live.empty());
    // The lines do not read the orientation and draw the whole path.
    display.Lines();
    // The recorder was not cleared: four vertices are the ribbon's quad for move 1, and four are
    // the two lines.
    EXPECT_EQ(display.sink.vertices.size(), 4u + 4u);
}

TEST(ToolPathDisplay, AFailedPointsCompileRestoresThePointSize) {
    // A thread move whose spindle angle is not finite fails in PolygonizeMove.
    Display display({LinearMove(0, 0, 0), ThreadMove({0, 0, 1}, std::nanf(""))});
    // With move 0 at angle 0, the only value that is not finite is the thread move's own.
    display.moves[0].spindle = 0;
    EXPECT_THROW(display.Points(), misc::hbException);
    // The size goes back to 1 before EndList, as in a compile that succeeds, so later points are
    // not drawn four pixels wide.
    EXPECT_EQ(display.sink.calls, (std::vector<std::string>{"GenList 1", "NewList 1", "PointSize 4", "Begin Points",
                                                            "End", "PointSize 1", "EndList", "DeleteList 1"}));
    EXPECT_FALSE(display.lists.valid[hbToolPathDisplayLists::kPoints]);
}

} // namespace
