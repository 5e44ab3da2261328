#pragma once
// cadcam::hbBarrelProfileApproximation<Tool>: the profile both barrel mills build once their
// corner fillet is known (hbBarrelFillet.h), with p the profile tolerance:
//
// 1. the bottom line from (0, p) to (bottom point x, p);
// 2. when the fillet radius rf > 1e-12, the fillet arc about the fillet centre, radius rf, from
//    270 degrees to the direction of the barrel point (plus 360 when that angle is smaller);
// 3. the barrel arc about the barrel centre, radius rb, from the direction of the barrel point
//    to the direction of Ptop = (Ru, Lc) (plus 360 when smaller); it ends on the barrel circle,
//    which need not pass through Ptop;
// 4. AddShoulder from Ptop; then the split at the cutting length.
//
// The fillet is computed on the line y = 0 while the bottom line runs at y = p, and the barrel
// arc need not end at Ptop: every step of more than 1e-12 between consecutive elements is
// bridged with a line (AppendBridged), so the profile is one chain: at p > 0 it steps down by p
// at the fillet, and it runs from the barrel arc's end to Ptop. The fillet arc starts at 270
// degrees for every rf > 1e-12: measured from the bottom line's end, a fillet smaller than p
// would start at the top of its circle and sweep about 270 degrees round it.
#include "approximation/hbBarrelFillet.h"
#include "approximation/hbDirectionAngle.h"
#include "approximation/hbTypedRevolvedApproximation.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

template <class Tool>
class hbBarrelProfileApproximation : public hbTypedRevolvedApproximation<Tool> {
protected:
    using Base = hbTypedRevolvedApproximation<Tool>;
    using Point = hbTPoint2d<double>;
    using typename Base::GeometryPointer;

    hbBarrelProfileApproximation(const Tool& tool, const double& tolerance, const double& profileTolerance)
        : Base(tool, tolerance, profileTolerance) {}

    // Builds the profile from the fillet F, the fillet radius rf, the barrel radius rb and the
    // upper radius Ru (all pulled by p), and splits it into the part contours.
    void BuildFromFillet(const hbBarrelFilletParameters& F, double rf, double rb, double Ru) {
        const double p = this->profileTolerance;
        const double Lc = this->typedTool.GetCuttingLength();
        const Point Fc = F.filletCenter;
        const Point T = F.barrelPoint;
        hb2dContour<double> profile;
        Base::AppendGeometry(profile, Base::MakeLine(Base::MakePoint(0, p), Base::MakePoint(F.bottomPoint.x, p)));
        if (rf > 1e-12) {
            const double s1 = 270;
            double s2 = DirectionAngle(T.x - Fc.x, T.y - Fc.y);
            Base::NormalizeAngle(s2);
            if (s1 > s2)
                s2 += 360;
            Base::AppendBridged(profile, GeometryPointer(new hb2dArc<double>(Fc, rf, s1, s2 - s1)));
        }
        const Point top(Ru, Lc);
        const Point Bc = F.barrelCenter;
        double s3 = DirectionAngle(T.x - Bc.x, T.y - Bc.y);
        double s4 = DirectionAngle(top.x - Bc.x, top.y - Bc.y);
        Base::NormalizeAngle(s3);
        Base::NormalizeAngle(s4);
        if (s3 > s4)
            s4 += 360;
        Base::AppendBridged(profile, GeometryPointer(new hb2dArc<double>(Bc, rb, s3, s4 - s3)));
        Base::AppendBridged(profile, this->AddShoulder(Base::MakePoint(top.x, top.y), this->typedTool));
        this->SplitProfile(profile, Lc, this->cuttingPartContour, this->nonCuttingPartContour);
    }
};

} // namespace cadcam
