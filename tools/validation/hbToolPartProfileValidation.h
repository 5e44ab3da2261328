#pragma once
// Checks of the half-profiles of revolved tool parts (arbor, holder, cutting part, non-cutting
// part) before a tool is accepted.
//
// A profile is a planar contour with x = radius and y = height along the tool axis; it is
// later revolved about the axis. Validate polygonizes it (chord tolerance 0.01 as a float),
// drops repeated points and checks that
//   - no point lies at x < -1e-6 (arbor 2208, holder 2209, cutting part 2206, non-cutting part
//     2207);
//   - the end segments leave the axis in the right direction and the horizontal lines from the
//     two end points back to the axis cross no other segment (2319 to 2322, reported as 2243
//     "Tool part contour not valid" with the specific error in its history).
// Profiles with no members or fewer than two distinct points are accepted; closed profiles
// and profiles whose both ends lie on the axis skip the end-segment checks. Every failure is
// an hbcadcamException. The objects hold no data: make one on the stack per check.
//
// Class chain, base first, with the virtual operations in this order (part of the interface):
//   hbProfileToShapeIf<double>:  ConvertProfile, AddCylinder, AddCone
//   hbProfileValidation:         Validate, ReportInvalidRadius, ReportInvalidHeight,
//                                CheckEndSegments, ReportReversedProfile, ReportNoBaseHeight,
//                                ReportNegativeX, ReportInvalidContour
//   hbToolPartProfileValidation: ReportInvalidPartContour
// and the four final classes hbArborValidation, hbHolderValidation, hbCuttingPartValidation,
// hbNonCuttingPartValidation, which differ only in their reports.
#include <type_traits>

#include "foundation/hbException.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// Walks a profile polyline and emits its pieces as cylinders and cones about the tool axis.
template <class T>
class hbProfileToShapeIf {
    static_assert(std::is_same_v<T, double>, "profile walks exist for double only");

public:
    // For each pair of consecutive points (previous, current): skipped when the heights differ
    // by at most 1e-6 (as a float); else height = current.y - previous.y (signed) and the pair
    // becomes AddCylinder(previous.x, height, previous.y) when the radii differ by at most that
    // tolerance, else AddCone(previous.x, current.x, height, previous.y).
    virtual void ConvertProfile(const hb2dPolyLine<T>& profile);
    // A cylinder of the radius from z to z + height.
    virtual void AddCylinder(T radius, T height, T z) = 0;
    // A cone from radius1 at z to radius2 at z + height.
    virtual void AddCone(T radius1, T radius2, T height, T z) = 0;

protected:
    hbProfileToShapeIf() = default;
    hbProfileToShapeIf(const hbProfileToShapeIf&) = default;
    hbProfileToShapeIf& operator=(const hbProfileToShapeIf&) = default;
    ~hbProfileToShapeIf() = default;
};

class hbProfileValidation : public hbProfileToShapeIf<double> {
public:
    // A height below 1e-6 (every downward step) calls ReportInvalidHeight.
    void AddCylinder(double radius, double height, double z) override;
    void AddCone(double radius1, double radius2, double height, double z) override;

    // The entry point: see the file comment.
    virtual void Validate(const hb2dContour<double>& profile);
    virtual void ReportInvalidRadius() = 0;
    // 2144 "Invalid Height in profile".
    virtual void ReportInvalidHeight();
    // The end-segment rules on a clean polyline of at least three points; raises 2319 (first
    // segment horizontal towards the axis), 2320 (last segment horizontal away from the axis),
    // 2321 and 2322 (the horizontal line from the first / last point to the axis meets another
    // segment; touching counts, parallel segments never do).
    virtual void CheckEndSegments(const hb2dPolyLine<double>& profile);
    // Called when the outermost segment across mid-height runs downward; no action here.
    virtual void ReportReversedProfile() {}
    // Called when the profile does not reach height 1e-6 from both sides; no action here.
    virtual void ReportNoBaseHeight() {}
    virtual void ReportNegativeX() = 0;
    // 2243 "Tool part contour not valid" with cause in its history.
    virtual void ReportInvalidContour(const misc::hbException& cause);

protected:
    hbProfileValidation() = default;
    hbProfileValidation(const hbProfileValidation&) = default;
    hbProfileValidation& operator=(const hbProfileValidation&) = default;
    ~hbProfileValidation() = default;
};

class hbToolPartProfileValidation : public hbProfileValidation {
public:
    // The part's own "contour not valid" error with cause in its history.
    virtual void ReportInvalidPartContour(const misc::hbException& cause) = 0;

protected:
    hbToolPartProfileValidation() = default;
    hbToolPartProfileValidation(const hbToolPartProfileValidation&) = default;
    hbToolPartProfileValidation& operator=(const hbToolPartProfileValidation&) = default;
    ~hbToolPartProfileValidation() = default;
};

class hbArborValidation final : public hbToolPartProfileValidation {
public:
    // 2136 "Invalid radius in arbor profile".
    void ReportInvalidRadius() override;
    // 2208 "Arbor profile must have only positive X values".
    void ReportNegativeX() override;
    // 2243 whose history starts with 2317 "Tool arbor contour not valid" and then cause.
    void ReportInvalidPartContour(const misc::hbException& cause) override;
};

class hbHolderValidation final : public hbToolPartProfileValidation {
public:
    // 2134 "Invalid radius in holder profile".
    void ReportInvalidRadius() override;
    // 2209 "Holder profile must have only positive X values".
    void ReportNegativeX() override;
    // 2243 whose history starts with 2318 "Tool holder contour not valid" and then cause.
    void ReportInvalidPartContour(const misc::hbException& cause) override;
};

class hbCuttingPartValidation final : public hbToolPartProfileValidation {
public:
    // 2198 "Invalid radius in cutting part profile".
    void ReportInvalidRadius() override;
    // 2206 "Cutting part profile must have only positive X values".
    void ReportNegativeX() override;
    // 2244 "Tool cutting part contour not valid" with cause.
    void ReportInvalidPartContour(const misc::hbException& cause) override;
};

class hbNonCuttingPartValidation final : public hbToolPartProfileValidation {
public:
    // 2199 "Invalid radius in non cutting part profile".
    void ReportInvalidRadius() override;
    // 2207 "Non cutting part profile must have only positive X values": a non-cutting part is
    // revolved like every other part, so a point across the axis is as wrong there.
    void ReportNegativeX() override;
    // 2245 "Tool non cutting part contour not valid" with cause.
    void ReportInvalidPartContour(const misc::hbException& cause) override;
};

} // namespace cadcam
