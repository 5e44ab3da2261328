#pragma once
// cadcam::hbToolBranchVisitor: double dispatch over the branches of the tool class tree.
//
// A tool's Accept (branch-visitor form) calls the operation of its branch: every revolved
// tool reaches Visit(hbRevolvedTool), every extruded tool Visit(hbExtrudedTool), and so on.
// The order of the virtual operations is part of the interface and must not change:
//   0 destructor; 1..6 reserved operations that no tool calls (default: nothing);
//   7 speed shape, 8 optic diamond, 9 generic, 10 sawing, 11 wire, 12 extruded, 13 revolved,
//   14 hbTool (no tool reaches it: every branch calls its own operation);
//   15 a reserved operation that no tool calls (default: nothing); 16 Default.
// Operations 7..14 call Default by default; Default raises hbcadcamException 2020
// "Visitor's method 'Visit' is not implemented.".
#include "tools/visitors/hbToolKinds.h"

namespace cadcam {

class hbToolBranchVisitor {
public:
    hbToolBranchVisitor() = default;
    hbToolBranchVisitor(const hbToolBranchVisitor&) = default;
    hbToolBranchVisitor& operator=(const hbToolBranchVisitor&) = default;
    virtual ~hbToolBranchVisitor();

    // Operations 1..6: kept so that the later operations keep their positions.
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}

    virtual void Visit(const hbSpeedShapeTool& tool);
    virtual void Visit(const hbOpticDiamondTool& tool);
    virtual void Visit(const hbGenericTool& tool);
    virtual void Visit(const hbSawingTool& tool);
    virtual void Visit(const hbWireTool& tool);
    virtual void Visit(const hbExtrudedTool& tool);
    virtual void Visit(const hbRevolvedTool& tool);
    virtual void Visit(const hbTool& tool);

    // Operation 15: kept for the position of Default.
    virtual void Reserved15() {}

    virtual void Default();
};

} // namespace cadcam
