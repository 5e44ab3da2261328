#pragma once

#include "approximation/hbTypedRevolvedApproximation.h"
#include "tools/revolved/hbFaceMill.h"

namespace cadcam {

template <class T>
class hbFaceMillApproximation;

template <>
class hbFaceMillApproximation<double> : public hbTypedRevolvedApproximation<hbFaceMill> {
public:
    // Builds the arbor and holder contours, then the two part contours. Errors leave the
    // constructor.
    hbFaceMillApproximation(const hbFaceMill& tool, const double& tolerance, const double& profileTolerance);

protected:
    void Build() override;
};

} // namespace cadcam
