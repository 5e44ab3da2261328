#pragma once
// cadcam::hbToolProfileContourExtractor: the half profile contours of a tool, for the
// conversion of tools to generic tools. The constructor lets the tool accept the extractor,
// which makes a private copy of the tool (hbToolCloner) and builds the copy's approximation
// with hbRevolvedToolApproximationCreator at chord and profile tolerance 0; GetContour then
// hands out copies of the approximation's contours.
//
// Outcomes by tool kind: typed revolved tools, generic revolved tools and lasers give
// contours; wires, chain saws, generic sawing and generic extruded tools have no
// approximation and give empty pointers; a generic tool raises hbcadcamException 2020 (the
// creator has no approximation for it); an abstract tool class raises misc::hbException code 0
// "Can't extract contour from abstract tool."; turning, speed-shape and optic-diamond tools
// raise misc::hbException code 0 "hbToolProfileContourExtractor: not implemented yet". Errors
// of the copy and of the approximation leave the constructor; nothing is kept.
//
// The extractor is the approximation's only owner once its constructor returns (the creator
// that built it is gone), and it lets the approximation go before the copy of the tool that
// the approximation refers to.
#include "approximation/hbRevolvedToolApproximation.h"
#include "approximation/hbToolPartSelection.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "tools/base/hbTool.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

class hbToolProfileContourExtractor : public hbToolVisitor {
public:
    explicit hbToolProfileContourExtractor(const hbTool& tool);
    hbToolProfileContourExtractor(const hbToolProfileContourExtractor&) = delete;
    hbToolProfileContourExtractor& operator=(const hbToolProfileContourExtractor&) = delete;
    ~hbToolProfileContourExtractor() override;

    // A new contour of the selected parts, a deep copy of the approximation's BuildContour
    // (parts, partsInOwnFrame); an empty pointer when the tool has no approximation.
    misc::hbAutoPointer<hb2dContour<double>> GetContour(const hbToolPartSelection& parts,
                                                        bool partsInOwnFrame) const;

    using hbToolVisitor::Visit;
    void Visit(const hbGenericTool& tool) override;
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
    void Default() override;

private:
    void CloneAndApproximate(const hbTool& tool);

    // Declared in this order so that the approximation also goes first when the constructor
    // fails half-way.
    misc::hbAutoPointer<hbTool> clonedTool;
    misc::hbAutoPointer<hbRevolvedToolApproximation<double>> approximation;
};

} // namespace cadcam
