#pragma once
// cadcam::hbToolPartDefinition<double>: one part of a tool (holder, arbor, cutting or
// non-cutting part) and the solid that gives its shape.
//
// A part owns its solid: every constructor, copy and assignment stores a deep copy made by
// the solid cloner, so two parts never share a solid. The part's unit system is the one its
// solid had when the part was made; a unit change of the part converts the solid from the
// solid's own unit system (relabel only when the factor is 1). Virtual operations, in this
// order (part of the interface): 0 destructor, 1 Scale, 2 Accept (abstract; each role calls
// its own Visit of hbToolPartDefinitionVisitor).
// Errors: an empty solid pointer in a copy, an assignment, Scale, GetHeight or
// GetPlanarBoundingBox raises misc::hbException code 0 "Accessing HB_NULL pointer".
#include <type_traits>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "geometry/hb2dBoundingBox.h"
#include "tools/parts/hbToolPartDefinitionVisitor.h"
#include "tools/solids/hbSolidDefinition.h"

namespace cadcam {

template <class T>
class hbToolPartDefinition : public measures::hbMeasurable {
    static_assert(std::is_same_v<T, double>, "tool parts exist for double only");

public:
    using SolidPointer = misc::hbAutoPointer<hbSolidDefinition<T>>;

    // Takes the solid's unit system and a deep copy of the solid.
    explicit hbToolPartDefinition(const hbSolidDefinition<T>& solid);
    // The given unit system (2141 unless 1 or 2) and a new, empty revolved solid in it.
    explicit hbToolPartDefinition(measures::hbUnitSystem units);
    // The source's unit system and a deep copy of its solid.
    hbToolPartDefinition(const hbToolPartDefinition& other);
    // Takes over the source's solid; the source is left without one.
    hbToolPartDefinition(hbToolPartDefinition&& other) noexcept;
    // Copies the unit system and replaces the solid by a deep copy of the source's; nothing
    // happens on self-assignment.
    hbToolPartDefinition& operator=(const hbToolPartDefinition& other);
    // Copies the unit system and takes over the source's solid.
    hbToolPartDefinition& operator=(hbToolPartDefinition&& other) noexcept;
    ~hbToolPartDefinition() override;

    // Converts the solid: ChangeUnits(units, factor == 1.0) on it.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    virtual void Accept(hbToolPartDefinitionVisitor<T>& visitor) const = 0;

    const SolidPointer& GetSolidDefinition() const { return m_solid; }
    // The solid's height (extent along the tool axis).
    T GetHeight() const;
    // Fills box with the solid's planar box and returns it.
    hb2dBoundingBox<T>& GetPlanarBoundingBox(hb2dBoundingBox<T>& box) const;

private:
    SolidPointer m_solid;
};

extern template class hbToolPartDefinition<double>;

} // namespace cadcam
