#pragma once
// The tool instructions: the tool base, the basic milling tool (TOOL) and the wire or laser
// tool (WTOOL, LTOOL). Lengths are in millimetres.
#include "nc/instructions/hbNCInstruction.h"

namespace CalvexUtil {

class hbToolDefInstruction : public hbNCInstruction {
public:
    hbNCInstructionGroup GetGroup() const override { return hbNCInstructionGroup::Tools; }
    virtual hbNCToolType GetToolType() const = 0;
};

// TOOL: a milling tool from diameter, height and corner radius, optionally with a shoulder
// height and a top diameter (whose given flags say whether the statement set them).
class hbBasicToolDefInstruction final : public hbToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(BasicTool)
    HB_NC_VALUE(float, Diameter, diameter, 0.0f)
    HB_NC_VALUE(float, Height, height, 0.0f)
    HB_NC_VALUE(float, CornerRadius, cornerRadius, 0.0f)
    HB_NC_GIVEN_VALUE(float, ShoulderHeight, shoulderHeight, 0.0f, shoulderHeightGiven)
    HB_NC_GIVEN_VALUE(float, DiameterTop, diameterTop, 0.0f, diameterTopGiven)
    bool shoulderHeightGiven = false;
    bool diameterTopGiven = false;
public:
    hbNCToolType GetToolType() const override { return hbNCToolType::Basic; }
};

// WTOOL (isWire true) and LTOOL (isWire false): a wire or a laser beam of a diameter and length.
// The creating action sets isWire right after construction.
class hbWireToolDefInstruction final : public hbToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(WireTool)
    HB_NC_VALUE(float, Diameter, diameter, 0.0f)
    HB_NC_VALUE(float, Length, length, 0.0f)
    HB_NC_VALUE(bool, IsWire, isWire, false)
public:
    hbNCToolType GetToolType() const override { return hbNCToolType::Wire; }
};

} // namespace CalvexUtil
