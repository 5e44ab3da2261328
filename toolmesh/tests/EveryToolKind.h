#pragma once
// One tool of every kind of the tool model with numbers that describe a body, for the tests and
// the benchmark that mesh every kind. The list is the tool model's own (tooltest::AllToolKinds)
// with the tools replaced whose numbers only serve the tool model's tests and give no body:
//  - the barrel, advanced barrel, face and chamfer mills, whose profiles the approximation
//    refuses (their numbers are kept there to test exactly those refusals);
//  - the speed-shape tool, whose side radius 1 does not reach the section;
//  - the optic-diamond tool, whose clearance and rake angles add up to 90 degrees;
//  - the diamond, parallelogram and square turning tools, which stand on a holder with the
//    defaults of a triangle insert: read for their own insert group those numbers give a holder
//    outline that crosses itself.
#include <algorithm>
#include <string>
#include <vector>

#include "approximation/tests/MillTools.h"
#include "tools/tests/AllToolKinds.h"
#include "toolmesh/tests/BranchTools.h"

namespace toolmeshtest {

inline std::vector<tooltest::ToolKind> EveryToolKind() {
    using namespace cadcam;
    using tooltest::ToolPointer;
    const auto replacement = [](const std::string& name) -> ToolPointer {
        using namespace approximationtest;
        if (name == "barrel mill")
            return ToolPointer(new hbBarrelMill(*BarrelMill(20, 5, 10, 25, 1, 15, 15, 40)));
        if (name == "advanced barrel mill")
            return ToolPointer(new hbBarrelAdvancedMill(*BarrelAdvancedMill(20, 25, 1, 10, 0, -15, 15, 40)));
        if (name == "face mill")
            return ToolPointer(new hbFaceMill(*FaceMill(10, 1, 60, 20, 30, 50)));
        if (name == "chamfer mill")
            return ToolPointer(new hbChamferMill(*ChamferMill(10, 1, 45, 14, 30, 50)));
        if (name == "speed-shape tool")
            return ToolPointer(new hbSpeedShapeTool(SpeedShape({})));
        if (name == "optic-diamond tool")
            // Nose radius 0.5, edge half angle 60, cylindrical flank, clearance 7, rake 5, both
            // edge sides, length 20, shank 3 wide and 2 thick.
            return ToolPointer(new hbOpticDiamondTool(Holder(), Arbor(), 0.5, 60, 1, 7, 5, 0, 20, 3, 2, 1));
        if (name == "diamond turning tool")
            return ToolPointer(new hbDiamondTurningTool(TurningHolder(1, 0), 0.8, 12.7, 80, 1));
        if (name == "parallelogram turning tool")
            return ToolPointer(new hbParallelogramTurningTool(TurningHolder(2, 0), 0.4, 55, 6, 12, 1));
        if (name == "square turning tool")
            return ToolPointer(new hbSquareTurningTool(TurningHolder(3, 0), 12.7, 0.4, 1));
        return {};
    };
    std::vector<tooltest::ToolKind> kinds = tooltest::AllToolKinds();
    for (tooltest::ToolKind& kind : kinds)
        if (ToolPointer tool = replacement(kind.name); !tool.IsNull())
            kind.tool = tool;
    return kinds;
}

// The part requests (part flags 1, 2, 4, 8) of these tools that their creators refuse: a generic
// sawing tool has no mesh creator, and the tool-part mesh creator cannot mesh the turning solid
// of the generic extruded tool's holder.
inline bool MeshRefused(const std::string& kind, int flags) {
    return kind == "generic sawing tool" || (kind == "generic extruded tool" && flags == 8);
}

} // namespace toolmeshtest
