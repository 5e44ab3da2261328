#pragma once
// The bar of radius 10 along z (0 to 30) that the turned-stock tests turn, at a 0.25 mm pitch.
#include "EngineTools.h"

namespace calvex_test {

constexpr float kTurnedBarPitch = 0.25f;

// Starts the bar with latheTool in spindle mode 1; sectionEnded: a milling move in the air
// first, so that the stock keeps no section and every flush cuts the rays.
inline void StartTurnedBar(hbMotraxCalvex& engine, bool sectionEnded, const hbkToolPointer& latheTool) {
    engine.SetPrecision(kTurnedBarPitch);
    engine.SetCylinderStock(30, 10, {0, 0, 0}, {0, 0, 1}, {}, {});
    engine.SetTurningRotaryAxis(2);
    if (sectionEnded) {
        engine.SetTurningSpindleMode(0);
        engine.SetMoveTool({{FlatTool(2, 10), 0}});
        engine.SimulateLinearMove(At(50, 50, 100), At(60, 50, 100));
    }
    engine.SetTurningSpindleMode(1);
    engine.SetMoveTool({{latheTool, 0}});
}

} // namespace calvex_test
