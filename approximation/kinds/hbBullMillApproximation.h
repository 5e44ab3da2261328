#pragma once

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbBullMill.h"

namespace cadcam {

template <class T>
class hbBullMillApproximation;

template <>
class hbBullMillApproximation<double> : public hbTypedRevolvedApproximation<hbBullMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbBullMillApproximation(const hbBullMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
