/*
 * Classifies a tool by double dispatch: the tool's Accept picks the overload for its kind, and the
 * overload hands constants to Set, which writes them to the caller's three integers. The finder
 * keeps no result of its own, so a second visit overwrites the first. hbToolTypeQuery aims a
 * finder at its own fields and reads the numbers back from there.
 */
#include "tools/classify/hbToolFinder.h"

#include "foundation/hbException.h"
#include "tools/base/hbWireTool.h"

namespace cadcam {

// Only the addresses are stored; the integers keep the caller's values until a visit succeeds.
hbToolFinder::hbToolFinder(int32_t* typeCode, int32_t* family, int32_t* typed)
    : m_typeCode(typeCode), m_family(family), m_typed(typed) {}

// None of the three pointers may be null, since every successful visit writes through all of them.
void hbToolFinder::Set(int32_t typeCode, int32_t family, int32_t typed) {
    *m_typeCode = typeCode;
    *m_family = family;
    *m_typed = typed;
}

void hbToolFinder::Visit(const hbContourTurningTool&) { Set(49, 1, 1); }
void hbToolFinder::Visit(const hbSpeedShapeTool&) { Set(48, 5, 1); }
void hbToolFinder::Visit(const hbOpticDiamondTool&) { Set(47, 4, 1); }
// Family 20 makes IsTurningTool go on to inspect the cutting parts, because the kind alone does
// not tell what the tool is.
void hbToolFinder::Visit(const hbGenericTool&) { Set(45, 20, 0); }
void hbToolFinder::Visit(const hbDiamondTurningTool&) { Set(23, 1, 1); }
void hbToolFinder::Visit(const hbGrooveTurningTool&) { Set(31, 1, 1); }
void hbToolFinder::Visit(const hbHexagonalTurningTool&) { Set(29, 1, 1); }
void hbToolFinder::Visit(const hbOctagonalTurningTool&) { Set(28, 1, 1); }
void hbToolFinder::Visit(const hbRoundTurningTool&) { Set(27, 1, 1); }
void hbToolFinder::Visit(const hbPentagonalTurningTool&) { Set(26, 1, 1); }
void hbToolFinder::Visit(const hbSquareTurningTool&) { Set(25, 1, 1); }
void hbToolFinder::Visit(const hbParallelogramTurningTool&) { Set(24, 1, 1); }
void hbToolFinder::Visit(const hbTriangleTurningTool&) { Set(22, 1, 1); }
void hbToolFinder::Visit(const hbChainSawTool&) { Set(43, 3, 1); }
void hbToolFinder::Visit(const hbGenericSawingTool&) { Set(42, 3, 0); }
// The one overload that reads the tool's state. Both codes keep family 2, so IsWireTool answers
// true for either.
void hbToolFinder::Visit(const hbWireTool& tool) { Set(tool.IsWire() ? 41 : 44, 2, 1); }
// Shares family 1 with the typed turning kinds, so IsTurningTool accepts this tool without looking
// at its parts; only the typed flag 0 and the code set it apart.
void hbToolFinder::Visit(const hbGenericExtrudedTool&) { Set(40, 1, 0); }
void hbToolFinder::Visit(const hbGenericRevolvedTool&) { Set(30, 0, 0); }
void hbToolFinder::Visit(const hbConvexTipMill&) { Set(21, 0, 1); }
void hbToolFinder::Visit(const hbBarrelAdvancedMill&) { Set(46, 0, 1); }
void hbToolFinder::Visit(const hbBarrelMill&) { Set(20, 0, 1); }
void hbToolFinder::Visit(const hbTapRH&) { Set(4, 0, 1); }
void hbToolFinder::Visit(const hbTapLH&) { Set(5, 0, 1); }
void hbToolFinder::Visit(const hbTaperMill&) { Set(17, 0, 1); }
void hbToolFinder::Visit(const hbSpotDrill&) { Set(2, 0, 1); }
void hbToolFinder::Visit(const hbSpherMill&) { Set(11, 0, 1); }
void hbToolFinder::Visit(const hbSlotMill&) { Set(14, 0, 1); }
void hbToolFinder::Visit(const hbReamer&) { Set(6, 0, 1); }
void hbToolFinder::Visit(const hbRadMill&) { Set(15, 0, 1); }
void hbToolFinder::Visit(const hbLolMill&) { Set(18, 0, 1); }
void hbToolFinder::Visit(const hbFaceMill&) { Set(13, 0, 1); }
void hbToolFinder::Visit(const hbEndMill&) { Set(10, 0, 1); }
void hbToolFinder::Visit(const hbDrill&) { Set(3, 0, 1); }
void hbToolFinder::Visit(const hbDoveMill&) { Set(16, 0, 1); }
void hbToolFinder::Visit(const hbCtrDrill&) { Set(8, 0, 1); }
void hbToolFinder::Visit(const hbCSink&) { Set(9, 0, 1); }
void hbToolFinder::Visit(const hbCntrBore&) { Set(8, 0, 1); }
void hbToolFinder::Visit(const hbChamferMill&) { Set(12, 0, 1); }
void hbToolFinder::Visit(const hbBullMill&) { Set(19, 0, 1); }
void hbToolFinder::Visit(const hbBoreBar&) { Set(7, 0, 1); }

// Throws before Set is reached, so the caller's integers keep their former values.
void hbToolFinder::Visit(const hbTool&) { throw misc::hbException(0, L"Unable to visit abstract class"); }

} // namespace cadcam
