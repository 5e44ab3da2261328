#pragma once
// cadcam::hbHolderDefinition<double>: the holder that clamps a tool (or its arbor) in the spindle.
// It has no fields of its own; Accept calls the visitor's holder (1) operation.
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam {

template <class T>
class hbHolderDefinition : public hbToolPartDefinition<T> {
public:
    explicit hbHolderDefinition(const hbSolidDefinition<T>& solid) : hbToolPartDefinition<T>(solid) {}
    // A new, empty revolved solid in the given unit system (2141 unless 1 or 2).
    explicit hbHolderDefinition(measures::hbUnitSystem units) : hbToolPartDefinition<T>(units) {}
    hbHolderDefinition(const hbHolderDefinition&) = default;
    hbHolderDefinition(hbHolderDefinition&&) noexcept = default;
    hbHolderDefinition& operator=(const hbHolderDefinition&) = default;
    hbHolderDefinition& operator=(hbHolderDefinition&&) noexcept = default;
    ~hbHolderDefinition() override = default;

    void Accept(hbToolPartDefinitionVisitor<T>& visitor) const override { visitor.Visit(*this); }
};

} // namespace cadcam
