#pragma once
// cadcam::hbCountersinkProfileApproximation<Tool>: the profile shared by the countersink and
// both taps (a tap's thread is not drawn, so a right-hand and a left-hand tap give the
// countersink's profile): diameter D, tip radius Rt (kind parameter 1), included cone angle A
// in degrees (kind parameter 3); the other kind parameters are not read.
//
// With p the profile tolerance: r = D / 2 - p, q = max(Rt - p, 0), s = 90 - A / 2 (the flank's
// rise above the horizontal).
//
// 1. When q > 1e-12, the tip arc about (0, Rt), radius q, from 270 degrees sweeping s, from
//    (0, p) to Pa = (sin s * q, (1 - cos s) * q + p); otherwise no arc and Pa = (0, p). At
//    A = 180 the arc has zero sweep and is appended all the same (a point-like arc at (0, p)).
// 2. The flank from Pa to P2 = (r, tan s * (r - Pa.x) + Pa.y).
// 3. The side from P2 to (r, tool length). The shoulder is not read.
// 4. The split at the cutting length.
//
// Errors: r <= 1e-12 (or not a number) raises misc::hbException code 0 "profile tolerance
// larger than toolRadius" before anything is built. The tool model keeps A in [1, 180] and Rt
// in [0, D / 2] (within 1e-6).
#include "approximation/hbTypedRevolvedApproximation.h"
#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

template <class Tool>
class hbCountersinkProfileApproximation : public hbTypedRevolvedApproximation<Tool> {
protected:
    using Base = hbTypedRevolvedApproximation<Tool>;
    using typename Base::GeometryPointer;
    using typename Base::PointPointer;

    hbCountersinkProfileApproximation(const Tool& tool, const double& tolerance, const double& profileTolerance)
        : Base(tool, tolerance, profileTolerance) {}

    void Build() override {
        const double p = this->profileTolerance;
        const double r = this->typedTool.GetDiameter() * 0.5 - p;
        if (!(r > 1e-12))
            throw misc::hbException(0, L"profile tolerance larger than toolRadius");
        const double Rt = this->typedTool.GetKindParameter1Ref();
        const double A = this->typedTool.GetKindParameter3Ref();
        double q = Rt - p;
        if (q < 0)
            q = 0;
        const double s = 90 - A * 0.5;
        const double radians = s * 0.017453292519943295;

        hb2dContour<double> profile;
        const PointPointer P0 = Base::MakePoint(0, p);
        PointPointer Pa = P0;
        if (q > 1e-12) {
            Base::AppendGeometry(profile, GeometryPointer(new hb2dArc<double>(hbTPoint2d<double>(0, Rt), q, 270, s)));
            Pa = Base::MakePoint(FastSin(radians) * q, (1 - FastCos(radians)) * q + p);
        }
        const hbTPoint2d<double> a = Pa->GetPoint();
        const PointPointer P2 = Base::MakePoint(r, FastTan(radians) * (r - a.x) + a.y);
        const PointPointer P3 = Base::MakePoint(r, this->typedTool.GetToolLength());
        Base::AppendGeometry(profile, Base::MakeLine(Pa, P2));
        Base::AppendGeometry(profile, Base::MakeLine(P2, P3));
        this->SplitProfile(profile, this->typedTool.GetCuttingLength(), this->cuttingPartContour,
                             this->nonCuttingPartContour);
    }
};

} // namespace cadcam
