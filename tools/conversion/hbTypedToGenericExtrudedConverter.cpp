/*
 * Rebuilds a typed turning tool as two extruded solids, one for the insert and one for the holder,
 * and wraps them in a generic extruded tool. The static Convert does the work; the visitor class
 * only finds out the kind of tool and forwards to it, or copies a tool that is already generic.
 * ConvertToGenericExtruded is the entry for a plain hbTool: it runs the visitor once and hands out
 * its result.
 */
#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"

#include "foundation/hbException.h"
#include "tools/cloner/hbTurningToolHelper.h"
#include "tools/conversion/hbExtrudedPartSolid.h"
#include "tools/extruded/hbContourTurningTool.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGrooveTurningTool.h"
#include "tools/extruded/hbHexagonalTurningTool.h"
#include "tools/extruded/hbOctagonalTurningTool.h"
#include "tools/extruded/hbParallelogramTurningTool.h"
#include "tools/extruded/hbPentagonalTurningTool.h"
#include "tools/extruded/hbRoundTurningTool.h"
#include "tools/extruded/hbSquareTurningTool.h"
#include "tools/extruded/hbTriangleTurningTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/solids/hbTypedExtrudedSolidDefinition.h"
#include "tools/turning/hbTurningToolContours.h"

namespace cadcam {
namespace {

// The holder extrusion starts this far behind the insert plane, so that the holder's face
// and the insert's face do not coincide.
constexpr double holderOffset = 0.005;

} // namespace

misc::hbAutoPointer<hbGenericExtrudedTool> hbTypedExtrudedToGenericExtrudedConverter::Convert(
    const hbTypedExtrudedTool& tool, double profileTolerance) {
    // Written as a negated comparison so that a tolerance that is not a number is refused too,
    // before any outline is built.
    if (!(profileTolerance > 1e-12))
        throw misc::hbException(0, L"cadcam::hbTypedExtrudedToGenericExtrudedConverter::Convert: Profile tolerance "
                                   L"must be greater than zero.");
    const hb2dContour<double> insertContour = GetTurningInsertContour(tool);
    const hb2dContour<double> holderContour = GetTurningHolderContour(tool);

    const hbSolidDefinition<double>& holderSolid = *tool.GetHolder().GetSolidDefinition();
    // The flag is read from the holder solid but applied to both outlines below. Using it for only
    // one of them would put insert and holder in different orientations.
    const int32_t mirrorFlag = GetTypedExtrudedSolidDefinition(holderSolid).GetMirrorFlag();

    const hbCuttingPartDefinition<double> cuttingPart(MakeExtrudedPartSolid(
        RotateContour180(insertContour, mirrorFlag), tool.GetInsertDepth(), 0, profileTolerance,
        tool.GetUnitSystem()));
    // Height and units come from the holder solid here, while the insert takes its depth and units
    // from the tool. The offset is passed as a plain 0.005 whichever unit system the holder has.
    const hbHolderDefinition<double> holder(MakeExtrudedPartSolid(RotateContour180(holderContour, mirrorFlag),
                                                                  holderSolid.GetHeight(), holderOffset,
                                                                  profileTolerance, holderSolid.GetUnitSystem()));
    return misc::hbAutoPointer<hbGenericExtrudedTool>(
        new hbGenericExtrudedTool(cuttingPart, holder, tool.GetUnitSystem()));
}

misc::hbAutoPointer<hbGenericExtrudedTool> hbTypedExtrudedToGenericExtrudedConverter::ConvertWithTolerance(
    const hbTypedExtrudedTool& tool, double profileTolerance) {
    return Convert(tool, profileTolerance);
}

// The tolerance is stored unchecked; a bad value raises only when a typed tool is visited.
TypedToGenericExtrudedConverter::TypedToGenericExtrudedConverter(double profileTolerance)
    : m_profileTolerance(profileTolerance) {}

void TypedToGenericExtrudedConverter::ConvertTyped(const hbTypedExtrudedTool& tool) {
    // Convert returns before the assignment takes place, so an exception keeps the earlier result.
    m_result = hbTypedExtrudedToGenericExtrudedConverter::Convert(tool, m_profileTolerance);
}

// Each typed kind needs its own overload, since a kind without one ends in Default and raises. The
// bodies can be alike because Convert works on the common base hbTypedExtrudedTool.
void TypedToGenericExtrudedConverter::Visit(const hbContourTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbDiamondTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbGrooveTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbHexagonalTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbOctagonalTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbRoundTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbPentagonalTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbSquareTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbParallelogramTurningTool& tool) { ConvertTyped(tool); }
void TypedToGenericExtrudedConverter::Visit(const hbTriangleTurningTool& tool) { ConvertTyped(tool); }

// The tolerance check sits in Convert, so a generic extruded tool is copied even when the
// tolerance is 0.
void TypedToGenericExtrudedConverter::Visit(const hbGenericExtrudedTool& tool) {
    m_result = misc::hbAutoPointer<hbGenericExtrudedTool>(new hbGenericExtrudedTool(tool));
}

void TypedToGenericExtrudedConverter::Default() {
    throw misc::hbException(0, L"cadcam::TypedToGenericExtrudedConverter::Default: Unsupported tool type.");
}

misc::hbAutoPointer<hbGenericExtrudedTool> ConvertToGenericExtruded(const hbTool& tool, double profileTolerance) {
    TypedToGenericExtrudedConverter converter(profileTolerance);
    tool.Accept(converter);
    // GetResult gives a reference into the local converter; returning by value copies the pointer
    // before the converter is destroyed.
    return converter.GetResult();
}

} // namespace cadcam
