#pragma once
// cadcam::hbNonCuttingPartDefinition<double>: a part of an assembled tool that does not cut (a shank, a neck).
// It has no fields of its own; Accept calls the visitor's non-cutting part (3) operation.
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam {

template <class T>
class hbNonCuttingPartDefinition : public hbToolPartDefinition<T> {
public:
    explicit hbNonCuttingPartDefinition(const hbSolidDefinition<T>& solid) : hbToolPartDefinition<T>(solid) {}
    hbNonCuttingPartDefinition(const hbNonCuttingPartDefinition&) = default;
    hbNonCuttingPartDefinition(hbNonCuttingPartDefinition&&) noexcept = default;
    hbNonCuttingPartDefinition& operator=(const hbNonCuttingPartDefinition&) = default;
    hbNonCuttingPartDefinition& operator=(hbNonCuttingPartDefinition&&) noexcept = default;
    ~hbNonCuttingPartDefinition() override = default;

    void Accept(hbToolPartDefinitionVisitor<T>& visitor) const override { visitor.Visit(*this); }
};

} // namespace cadcam
