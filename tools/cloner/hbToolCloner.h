#pragma once
// cadcam::hbToolCloner: a tool visitor that makes a private copy of the visited tool, of the
// same kind, by its copy constructor, and stores it in the caller's pointer (which releases
// what it held before).
//
// Copy depth is the kind's: parts held by value are copied with their solids; a generic tool
// copy shares its placed parts with the source; a generic revolved tool copy clones its
// shaft. When the copy fails its error passes through and the target keeps its old content.
// An abstract class raises hbcadcamException 2339 "Unknown tool type".
#include "foundation/hbAutoPointer.h"
#include "tools/base/hbTool.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

class hbToolCloner : public hbToolVisitor {
public:
    // Keeps a reference to target, which must outlive the cloner.
    explicit hbToolCloner(misc::hbAutoPointer<hbTool>& target);

    void Visit(const hbContourTurningTool& tool) override;
    void Visit(const hbSpeedShapeTool& tool) override;
    void Visit(const hbOpticDiamondTool& tool) override;
    void Visit(const hbGenericTool& tool) override;
    void Visit(const hbDiamondTurningTool& tool) override;
    void Visit(const hbGrooveTurningTool& tool) override;
    void Visit(const hbHexagonalTurningTool& tool) override;
    void Visit(const hbOctagonalTurningTool& tool) override;
    void Visit(const hbRoundTurningTool& tool) override;
    void Visit(const hbPentagonalTurningTool& tool) override;
    void Visit(const hbSquareTurningTool& tool) override;
    void Visit(const hbParallelogramTurningTool& tool) override;
    void Visit(const hbTriangleTurningTool& tool) override;
    void Visit(const hbChainSawTool& tool) override;
    void Visit(const hbGenericSawingTool& tool) override;
    void Visit(const hbWireTool& tool) override;
    void Visit(const hbGenericExtrudedTool& tool) override;
    void Visit(const hbGenericRevolvedTool& tool) override;
    void Visit(const hbConvexTipMill& tool) override;
    void Visit(const hbBarrelAdvancedMill& tool) override;
    void Visit(const hbBarrelMill& tool) override;
    void Visit(const hbTapRH& tool) override;
    void Visit(const hbTapLH& tool) override;
    void Visit(const hbTaperMill& tool) override;
    void Visit(const hbSpotDrill& tool) override;
    void Visit(const hbSpherMill& tool) override;
    void Visit(const hbSlotMill& tool) override;
    void Visit(const hbReamer& tool) override;
    void Visit(const hbRadMill& tool) override;
    void Visit(const hbLolMill& tool) override;
    void Visit(const hbFaceMill& tool) override;
    void Visit(const hbEndMill& tool) override;
    void Visit(const hbDrill& tool) override;
    void Visit(const hbDoveMill& tool) override;
    void Visit(const hbCtrDrill& tool) override;
    void Visit(const hbCSink& tool) override;
    void Visit(const hbCntrBore& tool) override;
    void Visit(const hbChamferMill& tool) override;
    void Visit(const hbBullMill& tool) override;
    void Visit(const hbBoreBar& tool) override;
    void Visit(const hbTool& tool) override;

private:
    template <class Kind> void Copy(const Kind& tool);

    misc::hbAutoPointer<hbTool>& m_target;
};

// A copy of the tool made by hbToolCloner.
misc::hbAutoPointer<hbTool> CloneTool(const hbTool& tool);

} // namespace cadcam
