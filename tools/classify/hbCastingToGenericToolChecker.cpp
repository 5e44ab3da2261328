/*
 * The answer is given by returning or throwing: an Accept that comes back normally has proved the
 * tool's kind, so no result is stored.
 */
#include "tools/classify/hbCastingToGenericToolChecker.h"

#include "foundation/hbException.h"

namespace cadcam::hbToolCaster {

void hbCastingToGenericToolChecker::Visit(const hbGenericTool&) {}

void hbCastingToGenericToolChecker::Default() {
    throw misc::hbException(0, L"cadcam::hbToolCaster::hbCastingToGenericToolChecker::Default: "
                               L"hbCastingToGenericToolChecker: Illegal casting");
}

} // namespace cadcam::hbToolCaster
