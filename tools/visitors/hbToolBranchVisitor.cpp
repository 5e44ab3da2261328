/*
 * Supplies the fallback of the branch visitor: each Visit forwards to the virtual Default, which
 * throws. A derived class can therefore override single branches, or replace Default to change the
 * outcome of all branches it leaves alone.
 */
#include "tools/visitors/hbToolBranchVisitor.h"

#include "foundation/hbcadcamException.h"

namespace cadcam {

hbToolBranchVisitor::~hbToolBranchVisitor() = default;

void hbToolBranchVisitor::Visit(const hbSpeedShapeTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbOpticDiamondTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbGenericTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbSawingTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbWireTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbExtrudedTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbRevolvedTool&) { Default(); }
void hbToolBranchVisitor::Visit(const hbTool&) { Default(); }

void hbToolBranchVisitor::Default() { throw hbcadcamException(2020); }

} // namespace cadcam
