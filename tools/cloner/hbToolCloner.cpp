/*
 * Copies a tool whose concrete kind the caller does not know. CloneTool hands an empty pointer to
 * a cloner and lets the tool accept it; the tool's kind selects a Visit overload, and that
 * overload's parameter type tells the Copy template which class to construct. The result travels
 * back through the referenced pointer and not through a return value, because Visit returns
 * nothing. The tool headers are included because constructing a kind needs its full definition.
 */
#include "tools/cloner/hbToolCloner.h"

#include "foundation/hbcadcamException.h"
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
#include "tools/special/hbOpticDiamondTool.h"
#include "tools/special/hbSpeedShapeTool.h"

namespace cadcam {

// Binds the reference without touching the pointer, so the target's old content stays until a copy
// has succeeded.
hbToolCloner::hbToolCloner(misc::hbAutoPointer<hbTool>& target) : m_target(target) {}

// Kind is deduced from the static type of the argument, not from the object's run-time type. A
// class derived from one of these kinds therefore needs its own Visit overload, otherwise it would
// be copied as its base and lose its additional members.
template <class Kind> void hbToolCloner::Copy(const Kind& tool) {
    // The new object is owned by a local pointer first. If the copy constructor throws, the
    // assignment below is never reached.
    misc::hbAutoPointer<hbTool> copy(new Kind(tool));
    // Replaces the old content only after the copy is complete, so the source can still be read
    // during copying even when the target itself holds the visited tool.
    m_target = copy;
}

// This overload and those below have the same body but cannot be merged: virtual functions cannot
// be templates, and each one supplies a different Kind to Copy.
void hbToolCloner::Visit(const hbContourTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbSpeedShapeTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbOpticDiamondTool& tool) { Copy(tool); }
// Parts changed through this copy are also seen by the source, since the placed parts are shared
// and not duplicated.
void hbToolCloner::Visit(const hbGenericTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbDiamondTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbGrooveTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbHexagonalTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbOctagonalTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbRoundTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbPentagonalTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbSquareTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbParallelogramTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbTriangleTurningTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbChainSawTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbGenericSawingTool& tool) { Copy(tool); }
// One overload serves both wire and laser tools, as they are one class told apart by a flag.
void hbToolCloner::Visit(const hbWireTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbGenericExtrudedTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbGenericRevolvedTool& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbConvexTipMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbBarrelAdvancedMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbBarrelMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbTapRH& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbTapLH& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbTaperMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbSpotDrill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbSpherMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbSlotMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbReamer& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbRadMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbLolMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbFaceMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbEndMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbDrill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbDoveMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbCtrDrill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbCSink& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbCntrBore& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbChamferMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbBullMill& tool) { Copy(tool); }
void hbToolCloner::Visit(const hbBoreBar& tool) { Copy(tool); }

// Here the parameter type is the base class, which gives Copy no concrete kind to construct, so
// the visit fails and the target is left alone.
void hbToolCloner::Visit(const hbTool&) { throw hbcadcamException(2339); }

misc::hbAutoPointer<hbTool> CloneTool(const hbTool& tool) {
    // Declared before the cloner, which keeps a reference to it; locals are destroyed in reverse
    // order, so the reference stays valid for the cloner's whole life.
    misc::hbAutoPointer<hbTool> copy;
    hbToolCloner cloner(copy);
    // An error raised here leaves the function, and the caller gets no pointer at all instead of
    // an empty one.
    tool.Accept(cloner);
    return copy;
}

} // namespace cadcam
