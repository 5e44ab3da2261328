/*
 * Turns a tool of any supported branch into a new hbGenericTool by double dispatch. Convert passes
 * a dispatcher to the tool's Accept, and the Visit overload that is reached writes its product
 * through a reference into Convert's local result. Wire and extruded tools are built here, the
 * latter by way of a temporary generic extruded tool whose parts are copied. Revolved and sawing
 * tools go through two function pointers shared by the whole process, so these have to be
 * registered before the first such tool is converted.
 */
#include "tools/conversion/hbToolToGenericToolConverter.h"

#include <atomic>
#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/hbMathKernels.h"
#include "tools/base/hbExtrudedTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/classify/hbCasting2TypedExtrudedToolChecker.h"
#include "tools/cloner/hbMinCornerRadius.h"
#include "tools/cloner/hbToolCloner.h"
#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/special/hbOpticDiamondTool.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;
using PlacementPointer = misc::hbAutoPointer<hbMatrix4x4<double>>;

// Half of the angle (radians) of the corner arc whose sagitta is the profile tolerance of a
// turning tool: 5 degrees.
constexpr double halfChordAngle = 0.08726646259971647;

// Finds the generic extruded tool among the extruded kinds; leaves the pointer null for any
// other kind.
class GenericExtrudedToolGetter : public hbToolVisitor {
public:
    using hbToolVisitor::Visit;
    // Keeps only the address, so the pointer is good for as long as the visited tool lives.
    void Visit(const hbGenericExtrudedTool& tool) override { m_tool = &tool; }
    // Does nothing on purpose: another kind is no error at this point, and AsGenericExtruded
    // decides what a null result means.
    void Default() override {}

    const hbGenericExtrudedTool* GetTool() const { return m_tool; }

private:
    const hbGenericExtrudedTool* m_tool = nullptr;
};

// The generic extruded tool that stands for an extruded tool: the conversion of a typed
// turning tool, or a clone of a generic extruded tool (hbToolCloner; an abstract class raises
// its error).
misc::hbAutoPointer<hbTool> WorkingTool(const hbExtrudedTool& tool) {
    // Only typed tools have outlines that still need polygonizing, so only they need a tolerance.
    // It scales with the smallest corner radius, which keeps small corners from being flattened. A
    // radius of 0 would give a tolerance of 0, which the conversion refuses with an exception.
    if (hbToolCaster::IsTypedExtruded(tool)) {
        const double radius = hbTurningToolHelper::GetMinCornerRadius(hbToolCaster::CastToTypedExtruded(tool));
        return ConvertToGenericExtruded(tool, TurningProfileTolerance(radius));
    }
    return CloneTool(tool);
}

// The working tool as a generic extruded tool; an empty pointer, or a tool of another kind,
// raises "Accessing HB_NULL pointer".
const hbGenericExtrudedTool& AsGenericExtruded(const misc::hbAutoPointer<hbTool>& working) {
    GenericExtrudedToolGetter getter;
    working->Accept(getter);
    if (!getter.GetTool())
        misc::ThrowNullPointerAccess();
    // The reference points into the object held by working, so the caller must keep that pointer
    // alive while it reads the parts.
    return *getter.GetTool();
}

PlacementPointer Identity() { return PlacementPointer(new hbMatrix4x4<double>()); }

// Constant initialization puts the null values in place before any dynamic initializer runs, so a
// registration made during static start-up is not overwritten later.
constinit std::atomic<decltype(hbGenericToolBranchConversions::revolved)> revolvedConversion{nullptr};
constinit std::atomic<decltype(hbGenericToolBranchConversions::sawing)> sawingConversion{nullptr};

[[noreturn]] void ThrowNotRegistered(const wchar_t* kind) {
    throw misc::hbException(0, misc::hbString(L"cadcam::hbToolToGenericToolConverter: converting a ") + kind +
                                   L" tool to a generic tool is not available: the tool mesh library has not "
                                   L"registered its conversions.");
}

} // namespace

// Both entries are replaced on each call, so passing only a revolved conversion clears the sawing
// one. To change a single entry, start from the value of GetGenericToolBranchConversions. Each
// pointer is stored atomically by itself, but the pair is not: a reader on another thread can see
// one new and one old entry.
void SetGenericToolBranchConversions(const hbGenericToolBranchConversions& conversions) {
    revolvedConversion.store(conversions.revolved);
    sawingConversion.store(conversions.sawing);
}

