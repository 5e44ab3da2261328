#pragma once
// cadcam::hbRevolvedToolApproximationCreator<double>: a tool visitor that builds the
// approximation of the visited revolved tool (one approximation class per kind) with the
// creator's chord and profile tolerances; GetApproximation hands it out.
//
// What a visit makes:
// - the twenty-two typed revolved kinds and the generic revolved tool: the kind's
//   approximation (hbEndMillApproximation for an end mill, hbGenericRevolvedApproximation for
//   a generic revolved tool, and so on);
// - a laser (a wire tool whose wire flag is clear): the approximation of a spherical mill of
//   the beam's diameter whose flute and shoulder lengths are the beam's length, with an empty
//   arbor and holder in the beam's units, so the profile ends in the ball the tool mesh draws
//   for a laser. The approximation owns that substitute mill: it lives exactly as long as the
//   approximation that refers to it;
// - a wire (flag set), a chain saw, a generic sawing tool, a generic extruded tool and the
//   abstract tool classes: nothing (the held approximation stays as it was);
// - contour turning, speed-shape, optic-diamond, generic and the nine turning insert tools: the
//   visitor's default, hbcadcamException 2020 "Visitor's method 'Visit' is not implemented.".
// A new approximation replaces the held one; an approximation constructor that raises leaves
// the held one unchanged and the error propagates. The approximations refer to the visited
// tool, which must outlive them.
#include "approximation/hbRevolvedToolApproximation.h"
#include "foundation/hbAutoPointer.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

template <class T>
class hbRevolvedToolApproximationCreator;

template <>
class hbRevolvedToolApproximationCreator<double> : public hbToolVisitor {
public:
    using ApproximationPointer = misc::hbAutoPointer<hbRevolvedToolApproximation<double>>;

    // tolerance: chord tolerance; profileTolerance: how far the profiles lie inside the tool
    // (both in the tool's units), passed to every approximation.
    hbRevolvedToolApproximationCreator(const double& tolerance, const double& profileTolerance);
    ~hbRevolvedToolApproximationCreator() override;

    using hbToolVisitor::Visit;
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

    // The approximation of the last visit that made one (shared); empty until then.
    ApproximationPointer GetApproximation() const { return approximation; }

private:
    template <class Approximation, class Tool>
    void Make(const Tool& tool);

    ApproximationPointer approximation;
    double tolerance;
    double profileTolerance;
};

} // namespace cadcam
