#pragma once
// cadcam::hbArborDefinition<double>: the arbor between the holder and the tool.
// It has no fields of its own; Accept calls the visitor's arbor (2) operation.
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam {

template <class T>
class hbArborDefinition : public hbToolPartDefinition<T> {
public:
    explicit hbArborDefinition(const hbSolidDefinition<T>& solid) : hbToolPartDefinition<T>(solid) {}
    // A new, empty revolved solid in the given unit system (2141 unless 1 or 2).
    explicit hbArborDefinition(measures::hbUnitSystem units) : hbToolPartDefinition<T>(units) {}
    hbArborDefinition(const hbArborDefinition&) = default;
    hbArborDefinition(hbArborDefinition&&) noexcept = default;
    hbArborDefinition& operator=(const hbArborDefinition&) = default;
    hbArborDefinition& operator=(hbArborDefinition&&) noexcept = default;
    ~hbArborDefinition() override = default;

    void Accept(hbToolPartDefinitionVisitor<T>& visitor) const override { visitor.Visit(*this); }
};

} // namespace cadcam
