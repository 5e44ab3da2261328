#include "view/hbToolPathDisplay.h"

#include <cstddef>
#include <type_traits>

#include "foundation/hbException.h"
#include "geometry/hbkQuaternion.h"
#include "overlays/hbkMovePoseAccess.h"
#include "overlays/hbkUnitVector.h"
#include "view/hbToolPathGeometry.h"

namespace CalvexUtil {

namespace {

using Primitive = hbToolPathSink::Primitive;

const std::vector<hbkColorRGB> kNoToolColors;

// Whether a primitive of the form being compiled is open, so that a failed compile can close
// it before the list.
struct Emission {
    hbToolPathSink& sink;
    bool primitiveOpen = false;

    void Begin(Primitive primitive) {
        sink.Begin(primitive);
        primitiveOpen = true;
    }
    void End() {
        primitiveOpen = false;
        sink.End();
    }
    void CloseAfterFailure() {
        if (primitiveOpen)
            End();
    }
};

// The colour of the form being compiled: sent only when it differs from the one sent last
// (the list starts with none sent, so it never depends on the colour current before it).
// `changes` counts the colours sent, so that a strip can tell that its colour changed.
class ColorState {
public:
    explicit ColorState(hbToolPathSink& sink) : m_sink(sink) {}

    void Use(const hbkColorRGBA& c) {
        if (changes != 0 && c.red == m_current.red && c.green == m_current.green && c.blue == m_current.blue &&
            c.alpha == m_current.alpha)
            return;
        m_sink.Color(c);
        m_current = c;
        ++changes;
    }

    uint64_t changes = 0;

private:
    hbToolPathSink& m_sink;
    hbkColorRGBA m_current;
};

// The lines form's polylines as line strips: a polyline that starts where the open strip ends,
// in the same colour, continues it; any other starts a new strip. Every vertex of a strip has
// the strip's one colour, so the strip draws exactly the lines of its polylines' segments.
class LineStrips {
public:
    LineStrips(Emission& emission, const ColorState& colors) : m_emission(emission), m_colors(colors) {}

