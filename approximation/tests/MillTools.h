#pragma once
// Milling cutters of the tool model with their approximations, for the kind tests: each case
// keeps its tool alive beside the approximation that refers to it. All tools stand on an arbor
// of diameter 20 and height 40 and a holder of diameter 40 and height 60 (millimetres).
#include <functional>
#include <memory>
#include <string>

#include "approximation/hbRevolvedToolApproximation.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbChamferMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbFaceMill.h"
#include "tools/revolved/hbRadMill.h"
#include "tools/revolved/hbSlotMill.h"
#include "tools/revolved/hbSpherMill.h"

namespace approximationtest {

inline const cadcam::hbHolderDefinition<double>& Holder() {
    static const cadcam::hbHolderDefinition<double> holder = cadcam::CreateCylindricalHolder(40, 60, 1);
    return holder;
}
inline const cadcam::hbArborDefinition<double>& Arbor() {
    static const cadcam::hbArborDefinition<double> arbor = cadcam::CreateCylindricalArbor(20, 40, 1);
    return arbor;
}

// A tool and its approximation; the approximation refers to the tool.
struct Approximated {
    std::shared_ptr<const cadcam::hbTool> tool;
    std::shared_ptr<const cadcam::hbRevolvedToolApproximation<double>> approximation;
};

// Builds the tool, then its approximation of the given kind at chord tolerance 0.01.
template <class Approximation, class Tool>
Approximated Approximate(std::shared_ptr<const Tool> tool, double profileTolerance) {
    auto approximation = std::make_shared<const Approximation>(*tool, 0.01, profileTolerance);
    return {tool, approximation};
}

inline std::shared_ptr<const cadcam::hbEndMill> EndMill(double d, double lc, double lt) {
    return std::make_shared<const cadcam::hbEndMill>(d, Holder(), lt, lc, Arbor(), 1);
}
inline std::shared_ptr<const cadcam::hbBullMill> BullMill(double d, double r, double lc, double lt) {
    return std::make_shared<const cadcam::hbBullMill>(d, Holder(), lt, lc, Arbor(), r, 1);
}
inline std::shared_ptr<const cadcam::hbSpherMill> SpherMill(double d, double lc, double lt) {
    return std::make_shared<const cadcam::hbSpherMill>(d, Holder(), lt, lc, Arbor(), 1);
}
// Angle A between flank and axis in degrees, upper diameter du.
inline std::shared_ptr<const cadcam::hbChamferMill> ChamferMill(double d, double r, double a, double du, double lc,
                                                                double lt) {
    return std::make_shared<const cadcam::hbChamferMill>(d, Holder(), lt, lc, Arbor(), r, a, 0, du, 1);
}
// Outer diameter du, flank angle A between flank and axis in degrees.
inline std::shared_ptr<const cadcam::hbFaceMill> FaceMill(double d, double r, double a, double du, double lc,
                                                          double lt) {
    return std::make_shared<const cadcam::hbFaceMill>(d, Holder(), lt, lc, Arbor(), r, du, a, 0, 1);
}
inline std::shared_ptr<const cadcam::hbRadMill> RadMill(double d, double r, double lc, double lt) {
    return std::make_shared<const cadcam::hbRadMill>(d, Holder(), lt, lc, Arbor(), r, 1);
}
inline std::shared_ptr<const cadcam::hbSlotMill> SlotMill(double d, double r, double lc, double lt) {
    return std::make_shared<const cadcam::hbSlotMill>(d, Holder(), lt, lc, Arbor(), r, 0, 1);
}

} // namespace approximationtest
