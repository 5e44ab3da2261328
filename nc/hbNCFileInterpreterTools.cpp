// The tool handlers of the file interpreter: each builds the tool of its statement and appends
// it to the tools; the moves that follow use it. A builder's error passes on and nothing is
// appended. Tool parts given as files are resolved against the folder of the
// process-definition file.
#include <cmath>
#include <limits>
#include <string>

#include "foundation/hbcadcamException.h"
#include "nc/hbNCFileInterpreter.h"
#include "nc/toolbuild/hbNCGenericToolBuilder.h"
#include "nc/toolbuild/hbNCLatheToolBuilder.h"
#include "nc/toolbuild/hbNCMillingToolBuilder.h"
#include "tools/base/hbWireTool.h"

namespace CalvexUtil {

void hbNCFileInterpreter::AppendTool(const hbNCToolPointer& tool) {
    tools.push_back(tool);
    CountHandled();
}

void hbNCFileInterpreter::HandleBasicTool(const hbBasicToolDefInstruction& instruction) {
    // The engine holds tools in single precision, and the tool's holder is four times the sum
    // of its two diameters high: values that each fit a float can still give a holder that
    // does not, an infinite size there.
    const double holderHeight = 4 * (static_cast<double>(instruction.GetDiameter()) +
                                     static_cast<double>(instruction.GetDiameterTopGiven() ? instruction.GetDiameterTop()
                                                                                           : 0.0f));
    if (!(std::abs(holderHeight) <= std::numeric_limits<float>::max())) {
        const misc::hbException cause(0, L"TOOL" + StatementLine() + L": the diameters give a holder " +
                                             misc::hbString(std::to_string(holderHeight)).GetText() +
                                             L" high, beyond the largest size a tool can have");
        throw hbcadcamException(2105, &cause);
    }
    AppendTool(BuildBasicTool(instruction));
}

void hbNCFileInterpreter::HandleCylinderLatheTool(const hbCylinderLatheToolDefInstruction& instruction) {
    AppendTool(BuildCylinderLatheTool(instruction));
}

void hbNCFileInterpreter::HandleDiamondLatheTool(const hbDiamondLatheToolDefInstruction& instruction) {
    AppendTool(BuildDiamondLatheTool(instruction));
}

void hbNCFileInterpreter::HandleDrillLatheTool(const hbDrillLatheToolDefInstruction& instruction) {
    AppendTool(BuildDrillLatheTool(instruction));
}

void hbNCFileInterpreter::HandleTrapezLatheTool(const hbTrapezLatheToolDefInstruction& instruction) {
    AppendTool(BuildTrapezLatheTool(instruction));
}

void hbNCFileInterpreter::HandleGenericLatheTool(const hbGenericLatheToolDefInstruction& instruction) {
    AppendTool(BuildGenericLatheTool(instruction, GetNCFileFolder()));
}

void hbNCFileInterpreter::HandleGenericTool(const hbGenericToolDefInstruction& instruction) {
    const hbNCToolPointer tool = BuildGenericTool(instruction, GetNCFileFolder());
    tools.push_back(tool);
    // From the next move on; a second adding mode before that move is dropped.
    toolAddingModes.Insert(static_cast<int32_t>(moves.size()), instruction.GetAddingMode());
    CountHandled();
}

void hbNCFileInterpreter::HandleWireTool(const hbWireToolDefInstruction& instruction) {
    AppendTool(hbNCToolPointer(new cadcam::hbWireTool(instruction.GetDiameter(), instruction.GetLength(),
                                                      measures::metric, instruction.GetIsWire())));
}

} // namespace CalvexUtil
