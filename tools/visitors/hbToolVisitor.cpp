/*
 * Supplies the fallback for visitors over concrete tool kinds. Each overload drops its argument
 * and forwards to the virtual Default, so one override of Default changes the outcome for every
 * kind a derived visitor does not handle. The kind is lost on that path, since Default takes no
 * parameter.
 */
#include "tools/visitors/hbToolVisitor.h"

#include "foundation/hbcadcamException.h"

namespace cadcam {

hbToolVisitor::~hbToolVisitor() = default;

// The tool classes are only forward declared here, which is enough for reference parameters; a
// body that used its tool would need that tool's own header.
void hbToolVisitor::Visit(const hbContourTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbSpeedShapeTool&) { Default(); }
void hbToolVisitor::Visit(const hbOpticDiamondTool&) { Default(); }
void hbToolVisitor::Visit(const hbGenericTool&) { Default(); }
void hbToolVisitor::Visit(const hbDiamondTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbGrooveTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbHexagonalTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbOctagonalTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbRoundTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbPentagonalTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbSquareTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbParallelogramTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbTriangleTurningTool&) { Default(); }
void hbToolVisitor::Visit(const hbChainSawTool&) { Default(); }
void hbToolVisitor::Visit(const hbGenericSawingTool&) { Default(); }
void hbToolVisitor::Visit(const hbWireTool&) { Default(); }
void hbToolVisitor::Visit(const hbGenericExtrudedTool&) { Default(); }
void hbToolVisitor::Visit(const hbGenericRevolvedTool&) { Default(); }
void hbToolVisitor::Visit(const hbConvexTipMill&) { Default(); }
void hbToolVisitor::Visit(const hbBarrelAdvancedMill&) { Default(); }
void hbToolVisitor::Visit(const hbBarrelMill&) { Default(); }
void hbToolVisitor::Visit(const hbTapRH&) { Default(); }
void hbToolVisitor::Visit(const hbTapLH&) { Default(); }
void hbToolVisitor::Visit(const hbTaperMill&) { Default(); }
void hbToolVisitor::Visit(const hbSpotDrill&) { Default(); }
void hbToolVisitor::Visit(const hbSpherMill&) { Default(); }
void hbToolVisitor::Visit(const hbSlotMill&) { Default(); }
void hbToolVisitor::Visit(const hbReamer&) { Default(); }
void hbToolVisitor::Visit(const hbRadMill&) { Default(); }
void hbToolVisitor::Visit(const hbLolMill&) { Default(); }
void hbToolVisitor::Visit(const hbFaceMill&) { Default(); }
void hbToolVisitor::Visit(const hbEndMill&) { Default(); }
void hbToolVisitor::Visit(const hbDrill&) { Default(); }
void hbToolVisitor::Visit(const hbDoveMill&) { Default(); }
void hbToolVisitor::Visit(const hbCtrDrill&) { Default(); }
void hbToolVisitor::Visit(const hbCSink&) { Default(); }
void hbToolVisitor::Visit(const hbCntrBore&) { Default(); }
void hbToolVisitor::Visit(const hbChamferMill&) { Default(); }
void hbToolVisitor::Visit(const hbBullMill&) { Default(); }
void hbToolVisitor::Visit(const hbBoreBar&) { Default(); }
// Kept apart from the concrete kinds: a visitor that overrides only this overload does not catch
// them, because each kind dispatches to its own Visit.
void hbToolVisitor::Visit(const hbTool&) { Default(); }

// Throwing makes an unhandled kind visible to the caller of Accept; an override that returns
// normally turns such kinds into silent no-ops.
void hbToolVisitor::Default() { throw hbcadcamException(2020); }

} // namespace cadcam
