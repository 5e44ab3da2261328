#pragma once
// cadcam::hbGenericRevolvedApproximation<double>: the approximation of a generic revolved tool,
// whose outline is not given by numbers but by its shaft: cutting and non-cutting parts, each a
// revolved solid with its own half profile, stacked along the tool axis (the shaft gives each
// part the height of its base).
//
// Each shaft part's profile is offset by the profile tolerance (MakeToolPartContour), moved up
// to its base, and the parts of one list are joined in shaft order as the base joins parts
// (AppendPartContour: with profile tolerance 0 closed parts are appended as they are; otherwise
// the first part starts at the axis and the next ones are joined by a line or through the
// axis). The cutting part contour joins the cutting parts, the non-cutting part contour the
// non-cutting parts. GetContour with both the cutting and the non-cutting part selected joins
// the whole shaft in its own order (rebuilt and offset again on every call, nothing is kept)
// and then appends the arbor and holder as selected; any other selection is the base's.
//
// Errors: a part whose offset pieces do not join into one contour (hbcadcamException 2179)
// raises misc::hbException code 0 "Could not connect passed contours ( NAME: i ) " (NAME the
// list, CuttingPart, NonCuttingPart or ShaftPart, i the part's 1-based place in it; the blanks
// belong to the message); every other error passes unchanged: an empty part pointer "Accessing
// HB_NULL pointer", a part that is not a revolved solid its code (a mesh part 2172; unlike the
// arbor and holder it is not skipped). The arbor and holder are placed by the base at the tool
// length and the overall length plus the shaft's lowest point.
#include <string>

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbGenericRevolvedTool.h"

namespace cadcam {

template <class T>
class hbGenericRevolvedApproximation;

template <>
class hbGenericRevolvedApproximation<double> : public hbTypedRevolvedApproximation<hbGenericRevolvedTool> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbGenericRevolvedApproximation(const hbGenericRevolvedTool& tool, const double& tolerance,
                                   const double& profileTolerance);

    void GetContour(hb2dContour<double>& out, const hbToolPartSelection& parts) const override;

protected:
    void Build() override;

    // The whole shaft joined into one contour, in shaft order.
    hb2dContour<double> BuildShaftContour() const;
    // The parts of entries joined in their order; name the list in the 2179 message.
    hb2dContour<double> ConnectPassedContours(const hbToolShaft::PositionedParts& entries,
                                              const std::wstring& name) const;
};

} // namespace cadcam
