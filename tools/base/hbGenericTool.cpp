/*
 * Keeps a tool as four lists of shared part and placement pairs. Construction takes the lists and
 * then checks the placements; a unit change builds converted lists beside the old ones and swaps
 * them in once all four are ready. Lengths are not stored but worked out by Extent on each call
 * from the placements and part heights, so Scale has no derived value to refresh. The helpers
 * before the class methods do this work, and PartCopier uses the part visitor to copy a part whose
 * concrete type is known only at run time.
 */
#include "tools/base/hbGenericTool.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/validation/hbIsIsometric.h"
#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;

// A deep copy of a part in its own role.
class PartCopier : public hbToolPartDefinitionVisitor<double> {
public:
    // Set by whichever Visit the part selects and read after Accept returns. ScaledCopy makes a
    // new copier for each part.
    PartPointer copy;

    // Each overload names the concrete class in its new expression, since copying through the base
    // reference would lose the part's role. A new role needs its own overload here, or ScaledCopy
    // cannot copy it.
    void Visit(const hbHolderDefinition<double>& part) override { copy.Reset(new hbHolderDefinition<double>(part)); }
    void Visit(const hbArborDefinition<double>& part) override { copy.Reset(new hbArborDefinition<double>(part)); }
    void Visit(const hbNonCuttingPartDefinition<double>& part) override {
        copy.Reset(new hbNonCuttingPartDefinition<double>(part));
    }
    void Visit(const hbCuttingPartDefinition<double>& part) override {
        copy.Reset(new hbCuttingPartDefinition<double>(part));
    }
    // "Unknown tool part definition."
    void Visit(const hbToolPartDefinition<double>&) override { throw hbcadcamException(2184); }
};

void CheckPlacements(const hbGenericTool::PlacedParts& parts) {
    for (const auto& part : parts) {
        if (!IsIsometric(*part.second))
            throw misc::hbException(0, L"Non isometric matrix passed to hbGenericTool");
    }
}

// Converted copies of the parts and placements of one list.
hbGenericTool::PlacedParts ScaledCopy(const hbGenericTool::PlacedParts& parts, measures::hbUnitSystem units,
                                      double factor) {
    // The source list is only read, so an exception at any part leaves the caller's list untouched
    // and drops the partial result.
    hbGenericTool::PlacedParts result;
    result.reserve(parts.size());
    for (const auto& [part, placement] : parts) {
        PartCopier copier;
        part->Accept(copier);
        // The copy converts itself from its own units. The flag is true only for a factor of
        // exactly 1.0, where the lengths keep their values.
        copier.copy->ChangeUnits(units, factor == 1.0);
        hbMatrix4x4<double> moved = *placement;
        // Column 3 of rows 0 to 2 is the translation. With factor 25.4, a part based at z = 2
        // moves to z = 50.8. Scaling the rotation block too would make the placement non-isometric
        // and break the rule checked at construction.
        for (int row = 0; row < 3; ++row)
            moved[row][3] *= factor;
        result.emplace_back(copier.copy, misc::hbAutoPointer<hbMatrix4x4<double>>(new hbMatrix4x4<double>(moved)));
    }
    return result;
}

// From the lowest base to the highest base + height over the lists; 0 when all are empty.
double Extent(std::initializer_list<const hbGenericTool::PlacedParts*> lists) {
    // Starting values beyond any real coordinate, so the first part replaces both. They must not
    // reach the result: their difference overflows to minus infinity, which is why the any flag
    // guards the return.
    double top = -1e308;
    double bottom = 1e308;
    bool any = false;
    for (const auto* list : lists) {
        for (const auto& [part, placement] : *list) {
            // Gaps between parts count towards the extent. Parts at z = 0 with height 10 and at z
            // = 40 with height 5 give bottom 0, top 45 and a result of 45.
            const double z = (*placement)[2][3];
            const double height = part->GetHeight();
            bottom = std::min(bottom, z);
            top = std::max(top, z + height);
            any = true;
        }
    }
    return any ? top - bottom : 0.0;
}

} // namespace

hbGenericTool::hbGenericTool(const PlacedParts& holders, const PlacedParts& arbors, const PlacedParts& nonCuttingParts,
                             const PlacedParts& cuttingParts, measures::hbUnitSystem units)
    : hbTool(units), m_holders(holders), m_arbors(arbors), m_nonCuttingParts(nonCuttingParts),
      m_cuttingParts(cuttingParts) {
    // The members are already built here, so a throw from a check destroys them and releases their
    // hold on the shared parts.
    CheckPlacements(m_arbors);
    CheckPlacements(m_holders);
    CheckPlacements(m_cuttingParts);
    CheckPlacements(m_nonCuttingParts);
}

// Sharing is sound because Scale replaces list entries and never alters the objects they point to.
hbGenericTool::hbGenericTool(const hbGenericTool& other) = default;

hbGenericTool::~hbGenericTool() = default;

void hbGenericTool::Scale(measures::hbUnitSystem units, const double& factor) {
    PlacedParts arbors = ScaledCopy(m_arbors, units, factor);
    PlacedParts holders = ScaledCopy(m_holders, units, factor);
    PlacedParts cuttingParts = ScaledCopy(m_cuttingParts, units, factor);
    PlacedParts nonCuttingParts = ScaledCopy(m_nonCuttingParts, units, factor);
    // Nothing has changed up to this point, and swapping vectors does not throw, so the tool
    // converts completely or not at all. The old lists are released when the locals go out of
    // scope.
    m_arbors.swap(arbors);
    m_holders.swap(holders);
    m_cuttingParts.swap(cuttingParts);
    m_nonCuttingParts.swap(nonCuttingParts);
}

// A list may hold no holder or several, so there is no single part to return; callers use
// GetHolders instead.
const hbToolPartDefinition<double>& hbGenericTool::GetHolder() const {
    throw misc::hbException(0, L"GetHolder's result is undefined for a GenericTool.");
}

const hbToolPartDefinition<double>& hbGenericTool::GetArbor() const {
    throw misc::hbException(0, L"GetArbor's result is undefined for a GenericTool.");
}

double hbGenericTool::GetToolLength() const { return Extent({&m_nonCuttingParts, &m_cuttingParts}); }

double hbGenericTool::GetOverallLength() const { return Extent({&m_arbors, &m_cuttingParts, &m_nonCuttingParts}); }

double hbGenericTool::GetCuttingLength() const { return Extent({&m_cuttingParts}); }

void hbGenericTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

void hbGenericTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

const hbGenericTool::PlacedParts& hbGenericTool::GetHolders() const { return m_holders; }

const hbGenericTool::PlacedParts& hbGenericTool::GetArbors() const { return m_arbors; }

const hbGenericTool::PlacedParts& hbGenericTool::GetCuttingParts() const { return m_cuttingParts; }

const hbGenericTool::PlacedParts& hbGenericTool::GetNonCuttingParts() const { return m_nonCuttingParts; }

double hbGenericTool::GetHoldersLength() const { return Extent({&m_holders}); }

double hbGenericTool::GetArborsLength() const { return Extent({&m_arbors}); }

} // namespace cadcam
