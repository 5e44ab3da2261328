#pragma once
// cadcam::hbGenericTool: a tool assembled from placed parts: holders, arbors, non-cutting
// parts and cutting parts, each part with its own placement.
//
// A placement is a row-major 4x4 matrix applied to column vectors that moves the part from its
// own coordinates into tool coordinates; element [2][3] (the translation along the tool axis
// z) is the position of the part's base. Every placement is isometric (rotation and
// translation only), checked when the tool is made. Parts and placements are shared objects:
// copying the tool shares them. A unit change gives the tool new parts and placements of its
// own (converted copies; the translation is scaled, the rotation block kept), so tools that
// shared them are not affected; it converts all or nothing.
//
// Lengths are extents along the tool axis over some of the lists: from the lowest placed base
// to the highest placed base + part height; 0 when the lists are empty. GetHolder and
// GetArbor raise: "GetHolder's result is undefined for a GenericTool." and
// "GetArbor's result is undefined for a GenericTool." (misc::hbException code 0).
// Operations added after hbTool's (part of the interface): 9 GetHolders, 10 GetArbors,
// 11 GetCuttingParts, 12 GetNonCuttingParts, 13 GetHoldersLength, 14 GetArborsLength.
#include <utility>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/hbMatrix4x4.h"
#include "tools/base/hbTool.h"
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam {

class hbGenericTool : public hbTool {
public:
    // A part and its placement.
    using PlacedPart = std::pair<misc::hbAutoPointer<hbToolPartDefinition<double>>,
                                 misc::hbAutoPointer<hbMatrix4x4<double>>>;
    using PlacedParts = std::vector<PlacedPart>;

    // Shares the given parts and placements. Checks the placements of the arbors, holders,
    // cutting parts and non-cutting parts in this order: the first that is not isometric
    // raises misc::hbException "Non isometric matrix passed to hbGenericTool"; an empty
    // placement raises "Accessing HB_NULL pointer". The parts themselves are not checked.
    hbGenericTool(const PlacedParts& holders, const PlacedParts& arbors, const PlacedParts& nonCuttingParts,
                  const PlacedParts& cuttingParts, measures::hbUnitSystem units);
    // Shares every part and placement with other.
    hbGenericTool(const hbGenericTool& other);
    hbGenericTool& operator=(const hbGenericTool&) = delete;
    ~hbGenericTool() override;

    // Arbors, holders, cutting parts, non-cutting parts: each part replaced by a converted copy
    // (ChangeUnits(units, factor == 1.0), so each converts from its own units) and each
    // placement by a copy whose translation is multiplied by factor.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    // Extent over the cutting and non-cutting parts.
    double GetToolLength() const override;
    // Extent over the arbors, cutting parts and non-cutting parts.
    double GetOverallLength() const override;
    // Extent over the cutting parts.
    double GetCuttingLength() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    virtual const PlacedParts& GetHolders() const;
    virtual const PlacedParts& GetArbors() const;
    virtual const PlacedParts& GetCuttingParts() const;
    virtual const PlacedParts& GetNonCuttingParts() const;
    virtual double GetHoldersLength() const;
    virtual double GetArborsLength() const;

private:
    PlacedParts m_holders;
    PlacedParts m_arbors;
    PlacedParts m_nonCuttingParts;
    PlacedParts m_cuttingParts;
};

} // namespace cadcam
