#pragma once
// The tool-path display: the moves of the process definition as coloured lines, the tool
// orientation along the path as a translucent ribbon and the move end points as dots, each
// form compiled into its own display list (hbToolPathDisplayLists) and emitted through a sink.
//
// Every form draws moves i = 1 .. n - 1 (move 0 is never drawn), each with the colour of
// GetToolPathMoveColor(mode, moves, i, ...), only when IsMoveInPathRange holds (tested with
// the record of move i - 1 for lines and ribbon, of move i for points). P = move i - 1, M =
// move i.
//
// Lines (list 0; the lines of each polyline's segments, sent as line strips: a polyline that
// starts where the last one ended, in the same colour, continues its strip; any other starts
// a new one, so every line has its own move's colour at both ends):
//  - M without spindle angle, types 1 to 4: the polyline of PolygonizeArcMove (circular moves
//    in steps of at most 3 degrees of the arc, arc sweeps along the document's cut path in
//    steps of at most 3 degrees of the sweep; the clockwise types turn about the negated
//    normal);
//  - M without spindle angle, other types: the line P to M;
//  - a thread move (type 6) with spindle angle, not positioning-only: the polyline of the
//    rotary poses between each two consecutive path points of PolygonizeThreadMove;
//  - any other move with a spindle angle: nothing.
// Ribbon (list 1, GL_QUADS, blending on and depth writes off inside the list, restored
// after it): each segment a-b of the same polylines with tool axes u_a, u_b gives the quad a, b,
// b + 10 u_b, a + 10 u_a (model units). Arcs: both axes M's unit orientation, the arc's quads
// sent as one quad strip (the same planar quads, half the vertices); lines: P's and M's unit
// orientations; thread moves: (0, 0, 1) turned by each pose's orientation.
// Points (list 2, point size 4 then 1 again, GL_POINTS): M's position for a move without
// spindle angle of any type; for a thread move with spindle angle the stock-frame position of
// every path point (positioning-only moves included); nothing for other moves.
//
// A colour is sent only when it differs from the one sent before it in the same list.
//
// Caching, per form k: a valid list is replayed with CallList. Otherwise the list of the last
// draw (if any) is deleted, a new one made and compiled-and-executed; it is marked valid only
// with the range "All Moves" (0), so every other range compiles anew on every draw and keeps
// at most one list. A draw does nothing without a move list, with an empty one or with its
// form switched off.
//
// Errors: a misc::hbException of the arc polygonization is traced as "Exception while
// polygonizing arc-toolpath: <message>" and that move is left out; one raised while a thread
// move's path points are turned into rotary poses and drawn is traced as "Exception while
// polygonizing spindle-toolpath: <message>" and the rest of that move is left out. Every other
// error (PolygonizeMove itself, a zero orientation, hbcadcamException 2189, every error of the
// points) ends the draw: the open primitive and the list are closed, the state the form
// changed is restored, the list is deleted and marked invalid, and the error is passed on.
//
// Cost: O(number of emitted vertices) to compile; one CallList per form afterwards.
#include <cstdint>
#include <deque>
#include <vector>

#include "overlays/hbToolPathMoveColor.h"
#include "overlays/hbToolPathDisplayLists.h"
#include "overlays/hbToolPathRange.h"
#include "overlays/hbToolPathSink.h"

namespace CalvexUtil {

// What the display reads of the document.
struct hbToolPathDisplayInput {
    const std::deque<hbNCMoveRecord>* moves = nullptr;  // null: no document
    int32_t turningRotaryAxis = 0;                      // 0 X, 1 Y, 2 Z
    hbToolPathOptions options;
    int32_t colorMode = 0;                              // 0 .. 7
    const std::vector<hbkColorRGB>* toolColors = nullptr;  // null: no tool colours
    hbToolPathMoveStatistics statistics;
};

// The ribbon's height along the tool axis, model units.
inline constexpr float kToolPathRibbonHeight = 10.0f;
// The size of the path's points, pixels; the size restored afterwards.
inline constexpr float kToolPathPointSize = 4.0f;
inline constexpr float kDefaultPointSize = 1.0f;

void DrawToolPathMoves(const hbToolPathDisplayInput& input, hbToolPathDisplayLists& lists, hbToolPathSink& sink);
void DrawToolPathOrientations(const hbToolPathDisplayInput& input, hbToolPathDisplayLists& lists,
                              hbToolPathSink& sink);
void DrawToolPathPoints(const hbToolPathDisplayInput& input, hbToolPathDisplayLists& lists, hbToolPathSink& sink);

} // namespace CalvexUtil
