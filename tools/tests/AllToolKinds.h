/*
 * Supplies test data: a table of constructed tools, each paired with the type code, family and
 * typed flag that a test can compare with the finder's result. Small helpers build the more
 * involved inputs, namely the two turning holders and a generic tool with one placed part, and
 * AllToolKinds combines them with cylindrical parts shared by many rows. Nothing is cached, so
 * each call builds a new set of tools.
 */
#pragma once
// One valid tool of every kind of the tool model, with the finder's answer for it.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/hbMatrix4x4.h"
#include "tools/base/hbGenericTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/extruded/hbContourTurningTool.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/extruded/hbGrooveTurningTool.h"
#include "tools/extruded/hbHexagonalTurningTool.h"
#include "tools/extruded/hbOctagonalTurningTool.h"
#include "tools/extruded/hbParallelogramTurningTool.h"
#include "tools/extruded/hbPentagonalTurningTool.h"
#include "tools/extruded/hbRoundTurningTool.h"
#include "tools/extruded/hbSquareTurningTool.h"
#include "tools/extruded/hbTriangleTurningTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/revolved/hbBarrelAdvancedMill.h"
#include "tools/revolved/hbBarrelMill.h"
#include "tools/revolved/hbBoreBar.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbCSink.h"
#include "tools/revolved/hbChamferMill.h"
#include "tools/revolved/hbCntrBore.h"
#include "tools/revolved/hbConvexTipMill.h"
#include "tools/revolved/hbCtrDrill.h"
#include "tools/revolved/hbDoveMill.h"
#include "tools/revolved/hbDrill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbFaceMill.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/revolved/hbLolMill.h"
#include "tools/revolved/hbRadMill.h"
#include "tools/revolved/hbReamer.h"
#include "tools/revolved/hbSlotMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbSpotDrill.h"
#include "tools/revolved/hbTapLH.h"
#include "tools/revolved/hbTapRH.h"
#include "tools/revolved/hbTaperMill.h"
#include "tools/sawing/hbChainSawTool.h"
#include "tools/sawing/hbGenericSawingTool.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/special/hbOpticDiamondTool.h"
#include "tools/special/hbSpeedShapeTool.h"
#include "tools/tests/TestTools.h"

namespace tooltest {

using ToolPointer = misc::hbAutoPointer<cadcam::hbTool>;

// An aggregate filled by position, so the field order must match the rows of AllToolKinds. The
// three integers have the same type, and swapping two of them would still compile.
struct ToolKind {
    std::string name;
    ToolPointer tool;
    // Can be finer than the C++ class: hbWireTool appears in two rows, with 41 for the wire and 44
    // for the laser, and their constructor calls differ only in the final bool.
    int32_t typeCode;
    // In the table this is 0 for the revolved tools, 1 for the turning tools and the generic
    // extruded tool, 2 for wire and laser, 3 for the sawing tools, 4 for optic-diamond, 5 for
    // speed-shape and 20 for the generic tool.
    int32_t family;
    // 0 in the rows of the four generic tools (generic, generic sawing, generic extruded, generic
    // revolved) and 1 in the others.
    int32_t typed;
};

// A holder with the default turning solid (millimetres).
inline cadcam::hbHolderDefinition<double> TurningHolder() {
    // The unit-system constructor takes insert type 0 and holder type 0 and validates the default
    // parameters, so a default that broke a rule would raise here, before any tool is built.
    return cadcam::hbHolderDefinition<double>(cadcam::hbTurningSolidDefinition<double>(measures::metric));
}

// A holder with a contour-turning solid holding a 4 x 2 rectangle.
inline cadcam::hbHolderDefinition<double> ContourTurningHolder() {
    // The last point repeats the first, which closes the outline; without it the side from (0, 2)
    // back to (0, 0) would be absent.
    return cadcam::hbHolderDefinition<double>(cadcam::hbContourTurningSolidDefinition<double>(
        LineContour({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}), measures::metric));
}

// A generic tool with one cutting part of height 20 at the origin.
inline cadcam::hbGenericTool OnePartGenericTool() {
    using namespace cadcam;
    // The part and its placement are separate heap objects, each handed at once to its own
    // hbAutoPointer. The default-constructed matrix is the placement that leaves the part at the
    // origin.
    const hbGenericTool::PlacedPart part{
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbCuttingPartDefinition<double>(RevolvedSolid({{5, 0}, {5, 20}}))),
        misc::hbAutoPointer<hbMatrix4x4<double>>(new hbMatrix4x4<double>())};
    // Only the fourth list has content; the first three are passed empty.
    return hbGenericTool({}, {}, {}, {part}, measures::metric);
}