    void Add(const hbkVector3* points, std::size_t count) {
        if (count < 2)
            return;
        if (!(m_open && m_colour == m_colors.changes && points[0] == m_last)) {
            Finish();
            m_emission.Begin(Primitive::LineStrip);
            m_open = true;
            m_colour = m_colors.changes;
            m_emission.sink.Vertex(points[0]);
        }
        for (std::size_t j = 1; j < count; ++j)
            m_emission.sink.Vertex(points[j]);
        m_last = points[count - 1];
    }
    void Finish() {
        if (m_open)
            m_emission.End();
        m_open = false;
    }

private:
    Emission& m_emission;
    const ColorState& m_colors;
    bool m_open = false;
    uint64_t m_colour = 0;
    hbkVector3 m_last;
};

// Calls segment(a, b, axisA, axisB) for every segment of the lines and ribbon forms, after
// setting each move's colour through `colors`, and arc(points, axis) once for each arc
// polyline in place of its segments; a thread move's rotary poses between two consecutive
// path points go to rotary(poses) when it is given (the lines form), else segment by segment.
// The axes are computed only when needAxes is set (the lines form does not read them, and
// must not fail on a zero orientation it does not use).
template <class Segment, class Arc, class Rotary>
void ForEachPathSegment(const hbToolPathDisplayInput& input, ColorState& colors, hbToolPathSink& sink,
                        bool needAxes, Segment&& segment, Arc&& arc, Rotary&& rotary) {
    const std::deque<hbNCMoveRecord>& moves = *input.moves;
    const std::vector<hbkColorRGB>& toolColors = input.toolColors ? *input.toolColors : kNoToolColors;
    const hbkVector3 toolZ(0, 0, 1);
    cadcam::hb3dPolyLine<float> polyline;
    std::vector<hbkSpindlePathPoint> points;
    std::vector<hbkMovePose> poses;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const hbNCMoveRecord& previous = moves[i - 1];
        const hbNCMoveRecord& move = moves[i];
        if (!IsMoveInPathRange(input.options, moves, static_cast<int64_t>(i), previous))
            continue;
        colors.Use(GetToolPathMoveColor(input.colorMode, moves, static_cast<uint32_t>(i), toolColors, input.statistics));
        if (!HasSpindleAngle(move)) {
            if (IsCircularType(move.type)) {
                const hbkVector3 normal = ArcPlaneNormal(move);
                const hbkVector3 axis = needAxes ? UnitVector(move.orientation) : hbkVector3();
                try {
                    PolygonizeArcMove(previous, move, normal, polyline);
                } catch (const misc::hbException& exception) {
                    sink.Trace(L"Exception while polygonizing arc-toolpath: " + exception.GetMessage().GetText());
                    continue;
                }
                arc(polyline.GetPoints(), axis);
            } else {
                const hbkVector3 axisA = needAxes ? UnitVector(previous.orientation) : hbkVector3();
                const hbkVector3 axisB = needAxes ? UnitVector(move.orientation) : hbkVector3();
                segment(previous.position, move.position, axisA, axisB);
            }
        } else if (move.type == hbNCMoveRecordType::Thread) {
            PolygonizeThreadMove(previous, move, points);
            if (move.positioningOnly)
                continue;
            try {
                for (std::size_t j = 0; j + 1 < points.size(); ++j) {
                    PolygonizeThreadStep(points[j], points[j + 1], input.turningRotaryAxis, poses);
                    if constexpr (!std::is_same_v<std::decay_t<Rotary>, std::nullptr_t>) {
                        rotary(poses);
                        continue;
                    }
                    for (std::size_t k = 0; k + 1 < poses.size(); ++k) {
                        const hbkVector3 axisA = needAxes ? GetOrientation(poses[k]).RotateVector(toolZ) : hbkVector3();
                        const hbkVector3 axisB =
                            needAxes ? GetOrientation(poses[k + 1]).RotateVector(toolZ) : hbkVector3();
                        segment(GetPosition(poses[k]), GetPosition(poses[k + 1]), axisA, axisB);
                    }
                }
            } catch (const misc::hbException& exception) {
                sink.Trace(L"Exception while polygonizing spindle-toolpath: " + exception.GetMessage().GetText());
            }
        }
    }
}

// Replays a valid list, or compiles form k anew with emit; restore undoes the state the form
// changed when emit fails.
template <class Emit, class Restore>
void DrawCached(const hbToolPathDisplayInput& input, bool formOn, int k, hbToolPathDisplayLists& lists,
                hbToolPathSink& sink, Emit&& emit, Restore&& restore) {
    if (!formOn || input.moves == nullptr || input.moves->empty())
        return;
    if (lists.valid[k]) {
        sink.CallList(lists.id[k]);
        return;
    }
    if (hbToolPathDisplayLists::IsList(lists.id[k])) {
        // The list of the last draw with a range other than "All Moves".
        const uint32_t old = lists.id[k];
        lists.id[k] = 0;
        sink.DeleteList(old);
    }
    const uint32_t list = sink.GenList();
    lists.id[k] = list;
    lists.valid[k] = input.options.pathRange == 0;
    sink.NewList(list);
    Emission emission{sink};
    try {
        emit(emission);
    } catch (...) {
        emission.CloseAfterFailure();
        restore();
        sink.EndList();
        lists.valid[k] = false;
        lists.id[k] = 0;
        sink.DeleteList(list);
        throw;
    }
    sink.EndList();
}

hbkVector3 Raise(const hbkVector3& point, const hbkVector3& axis) {
    return hbkVector3(point.x + kToolPathRibbonHeight * axis.x, point.y + kToolPathRibbonHeight * axis.y,
                      point.z + kToolPathRibbonHeight * axis.z);
}

} // namespace

