#pragma once
// Hole tools of the tool model (drills, centre drill, countersink, taps, counterbore, reamer),
// for the kind tests; the same arbor and holder as MillTools.h.
#include <memory>

#include "approximation/tests/MillTools.h"
#include "tools/revolved/hbCSink.h"
#include "tools/revolved/hbCntrBore.h"
#include "tools/revolved/hbCtrDrill.h"
#include "tools/revolved/hbDrill.h"
#include "tools/revolved/hbReamer.h"
#include "tools/revolved/hbSpotDrill.h"
#include "tools/revolved/hbTapLH.h"
#include "tools/revolved/hbTapRH.h"

namespace approximationtest {

// Tip angle in degrees (full included angle).
inline std::shared_ptr<const cadcam::hbDrill> Drill(double d, double angle, double lc, double lt) {
    return std::make_shared<const cadcam::hbDrill>(d, Holder(), lt, lc, Arbor(), angle, 1);
}
inline std::shared_ptr<const cadcam::hbSpotDrill> SpotDrill(double d, double angle, double lc, double lt) {
    return std::make_shared<const cadcam::hbSpotDrill>(d, Holder(), lt, lc, Arbor(), angle, 1);
}
// Tip angle t1 and second-cone angle t2 in degrees, pilot diameter dp, pilot height h.
inline std::shared_ptr<const cadcam::hbCtrDrill> CtrDrill(double d, double t1, double t2, double dp, double h,
                                                          double lc, double lt) {
    return std::make_shared<const cadcam::hbCtrDrill>(d, Holder(), lt, lc, Arbor(), t1, t2, dp, h, 1);
}
// Tip radius rt, included cone angle a in degrees.
inline std::shared_ptr<const cadcam::hbCSink> CSink(double d, double rt, double a, double lc, double lt) {
    return std::make_shared<const cadcam::hbCSink>(d, Holder(), lt, lc, Arbor(), rt, 0, a, 1);
}
inline std::shared_ptr<const cadcam::hbTapRH> TapRH(double d, double rt, double a, double lc, double lt) {
    return std::make_shared<const cadcam::hbTapRH>(d, Holder(), lt, lc, Arbor(), rt, 3, a, 5, 1);
}
inline std::shared_ptr<const cadcam::hbTapLH> TapLH(double d, double rt, double a, double lc, double lt) {
    return std::make_shared<const cadcam::hbTapLH>(d, Holder(), lt, lc, Arbor(), rt, 4, a, 6, 1);
}
inline std::shared_ptr<const cadcam::hbCntrBore> CntrBore(double d, double lc, double lt) {
    return std::make_shared<const cadcam::hbCntrBore>(d, Holder(), lt, lc, Arbor(), 1);
}
// Chamfer share k of the radius.
inline std::shared_ptr<const cadcam::hbReamer> Reamer(double d, double k, double lc, double lt) {
    return std::make_shared<const cadcam::hbReamer>(d, Holder(), lt, lc, Arbor(), k, 1);
}

} // namespace approximationtest
