#pragma once
// cadcam::hbCuttingPartDefinition<double>: a part of an assembled tool that cuts.
// It has no fields of its own; Accept calls the visitor's cutting part (4) operation.
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam {

template <class T>
class hbCuttingPartDefinition : public hbToolPartDefinition<T> {
public:
    explicit hbCuttingPartDefinition(const hbSolidDefinition<T>& solid) : hbToolPartDefinition<T>(solid) {}
    hbCuttingPartDefinition(const hbCuttingPartDefinition&) = default;
    hbCuttingPartDefinition(hbCuttingPartDefinition&&) noexcept = default;
    hbCuttingPartDefinition& operator=(const hbCuttingPartDefinition&) = default;
    hbCuttingPartDefinition& operator=(hbCuttingPartDefinition&&) noexcept = default;
    ~hbCuttingPartDefinition() override = default;

    void Accept(hbToolPartDefinitionVisitor<T>& visitor) const override { visitor.Visit(*this); }
};

} // namespace cadcam
