#pragma once

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbSpherMill.h"

namespace cadcam {

template <class T>
class hbSpherMillApproximation;

template <>
class hbSpherMillApproximation<double> : public hbTypedRevolvedApproximation<hbSpherMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbSpherMillApproximation(const hbSpherMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
