/*
 * Joins the profiles of a tool's shaft parts into contours. Build fills the cutting and
 * non-cutting contours from their separate lists, while GetContour rebuilds the whole shaft when
 * both kinds are wanted. Both routes go through ConnectPassedContours, which converts the parts
 * one by one and names the part that fails to join.
 */
#include "approximation/kinds/hbGenericRevolvedApproximation.h"

#include <cstdint>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"

namespace cadcam {

namespace {

// The one error code that ConnectPassedContours rewords.
constexpr int32_t notOneContourError = 2179;

} // namespace

hbGenericRevolvedApproximation<double>::hbGenericRevolvedApproximation(const hbGenericRevolvedTool& tool,
                                                                       const double& tolerance,
                                                                       const double& profileTolerance)
    : hbTypedRevolvedApproximation<hbGenericRevolvedTool>(tool, tolerance, profileTolerance) {
    Build();
}

void hbGenericRevolvedApproximation<double>::Build() {
    cuttingPartContour = ConnectPassedContours(typedTool.GetCuttingParts(), L"CuttingPart");
    nonCuttingPartContour = ConnectPassedContours(typedTool.GetNonCuttingParts(), L"NonCuttingPart");
}

hb2dContour<double> hbGenericRevolvedApproximation<double>::BuildShaftContour() const {
    return ConnectPassedContours(typedTool.GetShaftParts(), L"ShaftPart");
}

// An empty list gives an empty contour. The result is local, so a failing part leaves the caller's
// contour untouched.
hb2dContour<double>
hbGenericRevolvedApproximation<double>::ConnectPassedContours(const hbToolShaft::PositionedParts& entries,
                                                              const std::wstring& name) const {
    hb2dContour<double> result;
    uint32_t index = 1;
    for (const hbToolShaft::PositionedPart& entry : entries) {
        try {
            const hb2dContour<double> part = MakeToolPartContour(*entry.first, entry.second);
            AppendPartContour(result, part);
        } catch (const hbcadcamException& e) {
            // The bare throw passes other errors on with their type and code intact.
            if (e.GetCode() != notOneContourError)
                throw;
            throw misc::hbException(0, L"Could not connect passed contours ( " + name + L": " +
                                           std::to_wstring(index) + L" ) ");
        }
        // Reached only after a part succeeds, so the message above carries the 1-based place of
        // the failing part.
        ++index;
    }
    return result;
}

void hbGenericRevolvedApproximation<double>::GetContour(hb2dContour<double>& out,
                                                        const hbToolPartSelection& parts) const {
    // The two stored contours have lost the order between the lists. For a shaft of cutting,
    // non-cutting, cutting parts, appending one after the other would join the third part before
    // the second.
    if (parts.cuttingPart && parts.nonCuttingPart) {
        AppendPartContour(out, BuildShaftContour());
        hbToolPartSelection rest = parts;
        // Both flags are cleared so that the base adds just the remaining selected parts and does
        // not append the shaft again.
        rest.cuttingPart = false;
        rest.nonCuttingPart = false;
        hbRevolvedToolApproximation<double>::GetContour(out, rest);
        return;
    }
    hbRevolvedToolApproximation<double>::GetContour(out, parts);
}

} // namespace cadcam
