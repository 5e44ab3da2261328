#include "toolmesh/diamond/hbOpticDiamondBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbcadcamException.h"
#include "geometry/hbMathKernels.h"
#include "toolmesh/diamond/hbClearanceFrame.h"
#include "toolmesh/diamond/hbDiamondPlanes.h"
#include "toolmesh/diamond/hbPlaneIntersector.h"

namespace cadcam {
namespace {

constexpr double degree = std::numbers::pi / 180;
// The smallest cosine of the rake and clearance angles (and of their sum for a cylindrical
// flank) taken: the nose centre lies R / cosine away, and angles of 90 degrees turned into
// radians leave a cosine of about 6e-17 instead of 0.
constexpr double smallestCosine = 1e-9;
// The largest and the smallest step between two nose angles.
constexpr double largestNoseStep = 3 * degree;
constexpr double smallestNoseStep = 1 * degree;

[[noreturn]] void Refuse(const misc::hbString& text) {
    throw misc::hbException(0, misc::hbString(L"hbOpticDiamondToolMeshCreator: ") + text);
}

misc::hbString Number(double value) { return misc::ToString(value, 0); }
misc::hbString Degrees(double radians) { return Number(radians / degree); }

// The higher (larger z) of two points; the first on equal z.
template <hbCoordinate T>
const hbTPoint3d<T>& Higher(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) {
    return b.z > a.z ? b : a;
}

// The number of nose angles: the step limited to [1, 3] degrees and by the chord tolerance on
// the sampling radius (the 3 degree step when either is not positive), then n = ceil(2 theta /
// step) made odd and at least 3.
int32_t NoseAngleCount(double tolerance, double samplingRadius, double edgeHalfAngle) {
    double step = largestNoseStep;
    if (tolerance > 0 && samplingRadius > 0)
        step = std::clamp(2 * std::acos(std::clamp(1 - tolerance / samplingRadius, 0.0, 1.0)), smallestNoseStep,
                          largestNoseStep);
    int32_t n = static_cast<int32_t>(std::ceil(2 * edgeHalfAngle / step));
    if (n % 2 == 0)
        ++n;
    return std::max(n, 3);
}

} // namespace

template <hbCoordinate T>
void CheckOpticDiamondBodyValues(const hbOpticDiamondBodyValues<T>& v) {
    for (const T value : {v.tolerance, v.profileTolerance, v.noseRadius, v.edgeHalfAngle, v.toolLength,
                          v.shankWidth, v.shankThickness, v.clearanceAngle, v.rakeAngle})
        if (!std::isfinite(value))
            Refuse(L"the tolerances, nose radius, edge half angle, tool length, shank width, shank thickness, "
                   L"clearance angle and rake angle must be finite numbers.");
    const double u = v.profileTolerance;
    if (!(v.noseRadius > v.profileTolerance))
        Refuse(L"the nose radius " + Number(v.noseRadius) + L" must be greater than the profile tolerance " +
               Number(u) + L".");
    if (!(v.shankWidth > 2 * u) || !(v.shankThickness > 2 * u))
        Refuse(L"the shank width " + Number(v.shankWidth) + L" and thickness " + Number(v.shankThickness) +
               L" must be greater than twice the profile tolerance " + Number(u) + L".");
    if (!(v.edgeHalfAngle >= 0 && v.edgeHalfAngle <= std::numbers::pi_v<T>))
        Refuse(L"the edge half angle " + Degrees(v.edgeHalfAngle) + L" must lie between 0 and 180 degrees.");
    const double gamma = v.clearanceAngle, beta = v.rakeAngle;
    if (!(FastCos(gamma) > smallestCosine) || !(FastCos(beta) > smallestCosine) ||
        (!v.conical && !(FastCos(gamma + beta) > smallestCosine)))
        Refuse(L"the clearance angle " + Degrees(gamma) + L" and the rake angle " + Degrees(beta) +
               (v.conical ? L" must each lie between -90 and 90 degrees."
                          : L" and their sum must each lie between -90 and 90 degrees."));
}

template <hbCoordinate T>
hbDiamondBodyPlanes<T> BuildDiamondBodyPlanes(const hbOpticDiamondBodyValues<T>& v) {
    using P = hbTPoint3d<T>;
    const T u = v.profileTolerance;
    hbClearanceFrame<T> frame;
    P noseCentre;
    BuildClearanceFrame(v.noseRadius, v.conical, v.clearanceAngle, v.rakeAngle, frame, noseCentre);
    hbDiamondPlanes<T> planes;
    BuildDiamondPlanes(v.edgeHalfAngle, v.toolLength, v.shankWidth, v.shankThickness, v.rakeAngle, v.clearanceAngle,
                       v.hasSideFace, frame, noseCentre, planes, u);

    hbDiamondBodyPlanes<T> body;
    body.split = planes[hbDiamondSplit];
    const hbPlane<T> flippedSplit{-planes[hbDiamondSplit].normal, -planes[hbDiamondSplit].d};
    body.nonCutting = {planes[hbDiamondFront], planes[hbDiamondBack], planes[hbDiamondTop],
                       planes[hbDiamondSideMinusY], planes[hbDiamondFlankMinus]};
    body.cutting = {planes[hbDiamondSplit], planes[hbDiamondBack], planes[hbDiamondRake],
                    planes[hbDiamondSideMinusY], planes[hbDiamondFlankMinus]};
    for (std::vector<hbPlane<T>>* list : {&body.nonCutting, &body.cutting}) {
        if (v.hasSideFace) {
            list->push_back(planes[hbDiamondSideFace]);
        } else {
            list->push_back(planes[hbDiamondFlankPlus]);
            list->push_back(planes[hbDiamondSidePlusY]);
        }
    }
    body.nonCutting.push_back(flippedSplit);

    // The flank's section by the back plane: its half width in y, where the side face crosses
    // the back plane, and the angle N of that crossing on the flank.
    const double R = v.noseRadius, du = u, gamma = v.clearanceAngle, beta = v.rakeAngle;
    const double xb = static_cast<double>(noseCentre.x) - v.shankThickness + du;
    const double halfWidth = v.conical ? R - du / FastCos(gamma) + FastTan(gamma) * xb : R - du;
    const double crossing = FastTan(gamma) * xb - du / FastCos(gamma);
    const double backAngle =
        halfWidth > 0 ? std::asin(std::clamp(crossing / halfWidth, -1.0, 1.0)) : -std::numbers::pi / 2;

    // The half width of the rake face's section of the clearance surface (written without
    // dividing by tan gamma, so that a conical flank of clearance angle 0 gives R - u too).
    double rho = R - du;
    if (v.conical) {
        const double Rs = R - du;
        const double m = (Rs * (FastCos(gamma) - FastSin(gamma) * FastTan(beta)) /
                              FastSin(beta + std::numbers::pi / 2 - gamma) +
                          Rs / FastCos(beta)) /
                         2;
        const double across = Rs - FastTan(gamma) * FastSin(beta) * m;
        const double along = Rs - FastCos(beta) * m;
        rho = std::sqrt(across * across - along * along);
    }
    rho = static_cast<T>(rho);
    // A section that is no ellipse (rho NaN) leaves the flank's half width.
    const double samplingRadius = rho > halfWidth ? rho : halfWidth;
    body.samplingRadius = static_cast<T>(samplingRadius);

    const double theta = v.edgeHalfAngle;
    const int32_t n = NoseAngleCount(v.tolerance, samplingRadius, theta);
    for (int32_t i = 0; i < n; ++i)
        body.noseAngles.push_back(static_cast<T>(i * 2 * theta / (n - 1) - theta));

    if (v.hasSideFace) {
        using Intersector = intersect::hbPlaneIntersector<T>;
        P a, b;
        const P c1 = Higher(Intersector::IntersectThreePlanes(a, planes[hbDiamondSideFace], planes[hbDiamondFront],
                                                              planes[hbDiamondSplit]),
                            Intersector::IntersectThreePlanes(b, planes[hbDiamondSideFace], planes[hbDiamondFront],
                                                              planes[hbDiamondFlankMinus]));
        const P c3 = Higher(Intersector::IntersectThreePlanes(a, planes[hbDiamondRake], planes[hbDiamondFlankMinus],
                                                              planes[hbDiamondFlankLine]),
                            Intersector::IntersectThreePlanes(b, planes[hbDiamondRake], planes[hbDiamondFlankMinus],
                                                              planes[hbDiamondSideFace]));
        hbMatrix4x4<T> quadric;
        BuildClearanceQuadric(quadric, frame, v.clearanceAngle, v.conical, u);
        P edge;
        if (!IntersectLineQuadric(quadric, Cross(planes[hbDiamondRake].normal, planes[hbDiamondSideFace].normal), c1,
                                  edge) ||
            c3.y > edge.y)
            edge = c3;
        const P foot = frame.centre + Dot(edge - frame.centre, frame.axis) * frame.axis;
        const P w = edge - foot;
        if (w.x == 0 && w.y == 0 && w.z == 0)
            throw hbcadcamException(2189);
        const T edgeAngle = static_cast<T>(std::asin(std::clamp(double(w.y) / double(Length(w)), -1.0, 1.0)));
        const T back = static_cast<T>(backAngle);
        if (-v.edgeHalfAngle < edgeAngle && edgeAngle < v.edgeHalfAngle)
            body.noseAngles.push_back(edgeAngle);
        if (-v.edgeHalfAngle < back && back < v.edgeHalfAngle)
            body.noseAngles.push_back(back);
        std::sort(body.noseAngles.begin(), body.noseAngles.end());
    }

    for (const T phi : body.noseAngles) {
        P x, g, m;
        frame.Evaluate(phi, x, g, m, u);
        const hbPlane<T> tangent = BuildPlane(m, x);
        body.nonCutting.push_back(tangent);
        body.cutting.push_back(tangent);
    }
    return body;
}

template void CheckOpticDiamondBodyValues(const hbOpticDiamondBodyValues<float>&);
template void CheckOpticDiamondBodyValues(const hbOpticDiamondBodyValues<double>&);
template hbDiamondBodyPlanes<float> BuildDiamondBodyPlanes(const hbOpticDiamondBodyValues<float>&);
template hbDiamondBodyPlanes<double> BuildDiamondBodyPlanes(const hbOpticDiamondBodyValues<double>&);

} // namespace cadcam
