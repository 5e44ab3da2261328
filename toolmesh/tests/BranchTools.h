#pragma once
// Tools of the extruded, sawing and speed-shape branches for the tool mesh tests and the
// benchmark (millimetres): one tool of each of the ten typed turning kinds, chain saws and
// speed-shape tools by their numbers.
#include <memory>
#include <string>
#include <vector>

#include "tools/extruded/hbContourTurningTool.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGrooveTurningTool.h"
#include "tools/extruded/hbHexagonalTurningTool.h"
#include "tools/extruded/hbOctagonalTurningTool.h"
#include "tools/extruded/hbParallelogramTurningTool.h"
#include "tools/extruded/hbPentagonalTurningTool.h"
#include "tools/extruded/hbRoundTurningTool.h"
#include "tools/extruded/hbSquareTurningTool.h"
#include "tools/extruded/hbTriangleTurningTool.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/sawing/hbChainSawTool.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/special/hbSpeedShapeTool.h"
#include "tools/tests/TestTools.h"

namespace toolmeshtest {

// A turning holder of the insert and holder types with its default lettered parameters.
inline cadcam::hbHolderDefinition<double> TurningHolder(int32_t insertType, int32_t holderType) {
    cadcam::hbTurningHolderParameters numbers;
    numbers.insertType = insertType;
    numbers.holderType = holderType;
    SetDefaultParameters(numbers);
    return cadcam::hbHolderDefinition<double>(cadcam::hbTurningSolidDefinition<double>(numbers));
}

struct TurningKind {
    std::string name;
    std::shared_ptr<const cadcam::hbTypedExtrudedTool> tool;
};

// One tool of each typed turning kind; turned and unturned holder types both occur.
inline std::vector<TurningKind> TurningKinds() {
    using namespace cadcam;
    return {
        {"triangle", std::make_shared<hbTriangleTurningTool>(TurningHolder(0, 3), 0.4, 9.525, 1)},
        {"diamond", std::make_shared<hbDiamondTurningTool>(TurningHolder(1, 0), 0.8, 12.7, 80, 1)},
        {"parallelogram", std::make_shared<hbParallelogramTurningTool>(TurningHolder(2, 0), 0.4, 55, 6, 12, 1)},
        {"square", std::make_shared<hbSquareTurningTool>(TurningHolder(3, 0), 12.7, 0.4, 1)},
        {"pentagonal", std::make_shared<hbPentagonalTurningTool>(TurningHolder(4, 8), 0.5, 10, 1)},
        {"round", std::make_shared<hbRoundTurningTool>(TurningHolder(5, 8), 10, 1)},
        {"octagonal", std::make_shared<hbOctagonalTurningTool>(TurningHolder(6, 8), 0.3, 10, 1)},
        {"hexagonal", std::make_shared<hbHexagonalTurningTool>(TurningHolder(7, 8), 0.6, 10, 1)},
        {"groove", std::make_shared<hbGrooveTurningTool>(TurningHolder(8, 2), 0, 0.2, 10, 4, 3, 3, 0, 1)},
        {"contour",
         std::make_shared<hbContourTurningTool>(
             cadcam::hbHolderDefinition<double>(cadcam::hbContourTurningSolidDefinition<double>(
                 tooltest::LineContour({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}), measures::metric)),
             tooltest::LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1)},
    };
}

// The numbers of a chain saw: t blade thickness, r nose radius, s1 and s2 the shape types,
// w blade width, L blade length, Ls straight blade length, wu upper width.
struct ChainSawNumbers {
    double t = 2;
    double r = 10;
    int32_t s1 = 1;
    int32_t s2 = 0;
    double w = 20;
    double L = 100;
    double Ls = 60;
    double wu = 14;
};

inline cadcam::hbChainSawTool ChainSaw(const ChainSawNumbers& n,
                                       const cadcam::hbHolderDefinition<double>& holder =
                                           cadcam::CreateCylindricalHolder(40, 60, 1)) {
    return cadcam::hbChainSawTool(holder, cadcam::CreateCylindricalArbor(20, 40, 1), n.t, n.r, n.s1, n.s2, n.w, n.L,
                                  n.Ls, n.wu, 1);
}

// The numbers of a speed-shape tool: P0 tip width, P2 corner radius, P3 profile height, P4 side
// angle, P5 clearance angle, P6 side radius (angles in degrees).
struct SpeedShapeNumbers {
    double P0 = 4;
    double P2 = 0.5;
    double P3 = 3;
    double P4 = 15;
    double P5 = 6;
    double P6 = 20;
};

inline cadcam::hbSpeedShapeTool SpeedShape(const SpeedShapeNumbers& n) {
    return cadcam::hbSpeedShapeTool(cadcam::CreateCylindricalHolder(40, 60, 1), cadcam::CreateCylindricalArbor(20, 40, 1),
                                     n.P0, 30, n.P2, n.P3, n.P4, n.P5, n.P6, 1);
}

} // namespace toolmeshtest
