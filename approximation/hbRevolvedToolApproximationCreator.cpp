/*
 * Turns a visited tool into its 2D approximation by double dispatch: the tool calls the Visit
 * overload for its own class, and that overload names the approximation class to build. The
 * building visits go through Make, which passes on the two stored tolerances and keeps the result
 * in one shared pointer. The approximation does its geometric work in its constructor, so errors
 * in a tool's parameters surface during the visit and not when the result is fetched. A laser beam
 * takes a detour through a substitute mill, while a wire and the sawing and extruded tools pass
 * through without effect.
 */
#include "approximation/hbRevolvedToolApproximationCreator.h"

#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"
#include "approximation/kinds/hbBarrelMillApproximation.h"
#include "approximation/kinds/hbBoreBarApproximation.h"
#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbCSinkApproximation.h"
#include "approximation/kinds/hbChamferMillApproximation.h"
#include "approximation/kinds/hbCntrBoreApproximation.h"
#include "approximation/kinds/hbConvexTipMillApproximation.h"
#include "approximation/kinds/hbCtrDrillApproximation.h"
#include "approximation/kinds/hbDoveMillApproximation.h"
#include "approximation/kinds/hbDrillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbFaceMillApproximation.h"
#include "approximation/kinds/hbGenericRevolvedApproximation.h"
#include "approximation/kinds/hbLolMillApproximation.h"
#include "approximation/kinds/hbRadMillApproximation.h"
#include "approximation/kinds/hbReamerApproximation.h"
#include "approximation/kinds/hbSlotMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/kinds/hbSpotDrillApproximation.h"
#include "approximation/kinds/hbTapLHApproximation.h"
#include "approximation/kinds/hbTapRHApproximation.h"
#include "approximation/kinds/hbTaperMillApproximation.h"
#include "tools/base/hbWireTool.h"

namespace cadcam {

namespace {

// The spherical mill that stands for a laser beam: the beam's diameter, its length as flute
// and shoulder length, an empty arbor and holder in the beam's units.
struct LaserSubstitute {
    // The beam's length is passed twice: a beam of diameter 0.2 and length 30 gives a mill of
    // diameter 0.2 with 30 as both flute and shoulder length.
    explicit LaserSubstitute(const hbWireTool& beam)
        : mill(double(beam.GetWireDiameter()), hbHolderDefinition<double>(beam.GetUnitSystem()),
               double(beam.GetWireLength()), double(beam.GetWireLength()),
               hbArborDefinition<double>(beam.GetUnitSystem()), beam.GetUnitSystem()) {}

    // The approximation keeps a reference to this object, so it has to stay at the same address
    // for the approximation's whole life.
    hbSpherMill mill;
};

// The approximation of a laser: it owns its substitute mill, built before the approximation
// (the base class listed first is built first) and destroyed after it.
class LaserApproximation : private LaserSubstitute, public hbSpherMillApproximation<double> {
public:
    // The base constructor already reads the mill to build the arbor and holder contours. As an
    // ordinary member of this class the mill would be constructed only after that base, which
    // would then read an object that does not exist yet.
    LaserApproximation(const hbWireTool& beam, const double& tolerance, const double& profileTolerance)
        : LaserSubstitute(beam), hbSpherMillApproximation<double>(mill, tolerance, profileTolerance) {}
};

} // namespace

// Both tolerances are copied, so the caller's variables may change or vanish afterwards. The held
// pointer starts empty.
hbRevolvedToolApproximationCreator<double>::hbRevolvedToolApproximationCreator(const double& tolerance,
                                                                               const double& profileTolerance)
    : tolerance(tolerance), profileTolerance(profileTolerance) {}

hbRevolvedToolApproximationCreator<double>::~hbRevolvedToolApproximationCreator() = default;

// The approximation class is named by the caller and the tool type is deduced from the argument.
// The template is defined only in this source file, so it can be used only from here.
template <class Approximation, class Tool>
void hbRevolvedToolApproximationCreator<double>::Make(const Tool& tool) {
    // Built completely before the held approximation is replaced.
    ApproximationPointer made(new Approximation(tool, tolerance, profileTolerance));
    // Only this creator's share of the previous approximation is given up; a caller that fetched
    // it earlier keeps it alive.
    approximation = made;
}

// After such a visit GetApproximation still returns an earlier result: a drill followed by a chain
// saw leaves the drill's approximation. Code that reuses a creator cannot tell from the pointer
// alone that the last tool made nothing.
void hbRevolvedToolApproximationCreator<double>::Visit(const hbChainSawTool&) {}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbGenericSawingTool&) {}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbGenericExtrudedTool&) {}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbTool&) {}

void hbRevolvedToolApproximationCreator<double>::Visit(const hbWireTool& tool) {
    if (tool.IsWire())
        return;
    // Unlike in the other visits, the tool reference kept by the approximation is to its own mill
    // and not to the visited tool.
    Make<LaserApproximation>(tool);
}

void hbRevolvedToolApproximationCreator<double>::Visit(const hbGenericRevolvedTool& tool) {
    Make<hbGenericRevolvedApproximation<double>>(tool);
}
// Each typed kind needs its own override paired with its own approximation class. A new kind needs
// the declaration in the header, the include above and a body here; without them it gets the base
// visitor's behaviour.
void hbRevolvedToolApproximationCreator<double>::Visit(const hbConvexTipMill& tool) {
    Make<hbConvexTipMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbBarrelAdvancedMill& tool) {
    Make<hbBarrelAdvancedMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbBarrelMill& tool) {
    Make<hbBarrelMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbTapRH& tool) {
    Make<hbTapRHApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbTapLH& tool) {
    Make<hbTapLHApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbTaperMill& tool) {
    Make<hbTaperMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbSpotDrill& tool) {
    Make<hbSpotDrillApproximation<double>>(tool);
}
// Here the approximation refers to the caller's mill, which the caller must keep alive, although
// the laser case derives from this same approximation class.
void hbRevolvedToolApproximationCreator<double>::Visit(const hbSpherMill& tool) {
    Make<hbSpherMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbSlotMill& tool) {
    Make<hbSlotMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbReamer& tool) {
    Make<hbReamerApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbRadMill& tool) {
    Make<hbRadMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbLolMill& tool) {
    Make<hbLolMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbFaceMill& tool) {
    Make<hbFaceMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbEndMill& tool) {
    Make<hbEndMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbDrill& tool) {
    Make<hbDrillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbDoveMill& tool) {
    Make<hbDoveMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbCtrDrill& tool) {
    Make<hbCtrDrillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbCSink& tool) {
    Make<hbCSinkApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbCntrBore& tool) {
    Make<hbCntrBoreApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbChamferMill& tool) {
    Make<hbChamferMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbBullMill& tool) {
    Make<hbBullMillApproximation<double>>(tool);
}
void hbRevolvedToolApproximationCreator<double>::Visit(const hbBoreBar& tool) {
    Make<hbBoreBarApproximation<double>>(tool);
}

} // namespace cadcam
