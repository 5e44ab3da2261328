#pragma once
// cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker: a tool visitor that lets through exactly
// the twenty-two typed revolved kinds (the mills, drills, taps, reamers, countersinks,
// counterbores and boring bars with their own parameters). Their visits do nothing. The
// abstract classes (which reach Visit(const hbTool&)) raise misc::hbException code 0
// "cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Visit: Illegal casting of hbTool& to
// hbTypedRevolvedTool& type object"; every other kind (turning, sawing, wire, extruded,
// generic, generic revolved, speed-shape and optic-diamond tools) reaches Default, which raises
// misc::hbException code 0 "cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Default:
// hbCasting2TypedRevolvedChecker: illegal casting".
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam::hbToolCaster {

class hbCasting2TypedRevolvedChecker : public hbToolVisitor {
public:
    using hbToolVisitor::Visit;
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
    // Reached by the abstract tool classes.
    void Visit(const hbTool& tool) override;
    void Default() override;
};

} // namespace cadcam::hbToolCaster
