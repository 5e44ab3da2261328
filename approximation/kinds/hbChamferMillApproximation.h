#pragma once

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbChamferMill.h"

namespace cadcam {

template <class T>
class hbChamferMillApproximation;

template <>
class hbChamferMillApproximation<double> : public hbTypedRevolvedApproximation<hbChamferMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbChamferMillApproximation(const hbChamferMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
