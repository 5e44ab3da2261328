#pragma once

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbEndMill.h"

namespace cadcam {

template <class T>
class hbEndMillApproximation;

template <>
class hbEndMillApproximation<double> : public hbTypedRevolvedApproximation<hbEndMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbEndMillApproximation(const hbEndMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
