#pragma once

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbRadMill.h"

namespace cadcam {

template <class T>
class hbRadMillApproximation;

template <>
class hbRadMillApproximation<double> : public hbTypedRevolvedApproximation<hbRadMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbRadMillApproximation(const hbRadMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
