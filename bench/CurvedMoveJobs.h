#pragma once
// The curved-move benchmark's two jobs (engine_curved_moves_bench.cpp, calvex_curved_digest.cpp):
// the B2 raster as five-axis moves with the ball-end mill along the surface normal, and a
// circular pocket of arcs with a flat end mill; the tool of radius 3 with 40 mm of flute.
#include <cmath>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace curved_jobs {

using Contour = cadcam::hb2dContour<double>;

inline void AddLine(Contour& contour, cadcam::hbTPoint2d<double> a, cadcam::hbTPoint2d<double> b) {
    contour.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>(a, b)));
}

// A generic revolved tool of radius 3 with 40 mm of flute, ball end or flat.
inline hbkToolPointer Tool(bool ball) {
    using namespace cadcam;
    Contour profile;
    if (ball) {
        profile.AddGeometry(Contour::GeometryPointer(new hb2dArc<double>({0, 3}, {0, 0}, {3, 3}, false)));
    } else {
        AddLine(profile, {0, 0}, {3, 0});
        AddLine(profile, {3, 0}, {3, 3});
    }
    AddLine(profile, {3, 3}, {3, 40});
    AddLine(profile, {3, 40}, {0, 40});
    hbToolShaft::Shaft shaft{misc::hbAutoPointer<hbToolPartDefinition<double>>(
        new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(profile, measures::metric)))};
    return hbkToolPointer(new hbGenericRevolvedTool(CreateCylindricalHolder(40, 60, measures::metric),
                                                    CreateCylindricalArbor(20, 40, measures::metric), shaft,
                                                    measures::metric));
}

// The pose with the tool axis along the unit direction n: the shorter rotation of +z onto n.
inline hbkMovePose Pose(double x, double y, double z, double nx, double ny, double nz) {
    const double w = std::sqrt((1 + nz) / 2);
    return {{float(x), float(y), float(z)}, {float(w), float(-ny / (2 * w)), float(nx / (2 * w)), 0.0f}};
}

struct Move {
    enum Kind { linear, fiveAxis, arc } kind;
    hbkMovePose start, end;
    hbkPoint3f centre{}, axis{};
};

// The raster's first `rows` rows (201 for the whole job).
inline std::vector<Move> SurfaceMoves(int rows) {
    std::vector<Move> moves;
    bool first = true;
    hbkMovePose at;
    for (int j = 0; j < rows; ++j) {
        for (int n = 0; n <= 200; ++n) {
            const int i = j % 2 == 0 ? n : 200 - n;
            const double x = 0.5 * i, y = 0.5 * j;
            const double fx = 0.5 * std::cos(x / 8) * std::cos(y / 8), fy = -0.5 * std::sin(x / 8) * std::sin(y / 8);
            const double len = std::sqrt(fx * fx + fy * fy + 1);
            const double nx = -fx / len, ny = -fy / len, nz = 1 / len;
            // the ball's centre where B2 has it, the tip one radius back along the normal
            const double cz = -10 + 4 * std::sin(x / 8) * std::cos(y / 8) + 3;
            const hbkMovePose pose = Pose(x - 3 * nx, y - 3 * ny, cz - 3 * nz, nx, ny, nz);
            if (!first)
                moves.push_back({Move::fiveAxis, at, pose});
            first = false;
            at = pose;
        }
    }
    return moves;
}

inline std::vector<Move> PocketMoves() {
    std::vector<Move> moves;
    const double cx = 50, cy = 50;
    for (int level = 1; level <= 5; ++level) {
        const float z = float(-2.0 * level);
        hbkMovePose at = Pose(cx + 2, cy, z, 0, 0, 1);
        for (int ring = 0; ring < 40; ++ring) {
            const double r = 2 + ring * (42.0 / 39);
            const hbkMovePose ringStart = Pose(cx + r, cy, z, 0, 0, 1);
            if (ring > 0)
                moves.push_back({Move::linear, at, ringStart});
            at = ringStart;
            for (int k = 1; k <= 50; ++k) {
                const double a = 2 * M_PI * k / 50;
                const hbkMovePose next = Pose(cx + r * std::cos(a), cy + r * std::sin(a), z, 0, 0, 1);
                moves.push_back({Move::arc, at, next, {float(cx), float(cy), z}, {0, 0, 1}});
                at = next;
            }
        }
    }
    return moves;
}

// Hands the moves to the engine one call per move, as the program does.
inline void Drive(hbMotraxCalvex& engine, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        switch (m.kind) {
        case Move::linear: engine.SimulateLinearMove(m.start, m.end); break;
        case Move::fiveAxis: engine.Simulate5AxisMove(m.start, m.end); break;
        case Move::arc: engine.SimulateArcMove(m.start, m.end, m.centre, m.axis); break;
        }
    }
}

} // namespace curved_jobs