// Tests that walk this table cover a tool kind only if it has a row here, so a new kind needs one
// with its expected code, family and typed flag.
inline std::vector<ToolKind> AllToolKinds() {
    using namespace cadcam;
    // The parts from here to the shaft are locals that end with this call, so the returned tools
    // must own copies of them and not refer to them.
    const hbHolderDefinition<double> h = CreateCylindricalHolder(40, 60, 1);
    const hbArborDefinition<double> a = CreateCylindricalArbor(20, 40, 1);
    // One holder serves the nine insert-shaped turning tools and the generic extruded tool. Its
    // solid has insert type 0 in all those rows, so the insert type read from the holder does not
    // tell the tools apart.
    const hbHolderDefinition<double> turning = TurningHolder();
    // A shaft with a single cutting part, used only by the generic revolved tool.
    hbToolShaft::Shaft shaft{misc::hbAutoPointer<hbToolPartDefinition<double>>(
        new hbCuttingPartDefinition<double>(RevolvedSolid({{0, 0}, {5, 0}, {5, 20}, {0, 20}})))};
    // The generic parameter accepts a pointer to any tool class and wraps it as a pointer to the
    // base hbTool, so rows of different classes fit the one field type.
    const auto make = [](auto* tool) { return ToolPointer(tool); };
    // Constructor arguments are positional. In the optic-diamond row 5 is length 1, 30 angle 1, 1
    // switch 1, 40 and 50 angles 2 and 3, 0 switch 2, 25 the tool length, 6 and 7 lengths 2 and 3,
    // and the closing 1 the metric unit system. The braced list reaches the vector as an
    // initializer_list, whose elements are copied, so ToolKind and its pointer have to stay
    // copyable.
    return {
        {"contour turning tool",
         make(new hbContourTurningTool(ContourTurningHolder(), LineContour({{0, 0}, {3, 0}, {0, 3}, {0, 0}}), 1)), 49,
         1, 1},
        {"speed-shape tool", make(new hbSpeedShapeTool(h, a, 8, 30, 2, 10, 20, 30, 1, 1)), 48, 5, 1},
        {"optic-diamond tool", make(new hbOpticDiamondTool(h, a, 5, 30, 1, 40, 50, 0, 25, 6, 7, 1)), 47, 4, 1},
        {"generic tool", make(new hbGenericTool(OnePartGenericTool())), 45, 20, 0},
        {"diamond turning tool", make(new hbDiamondTurningTool(turning, 0.8, 12.7, 80, 1)), 23, 1, 1},
        {"groove turning tool", make(new hbGrooveTurningTool(turning, 1, 0.2, 3, 4, 5, 6, 10, 1)), 31, 1, 1},
        {"hexagonal turning tool", make(new hbHexagonalTurningTool(turning, 0.4, 10, 1)), 29, 1, 1},
        {"octagonal turning tool", make(new hbOctagonalTurningTool(turning, 0.4, 10, 1)), 28, 1, 1},
        {"round turning tool", make(new hbRoundTurningTool(turning, 10, 1)), 27, 1, 1},
        {"pentagonal turning tool", make(new hbPentagonalTurningTool(turning, 0.4, 10, 1)), 26, 1, 1},
        {"square turning tool", make(new hbSquareTurningTool(turning, 12.7, 0.4, 1)), 25, 1, 1},
        {"parallelogram turning tool", make(new hbParallelogramTurningTool(turning, 0.4, 55, 6, 12, 1)), 24, 1, 1},
        {"triangle turning tool", make(new hbTriangleTurningTool(turning, 0.4, 9.525, 1)), 22, 1, 1},
        {"chain saw", make(new hbChainSawTool(h, a, 2, 10, 1, 2, 12, 300, 5, 14, 1)), 43, 3, 1},
        {"generic sawing tool", make(new hbGenericSawingTool(h, a, 2, 1)), 42, 3, 0},
        {"wire", make(new hbWireTool(0.3f, 100.0f, 1, true)), 41, 2, 1},
        {"laser", make(new hbWireTool(0.3f, 100.0f, 1, false)), 44, 2, 1},
        {"generic extruded tool",
         make(new hbGenericExtrudedTool(hbCuttingPartDefinition<double>(RevolvedSolid({{5, 0}, {5, 20}})), turning, 1)),
         40, 1, 0},
        {"generic revolved tool", make(new hbGenericRevolvedTool(h, a, shaft, 1)), 30, 0, 0},
        {"convex tip mill", make(new hbConvexTipMill(10, h, 50, 30, a, 1, 8, 2, 1)), 21, 0, 1},
        {"advanced barrel mill",
         make(new hbBarrelAdvancedMill(10, h, 50, 30, a, 1, 2, 3, 9, 0, 6, 7, {}, {}, {}, 1)), 46, 0, 1},
        {"barrel mill", make(new hbBarrelMill(10, h, 50, 30, a, 20, 1, 2, 3, 4, 5, 1)), 20, 0, 1},
        {"right-hand tap", make(new hbTapRH(10, h, 50, 30, a, 0.5, 1, 120, 2, 1)), 4, 0, 1},
        {"left-hand tap", make(new hbTapLH(10, h, 50, 30, a, 0.5, 1, 120, 2, 1)), 5, 0, 1},
        {"taper mill", make(new hbTaperMill(10, h, 50, 30, a, 1, 5, 1, 1)), 17, 0, 1},
        {"spot drill", make(new hbSpotDrill(10, h, 50, 30, a, 90, 1)), 2, 0, 1},
        {"spherical mill", make(new hbSpherMill(10, h, 50, 30, a, 1)), 11, 0, 1},
        {"slot mill", make(new hbSlotMill(10, h, 50, 30, a, 1, 0, 1)), 14, 0, 1},
        {"reamer", make(new hbReamer(10, h, 50, 30, a, 0.25, 1)), 6, 0, 1},
        {"radius mill", make(new hbRadMill(10, h, 50, 30, a, 2, 1)), 15, 0, 1},
        {"lollipop mill", make(new hbLolMill(10, h, 50, 30, a, 6, 1)), 18, 0, 1},
        {"face mill", make(new hbFaceMill(10, h, 50, 30, a, 1, 60, 15, 0, 1)), 13, 0, 1},
        {"end mill", make(new hbEndMill(10, h, 50, 30, a, 1)), 10, 0, 1},
        {"drill", make(new hbDrill(10, h, 50, 30, a, 118, 1)), 3, 0, 1},
        {"dovetail mill", make(new hbDoveMill(20, h, 50, 10, a, 1, 30, 0, 1)), 16, 0, 1},
        {"centre drill", make(new hbCtrDrill(10, h, 50, 30, a, 118, 60, 4, 5, 1)), 8, 0, 1},
        {"countersink", make(new hbCSink(10, h, 50, 30, a, 0.5, 0, 90, 1)), 9, 0, 1},
        {"counterbore", make(new hbCntrBore(10, h, 50, 30, a, 1)), 8, 0, 1},
        {"chamfer mill", make(new hbChamferMill(10, h, 50, 30, a, 1, 45, 0, 8, 1)), 12, 0, 1},
        {"bull mill", make(new hbBullMill(10, h, 50, 30, a, 2, 1)), 19, 0, 1},
        {"boring bar", make(new hbBoreBar(10, h, 50, 30, a, 0.5, 95, 0, 1)), 7, 0, 1},
    };
}

} // namespace tooltest