void DrawToolPathMoves(const hbToolPathDisplayInput& input, hbToolPathDisplayLists& lists, hbToolPathSink& sink) {
    DrawCached(
        input, input.options.showMoves, hbToolPathDisplayLists::kMoves, lists, sink,
        [&](Emission& emission) {
            // Joined segments of one colour go as line strips: the same lines with about half
            // the vertices of separate ones.
            ColorState colors(sink);
            LineStrips strips(emission, colors);
            std::vector<hbkVector3> positions;
            ForEachPathSegment(
                input, colors, sink, false,
                [&](const hbkVector3& a, const hbkVector3& b, const hbkVector3&, const hbkVector3&) {
                    const hbkVector3 line[2] = {a, b};
                    strips.Add(line, 2);
                },
                [&](const std::vector<hbkVector3>& points, const hbkVector3&) {
                    strips.Add(points.data(), points.size());
                },
                [&](const std::vector<hbkMovePose>& poses) {
                    positions.clear();
                    for (const hbkMovePose& pose : poses)
                        positions.push_back(GetPosition(pose));
                    strips.Add(positions.data(), positions.size());
                });
            strips.Finish();
        },
        [] {});
}

void DrawToolPathOrientations(const hbToolPathDisplayInput& input, hbToolPathDisplayLists& lists,
                              hbToolPathSink& sink) {
    DrawCached(
        input, input.options.showOrientations, hbToolPathDisplayLists::kOrientations, lists, sink,
        [&](Emission& emission) {
            sink.SetBlending(true);
            sink.SetDepthWrites(false);
            emission.Begin(Primitive::Quads);
            ColorState colors(sink);
            ForEachPathSegment(
                input, colors, sink, true,
                [&](const hbkVector3& a, const hbkVector3& b, const hbkVector3& axisA, const hbkVector3& axisB) {
                    sink.Vertex(a);
                    sink.Vertex(b);
                    sink.Vertex(Raise(b, axisB));
                    sink.Vertex(Raise(a, axisA));
                },
                // An arc's quads all stand on one axis, so they are planar and share their
                // sides: one quad strip draws the same quads with half the vertices.
                [&](const std::vector<hbkVector3>& points, const hbkVector3& axis) {
                    if (points.size() < 2)
                        return;
                    emission.End();
                    emission.Begin(Primitive::QuadStrip);
                    for (const hbkVector3& p : points) {
                        sink.Vertex(Raise(p, axis));
                        sink.Vertex(p);
                    }
                    emission.End();
                    emission.Begin(Primitive::Quads);
                },
                nullptr);
            emission.End();
            sink.SetBlending(false);
            sink.SetDepthWrites(true);
        },
        [&] {
            sink.SetBlending(false);
            sink.SetDepthWrites(true);
        });
}

void DrawToolPathPoints(const hbToolPathDisplayInput& input, hbToolPathDisplayLists& lists, hbToolPathSink& sink) {
    DrawCached(
        input, input.options.showPoints, hbToolPathDisplayLists::kPoints, lists, sink,
        [&](Emission& emission) {
            const std::deque<hbNCMoveRecord>& moves = *input.moves;
            const std::vector<hbkColorRGB>& toolColors = input.toolColors ? *input.toolColors : kNoToolColors;
            ColorState colors(sink);
            std::vector<hbkSpindlePathPoint> points;
            sink.PointSize(kToolPathPointSize);
            emission.Begin(Primitive::Points);
            for (std::size_t i = 1; i < moves.size(); ++i) {
                const hbNCMoveRecord& move = moves[i];
                if (!IsMoveInPathRange(input.options, moves, static_cast<int64_t>(i), move))
                    continue;
                colors.Use(
                    GetToolPathMoveColor(input.colorMode, moves, static_cast<uint32_t>(i), toolColors, input.statistics));
                if (!HasSpindleAngle(move)) {
                    sink.Vertex(move.position);
                } else if (move.type == hbNCMoveRecordType::Thread) {
                    PolygonizeThreadMove(moves[i - 1], move, points);
                    for (const hbkSpindlePathPoint& point : points)
                        sink.Vertex(GetPosition(point.stockPose));
                }
            }
            emission.End();
            sink.PointSize(kDefaultPointSize);
        },
        [&] { sink.PointSize(kDefaultPointSize); });
}

} // namespace CalvexUtil
