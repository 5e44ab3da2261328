/*
 * Provides a concrete sawing tool that adds no sizes of its own to the base. Construction runs
 * only the shared checks, and a visitor can be sent to it, but asking for a length throws, so code
 * that handles sawing tools in general must expect that error.
 */
#include "tools/sawing/hbGenericSawingTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/sawing/hbSawingToolChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbGenericSawingTool::hbGenericSawingTool(const hbHolderDefinition<double>& holder,
                                         const hbArborDefinition<double>& arbor, double bladeThickness,
                                         measures::hbUnitSystem units)
    : hbSawingTool(holder, arbor, bladeThickness, units) {
    // The empty lambda means that this kind has no checks beyond blade thickness and holder
    // profile.
    sawingchecks::CheckSawingTool(*this, [] {});
}

hbGenericSawingTool::hbGenericSawingTool(const hbGenericSawingTool& other) = default;

hbGenericSawingTool::~hbGenericSawingTool() = default;

double hbGenericSawingTool::GetToolLength() const { throw hbcadcamException(2685); }

double hbGenericSawingTool::GetOverallLength() const { throw hbcadcamException(2685); }

double hbGenericSawingTool::GetCuttingLength() const { throw hbcadcamException(2685); }

// *this has the concrete type here, which selects the visitor's overload for this kind.
void hbGenericSawingTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
