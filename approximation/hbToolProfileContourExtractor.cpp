/*
 * Turns one tool into half profile contours in two phases: everything is built while the
 * constructor runs, and later calls only read the result. The tool's own dispatch picks a Visit
 * overload, and the overloads for concrete classes share one routine, which copies the tool and
 * sends a second visitor, the creator, through the copy. The two pointers, to the copy and to its
 * approximation, are the whole state, and the second may stay empty. The hbTool overload and
 * Default refuse the tool by throwing, which also ends the construction.
 */
#include "approximation/hbToolProfileContourExtractor.h"

#include "approximation/hbRevolvedToolApproximationCreator.h"
#include "foundation/hbException.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "tools/base/hbGenericTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/cloner/hbToolCloner.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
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

namespace cadcam {

// Accept calls back into Visit on this object before its constructor has returned. That works
// because the base and both pointers already exist, and in the constructor body calls reach this
// class's own overrides. If one throws, the destructor body does not run and the members alone
// clean up.
hbToolProfileContourExtractor::hbToolProfileContourExtractor(const hbTool& tool) { tool.Accept(*this); }

hbToolProfileContourExtractor::~hbToolProfileContourExtractor() {
    // The approximation refers to the copy of the tool: it goes first.
    approximation = {};
    // Only now is nothing left that refers to the copy. Swapping the two assignments would leave
    // the approximation with a reference to a destroyed tool.
    clonedTool = {};
}

// Each call allocates a separate contour that the caller owns, so one extractor can serve several
// part selections, such as cutting part alone and then arbor with holder, without running the
// creator again.
misc::hbAutoPointer<hb2dContour<double>> hbToolProfileContourExtractor::GetContour(const hbToolPartSelection& parts,
                                                                                 bool partsInOwnFrame) const {
    // A missing approximation is a normal answer here and not an error, so callers must test the
    // pointer before using the contour.
    if (!approximation)
        return {};
    return misc::hbAutoPointer<hb2dContour<double>>(
        new hb2dContour<double>(ToContour(approximation->BuildContour(parts, partsInOwnFrame))));
}

// Expects both pointers to be empty, as they are when the constructor gets here through Visit.
void hbToolProfileContourExtractor::CloneAndApproximate(const hbTool& tool) {
    // The copy is approximated, not the argument: an approximation keeps a reference to its tool,
    // and the caller's tool may be changed or destroyed while the extractor lives on.
    clonedTool = CloneTool(tool);
    // With a profile tolerance of 0 nothing is pulled inwards: a bull mill of diameter 10 keeps
    // the radius 10 * 0.5 - 0 = 5.
    hbRevolvedToolApproximationCreator<double> creator(0, 0);
    // The second dispatch, in which the copy's class decides what the creator builds.
    clonedTool->Accept(creator);
    // Once the creator is gone at the end of this call, the extractor holds the only share.
    approximation = creator.GetApproximation();
}

// The overloads down to hbBoreBar have the same body because the tool's class matters only to the
// creator. They still have to be written out, as each overrides a virtual method of its own.
void hbToolProfileContourExtractor::Visit(const hbGenericTool& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbChainSawTool& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbGenericSawingTool& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbWireTool& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbGenericExtrudedTool& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbGenericRevolvedTool& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbConvexTipMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbBarrelAdvancedMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbBarrelMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbTapRH& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbTapLH& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbTaperMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbSpotDrill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbSpherMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbSlotMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbReamer& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbRadMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbLolMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbFaceMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbEndMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbDrill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbDoveMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbCtrDrill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbCSink& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbCntrBore& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbChamferMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbBullMill& tool) { CloneAndApproximate(tool); }
void hbToolProfileContourExtractor::Visit(const hbBoreBar& tool) { CloneAndApproximate(tool); }

// Takes a tool that is dispatched as the base class only, for which there is no profile to build.
void hbToolProfileContourExtractor::Visit(const hbTool&) {
    throw misc::hbException(0, L"Can't extract contour from abstract tool.");
}

// Tool kinds without an overload in this class end up here, so supporting another kind takes its
// own Visit in addition to an approximation.
void hbToolProfileContourExtractor::Default() {
    throw misc::hbException(0, L"hbToolProfileContourExtractor: not implemented yet");
}

} // namespace cadcam
