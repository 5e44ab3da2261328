#pragma once
// Milling cutters of the tool model with their approximations, for the kind tests: each case
// keeps its tool alive beside the approximation that refers to it. All tools stand on an arbor
// of diameter 20 and height 40 and a holder of diameter 40 and height 60 (millimetres).
#include <functional>
#include <memory>
#include <string>

#include "approximation/hbRevolvedToolApproximation.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBarrelAdvancedMill.h"
#include "tools/revolved/hbBarrelMill.h"
#include "tools/revolved/hbBoreBar.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbChamferMill.h"
#include "tools/revolved/hbConvexTipMill.h"
#include "tools/revolved/hbDoveMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbFaceMill.h"
#include "tools/revolved/hbLolMill.h"
#include "tools/revolved/hbRadMill.h"
#include "tools/revolved/hbSlotMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbTaperMill.h"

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

// Corner radius c, dovetail angle alpha in degrees.
inline std::shared_ptr<const cadcam::hbDoveMill> DoveMill(double d, double c, double alpha, double lc, double lt) {
    return std::make_shared<const cadcam::hbDoveMill>(d, Holder(), lt, lc, Arbor(), c, alpha, 0, 1);
}
// Corner radius c of type 1 (0 gives type 0), taper angle beta in degrees.
inline std::shared_ptr<const cadcam::hbTaperMill> TaperMill(double d, double c, double beta, double lc, double lt) {
    return std::make_shared<const cadcam::hbTaperMill>(d, Holder(), lt, lc, Arbor(), c, beta, c == 0 ? 0 : 1, 1);
}
// Neck diameter n.
inline std::shared_ptr<const cadcam::hbLolMill> LolMill(double d, double n, double lc, double lt) {
    return std::make_shared<const cadcam::hbLolMill>(d, Holder(), lt, lc, Arbor(), n, 1);
}
// Kind parameters 1 to 5 (6 is not read by the profile).
inline std::shared_ptr<const cadcam::hbBarrelMill> BarrelMill(double d, double k1, double k2, double k3, double k4,
                                                              double k5, double lc, double lt) {
    return std::make_shared<const cadcam::hbBarrelMill>(d, Holder(), lt, lc, Arbor(), k1, k2, k3, k4, k5, 0, 1);
}
// Kind parameters 1, 2, 4, 6 and 7 (3 and the definitions are not read by the profile).
inline std::shared_ptr<const cadcam::hbBarrelAdvancedMill>
BarrelAdvancedMill(double d, double k1, double k2, double k4, double k6, double k7, double lc, double lt) {
    return std::make_shared<const cadcam::hbBarrelAdvancedMill>(d, Holder(), lt, lc, Arbor(), k1, k2, 0, k4, 0, k6, k7,
                                                                cadcam::hbBarrelAdvancedMill::FluteHeightDefinition{},
                                                                cadcam::hbBarrelAdvancedMill::AxialPositionDefinition{},
                                                                cadcam::hbBarrelAdvancedMill::RadialPositionDefinition{},
                                                                1);
}
// Corner radius c, convex tip radius rt, flatness radius.
inline std::shared_ptr<const cadcam::hbConvexTipMill> ConvexTipMill(double d, double c, double rt, double flat,
                                                                    double lc, double lt) {
    return std::make_shared<const cadcam::hbConvexTipMill>(d, Holder(), lt, lc, Arbor(), c, rt, flat, 1);
}
// Corner radius rc, side angle w in degrees.
inline std::shared_ptr<const cadcam::hbBoreBar> BoreBar(double d, double rc, double w, double lc, double lt) {
    return std::make_shared<const cadcam::hbBoreBar>(d, Holder(), lt, lc, Arbor(), rc, w, 0, 1);
}

} // namespace approximationtest
