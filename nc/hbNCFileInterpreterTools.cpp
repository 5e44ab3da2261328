// The tool handlers of the file interpreter: each builds the tool of its statement and appends
// it to the tools; the moves that follow use it. A builder's error passes on and nothing is
// appended.
#include "tools/base/hbWireTool.h"
#include "nc/hbNCFileInterpreter.h"

namespace CalvexUtil {

void hbNCFileInterpreter::HandleWireTool(const hbWireToolDefInstruction& instruction) {
    tools.push_back(hbNCToolPointer(new cadcam::hbWireTool(instruction.GetDiameter(), instruction.GetLength(),
                                                           measures::metric, instruction.GetIsWire())));
    CountHandled();
}

} // namespace CalvexUtil
