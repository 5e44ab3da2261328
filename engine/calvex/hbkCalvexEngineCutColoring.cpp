// The draw modes that colour the stock by what last cut it: 2 tool number, 4 cut length, 5 height
// change, 6 orientation change, 12 removed material, 14 operation type.
//
// Every move handed over notes its cut (NoteCut): move number, tool index, move flag (the
// operation type the program sets with SetMoveFlag), length (the straight distance from its
// start to its end, also for arcs), change of height and the angle the tool axis turned. The
// surface's vertices take the cut current when they are first seen where they are
// (engine/hbkSurfaceDeviation.h), at each Draw in these modes. Surface never cut keeps the
// workpiece colour. A refined region's vertices take the cut the move log noted for the
// move that made the finer surface there (RefinedCut, engine/hbkRefineCuts.h).
// - 2 and 14: a distinct colour by the tool index or the flag (hbkDistinctColors.h);
// - 4, 5, 6: a ramp blue - green - red over 0 .. the stock box's diagonal (length), -height ..
//   +height of the stock box (height change: blue down, green level, red up), 0 .. 90 degrees
//   (orientation change), clamped; ranges fixed by the stock, so a new cut never recolours the
//   rest;
// - 12: every cut surface orange.
// A group whose vertices were all cut by one move (or none) is pushed merged in one colour.
#include <algorithm>
#include <cmath>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkDistinctColors.h"

namespace calvex {

namespace {

// t in [0, 1] (clamped): blue at 0, green at 1/2, red at 1.
std::array<float, 3> Ramp(double t) {
    const float u = float(std::clamp(t, 0.0, 1.0));
    if (u <= 0.5f)
        return {0.0f, 2 * u, 1 - 2 * u};
    return {2 * u - 1, 2 - 2 * u, 0.0f};
}

hbkVec3 Axis(const float* q) {
    const double n = std::sqrt(double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] + double(q[3]) * q[3]);
    if (!(n > 0))
        return {0, 0, 1};
    const double w = q[0] / n, x = q[1] / n, y = q[2] / n, z = q[3] / n;
    return {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
}

} // namespace

void hbkCalvexEngine::NoteCut(const hbkMovePose& start, const hbkMovePose& end) {
    hbkSurfaceDeviation::Cut cut;
    cut.move = int32_t(m_moveNumber);
    cut.tool = m_moveTools.empty() ? -1 : m_moveTools.front().index;
    cut.flag = m_moveFlag;
    const double dx = double(end.position[0]) - start.position[0], dy = double(end.position[1]) - start.position[1],
                 dz = double(end.position[2]) - start.position[2];
    cut.length = float(std::sqrt(dx * dx + dy * dy + dz * dz));
    cut.heightChange = float(dz);
    const double cosine = std::clamp(Dot(Axis(start.orientation), Axis(end.orientation)), -1.0, 1.0);
    cut.orientationChange = float(std::acos(cosine) * 180.0 / M_PI);
    m_lastCut = cut;
    // the pieces the move left in the log: a refined region's vertices name them
    m_moveLog.NoteCut(cut);
}

bool hbkCalvexEngine::CutColor(const hbkSurfaceDeviation::Cut& cut, std::array<float, 3>& rgb) const {
    if (cut.move < 0 || !m_workpiece)
        return false;
    const hbkVec3 size = m_workpiece->BoxMax() - m_workpiece->BoxMin();
    switch (m_drawMode) {
    case 2:
        rgb = DistinctColor(cut.tool);
        return true;
    case 14:
        rgb = DistinctColor(cut.flag);
        return true;
    case 4:
        rgb = Ramp(cut.length / Length(size));
        return true;
    case 5:
        rgb = Ramp(0.5 + 0.5 * cut.heightChange / size.z);
        return true;
    case 6:
        rgb = Ramp(cut.orientationChange / 90.0);
        return true;
    case 12:
        rgb = {1.0f, 0.55f, 0.0f};
        return true;
    default:
        return false;
    }
}

bool hbkCalvexEngine::CutColoring(ModeColoring& coloring) {
    if (!UpdateDeviation(false, "hbMotraxCalvex::Draw"))
        return false;
    coloring.stamp = m_deviation.Revision();
    coloring.vertex = [this](int32_t id, std::size_t vertex, const float* position, std::array<float, 3>& rgb) {
        // a refined region's vertices: the move that made the finer surface there
        const hbkSurfaceDeviation::Cut* cut =
            id >= kRefinedGroupIds ? RefinedCut(id, vertex) : m_deviation.CutAt(id, vertex, position);
        return cut && CutColor(*cut, rgb);
    };
    // a group cut by one move only (or never) is one colour
    coloring.group = [this](int32_t id, std::array<float, 3>& rgb) {
        const hbkSurfaceDeviation::Cut* cut = nullptr;
        if (!m_deviation.UniformCut(id, cut))
            return kMixed;
        return CutColor(*cut, rgb) ? kOneColor : kWorkpieceColor;
    };
    return true;
}

} // namespace calvex