hbGenericToolBranchConversions GetGenericToolBranchConversions() {
    return {revolvedConversion.load(), sawingConversion.load()};
}

// The absolute value keeps the tolerance positive for a negative radius, since the conversion
// rejects negative tolerances. A radius of 0.4 gives about 0.0038053 x 0.4 = 0.001522.
double TurningProfileTolerance(double minCornerRadius) {
    return (1 - FastCos(halfChordAngle)) * std::abs(minCornerRadius);
}

// The dispatcher holds a reference to result, so result is declared first and outlives it. An
// exception from a visit leaves through Accept and nothing is returned.
misc::hbAutoPointer<hbGenericTool> hbToolToGenericToolConverter::Convert(const hbTool& tool) {
    misc::hbAutoPointer<hbGenericTool> result;
    GenericToolConvertDispatcher dispatcher(result);
    tool.Accept(dispatcher);
    return result;
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbOpticDiamondTool& tool) {
    // The four lists are holders, arbors, non-cutting parts and cutting parts, in this order. Only
    // the unit system is taken from the tool.
    m_result = misc::hbAutoPointer<hbGenericTool>(new hbGenericTool({}, {}, {}, {}, tool.GetUnitSystem()));
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbGenericTool& tool) {
    m_result = misc::hbAutoPointer<hbGenericTool>(new hbGenericTool(tool));
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbSawingTool& tool) {
    // Loaded once into a local, so that the pointer tested is the pointer called even if another
    // thread unregisters it in between.
    const auto convert = sawingConversion.load();
    if (!convert)
        ThrowNotRegistered(L"sawing");
    m_result = convert(tool);
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbWireTool& tool) {
    // The last argument tells a wire from a laser beam; diameter and length are handed over in
    // both cases.
    const hbWireSolidDefinition<double> wire(static_cast<double>(tool.GetWireDiameter()),
                                             static_cast<double>(tool.GetWireLength()), tool.GetUnitSystem(),
                                             tool.IsWire());
    const hbGenericTool::PlacedPart cutting{PartPointer(new hbCuttingPartDefinition<double>(wire)), Identity()};
    m_result = misc::hbAutoPointer<hbGenericTool>(new hbGenericTool({}, {}, {}, {cutting}, tool.GetUnitSystem()));
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbExtrudedTool& tool) {
    // The working tool must stay alive to the end of this method, because extruded refers into it.
    // The parts below are new objects copied from it, so the result does not need it afterwards.
    const misc::hbAutoPointer<hbTool> working = WorkingTool(tool);
    const hbGenericExtrudedTool& extruded = AsGenericExtruded(working);
    const PlacementPointer placement = Identity();
    const hbGenericTool::PlacedPart cutting{
        PartPointer(new hbCuttingPartDefinition<double>(extruded.GetCuttingPart())), placement};
    // The solids are dereferenced here, so arbor and holder must each have one. A converted
    // turning tool meets this for the arbor with its zero-size default, and the result therefore
    // still lists one arbor.
    const hbGenericTool::PlacedPart arbor{
        PartPointer(new hbArborDefinition<double>(*extruded.GetArbor().GetSolidDefinition())), placement};
    const hbGenericTool::PlacedPart holder{
        PartPointer(new hbHolderDefinition<double>(*extruded.GetHolder().GetSolidDefinition())), placement};
    m_result = misc::hbAutoPointer<hbGenericTool>(
        new hbGenericTool({holder}, {arbor}, {}, {cutting}, tool.GetUnitSystem()));
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbRevolvedTool& tool) {
    // A single load for the same reason as with sawing tools; the result is assigned only after
    // the conversion has returned.
    const auto convert = revolvedConversion.load();
    if (!convert)
        ThrowNotRegistered(L"revolved");
    m_result = convert(tool);
}

void hbToolToGenericToolConverter::GenericToolConvertDispatcher::Visit(const hbTool&) {
    throw misc::hbException(0, L"Unknown tool in hbToolToGenericToolConverter!");
}

} // namespace cadcam
