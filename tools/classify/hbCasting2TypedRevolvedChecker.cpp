/*
 * Guards a cast to a typed revolved tool by visiting the tool first. The checker keeps no state
 * and has no result to query: a normal return from Accept means the kind is accepted, and an
 * exception means it is refused.
 */
#include "tools/classify/hbCasting2TypedRevolvedChecker.h"

#include "foundation/hbException.h"

namespace cadcam::hbToolCaster {

// The empty bodies are the acceptance. A new typed revolved kind needs its own override here,
// otherwise its visit is left to the base visitor's handling.
void hbCasting2TypedRevolvedChecker::Visit(const hbConvexTipMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbBarrelAdvancedMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbBarrelMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbTapRH&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbTapLH&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbTaperMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbSpotDrill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbSpherMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbSlotMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbReamer&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbRadMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbLolMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbFaceMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbEndMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbDrill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbDoveMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbCtrDrill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbCSink&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbCntrBore&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbChamferMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbBullMill&) {}
void hbCasting2TypedRevolvedChecker::Visit(const hbBoreBar&) {}

// Receives calls such as those from hbRevolvedTool::Accept and hbSawingTool::Accept, which cast
// themselves to hbTool. Being revolved is not enough to pass; the concrete kind must be known.
void hbCasting2TypedRevolvedChecker::Visit(const hbTool&) {
    throw misc::hbException(0, L"cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Visit: Illegal casting of "
                               L"hbTool& to hbTypedRevolvedTool& type object");
}

// Uses the same exception type and code 0 as the hbTool overload, so only the message text tells
// the two refusals apart.
void hbCasting2TypedRevolvedChecker::Default() {
    throw misc::hbException(0, L"cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Default: "
                               L"hbCasting2TypedRevolvedChecker: illegal casting");
}

} // namespace cadcam::hbToolCaster
