#pragma once
// cadcam::hbToolVisitor: double dispatch over the concrete tool kinds.
//
// A tool's Accept (tool-visitor form) calls the Visit of its own kind; the abstract branch
// classes (and the typed intermediate classes) reach Visit(const hbTool&). The order of the
// virtual operations is part of the interface and must not change:
//   0 destructor, 1..40 Visit of the concrete kinds (contour turning tool first, bore bar
//   last), 41 Visit(hbTool) for abstract classes, 42 Default.
// Every Visit calls Default through the virtual table; Default raises hbcadcamException 2020
// "Visitor's method 'Visit' is not implemented.". A visitor overrides the kinds it handles and,
// where it wants another failure, Default. Derived visitors that override only some kinds
// should bring the others into scope with `using hbToolVisitor::Visit;`.
#include "tools/visitors/hbToolKinds.h"

namespace cadcam {

class hbToolVisitor {
public:
    hbToolVisitor() = default;
    hbToolVisitor(const hbToolVisitor&) = default;
    hbToolVisitor& operator=(const hbToolVisitor&) = default;
    virtual ~hbToolVisitor();

    virtual void Visit(const hbContourTurningTool& tool);
    virtual void Visit(const hbSpeedShapeTool& tool);
    virtual void Visit(const hbOpticDiamondTool& tool);
    virtual void Visit(const hbGenericTool& tool);
    virtual void Visit(const hbDiamondTurningTool& tool);
    virtual void Visit(const hbGrooveTurningTool& tool);
    virtual void Visit(const hbHexagonalTurningTool& tool);
    virtual void Visit(const hbOctagonalTurningTool& tool);
    virtual void Visit(const hbRoundTurningTool& tool);
    virtual void Visit(const hbPentagonalTurningTool& tool);
    virtual void Visit(const hbSquareTurningTool& tool);
    virtual void Visit(const hbParallelogramTurningTool& tool);
    virtual void Visit(const hbTriangleTurningTool& tool);
    virtual void Visit(const hbChainSawTool& tool);
    virtual void Visit(const hbGenericSawingTool& tool);
    virtual void Visit(const hbWireTool& tool);
    virtual void Visit(const hbGenericExtrudedTool& tool);
    virtual void Visit(const hbGenericRevolvedTool& tool);
    virtual void Visit(const hbConvexTipMill& tool);
    virtual void Visit(const hbBarrelAdvancedMill& tool);
    virtual void Visit(const hbBarrelMill& tool);
    virtual void Visit(const hbTapRH& tool);
    virtual void Visit(const hbTapLH& tool);
    virtual void Visit(const hbTaperMill& tool);
    virtual void Visit(const hbSpotDrill& tool);
    virtual void Visit(const hbSpherMill& tool);
    virtual void Visit(const hbSlotMill& tool);
    virtual void Visit(const hbReamer& tool);
    virtual void Visit(const hbRadMill& tool);
    virtual void Visit(const hbLolMill& tool);
    virtual void Visit(const hbFaceMill& tool);
    virtual void Visit(const hbEndMill& tool);
    virtual void Visit(const hbDrill& tool);
    virtual void Visit(const hbDoveMill& tool);
    virtual void Visit(const hbCtrDrill& tool);
    virtual void Visit(const hbCSink& tool);
    virtual void Visit(const hbCntrBore& tool);
    virtual void Visit(const hbChamferMill& tool);
    virtual void Visit(const hbBullMill& tool);
    virtual void Visit(const hbBoreBar& tool);
    // Reached by the abstract classes (revolved, extruded and sawing branches and the typed
    // intermediate classes).
    virtual void Visit(const hbTool& tool);

    // Reached by every Visit that is not overridden (it cannot name the kind: several kinds
    // are only declared here).
    virtual void Default();
};

} // namespace cadcam
