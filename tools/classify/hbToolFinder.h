#pragma once
// cadcam::hbToolFinder: a tool visitor that classifies a tool by three numbers: its type code,
// its family and whether it is described by parameters (typed, 1) or by parts and solids (0).
//
// Families: 0 revolved, 1 extruded (turning and generic extruded), 2 wire, 3 sawing, 4 optic
// diamond, 5 speed shape, 20 generic tool. The type codes are read outside this library; they
// are kept as they are, the centre drill and the counterbore sharing code 8. A wire reports
// 41, a laser (wire flag clear) 44. Visiting an abstract class raises misc::hbException
// "Unable to visit abstract class"; Default is inherited (2020).
#include <cstdint>

#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

class hbToolFinder : public hbToolVisitor {
public:
    // The three results are written through the pointers, which must outlive the finder.
    hbToolFinder(int32_t* typeCode, int32_t* family, int32_t* typed);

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
    void Set(int32_t typeCode, int32_t family, int32_t typed);

    int32_t* m_typeCode;
    int32_t* m_family;
    int32_t* m_typed;
};

} // namespace cadcam
