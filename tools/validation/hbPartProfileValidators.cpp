/*
 * Brings the profile of a revolved solid to the check class chosen as template argument, either
 * from a visited solid or from a part's solid through an extractor; a failed check leaves as an
 * exception.
 */
#include "tools/validation/hbPartProfileValidators.h"

#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidExtractor.h"
#include "tools/validation/hbToolPartProfileValidation.h"

namespace cadcam {
namespace {

// The profile of the part's solid, extracted as a revolved solid, passes Check.
template <class Check>
void ValidateShaftPart(const hbToolPartDefinition<double>& part) {
    hbRevolvedSolidExtractor<double> extractor;
    // Accept has to run before GetResult, because the double dispatch is what hands the solid to
    // the extractor.
    part.GetSolidDefinition()->Accept(extractor);
    Check check;
    check.Validate(extractor.GetResult().GetProfile());
}

} // namespace

template <class Check>
void hbRevolvedProfileValidator<Check>::Visit(const hbRevolvedSolidDefinition<double>& solid) {
    Check check;
    check.Validate(solid.GetProfile());
}

// Visit is defined in this .cpp, so each Check used by a validator class needs an instantiation
// here, or linking fails.
template class hbRevolvedProfileValidator<hbHolderValidation>;
template class hbRevolvedProfileValidator<hbArborValidation>;

void ValidateCuttingPart(const hbCuttingPartDefinition<double>& part) {
    ValidateShaftPart<hbCuttingPartValidation>(part);
}

void ValidateNonCuttingPart(const hbNonCuttingPartDefinition<double>& part) {
    ValidateShaftPart<hbNonCuttingPartValidation>(part);
}

} // namespace cadcam
