#pragma once
// The profile checks of the parts of revolved and sawing tools and of the shaft parts of
// generic revolved tools.
//
// The holder and arbor validators of hbRevolvedTool and hbSawingTool are solid-definition
// visitors: a revolved solid has its profile checked as a holder (arbor) profile, every other
// solid kind passes unchecked. ValidateCuttingPart and ValidateNonCuttingPart require a
// revolved solid (the revolved-solid extractor's code otherwise: wire 2173, contour turning
// 3414, turning 2030, mesh 2172, extruded 2171, base 2177) and check its profile. An empty
// solid pointer raises "Accessing HB_NULL pointer".
#include "tools/base/hbRevolvedTool.h"
#include "tools/base/hbSawingTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

// Acts on a revolved solid only: runs Check on its profile.
template <class Check>
class hbRevolvedProfileValidator : public hbSolidDefinitionVisitorGetter<double> {
public:
    void Visit(const hbWireSolidDefinition<double>&) override {}
    void Visit(const hbContourTurningSolidDefinition<double>&) override {}
    void Visit(const hbTurningSolidDefinition<double>&) override {}
    void Visit(const hbMeshSolidDefinition<double>&) override {}
    void Visit(const hbExtrudedSolidDefinition<double>&) override {}
    void Visit(const hbRevolvedSolidDefinition<double>& solid) override;
    void Visit(const hbSolidDefinition<double>&) override {}
};

class hbHolderValidation;
class hbArborValidation;

class hbRevolvedTool::HolderValidator : public hbRevolvedProfileValidator<hbHolderValidation> {};
class hbRevolvedTool::ArborValidator : public hbRevolvedProfileValidator<hbArborValidation> {};
class hbSawingTool::HolderValidator : public hbRevolvedProfileValidator<hbHolderValidation> {};

void ValidateCuttingPart(const hbCuttingPartDefinition<double>& part);
void ValidateNonCuttingPart(const hbNonCuttingPartDefinition<double>& part);

} // namespace cadcam
