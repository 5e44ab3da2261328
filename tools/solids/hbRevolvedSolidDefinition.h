#pragma once
// cadcam::hbRevolvedSolidDefinition<double>: a half-profile revolved about the tool axis.
//
// The profile is a planar contour with x = radius (>= 0 after SetProfile) and y = height along
// the tool axis. SetProfile normalises what it is given:
//   - a closed profile is oriented counter-clockwise;
//   - an open profile whose two ends lie on the axis (|x| <= 1e-12) keeps or reverses its
//     member order so that, closed along the axis, it would run counter-clockwise (the
//     closing line is not stored);
//   - an open, continuous profile on the right of the axis that never rises is reversed;
//   - the profile is cut at the axis and only its part with x > 0 is kept (a member lying on
//     the axis is kept whole).
// The given contour and its members are never changed; the stored members are new objects.
// Measurements use the profile polygon made with the chord tolerance 0.01 (as a float).
// Virtual operations after the solid definition's eight (part of the interface):
//   8 SetProfile (polyline), 9 GetProfilePolyline (tolerance), 10 GetProfilePolyline (),
//   11 SetProfile (contour), 12 GetProfile, 13 GetMaxRadius, 14 GetLowestPoint.
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "tools/solids/hbSolidDefinition.h"

namespace cadcam {

template <class T>
class hbRevolvedSolidDefinition : public hbSolidDefinition<T> {
public:
    // An empty profile.
    explicit hbRevolvedSolidDefinition(measures::hbUnitSystem units);
    hbRevolvedSolidDefinition(const hb2dContour<T>& profile, measures::hbUnitSystem units);
    hbRevolvedSolidDefinition(const hb2dPolyLine<T>& profile, measures::hbUnitSystem units);
    hbRevolvedSolidDefinition(const hbRevolvedSolidDefinition& other);
    hbRevolvedSolidDefinition& operator=(const hbRevolvedSolidDefinition& other);

    // The profile scaled by factor about the origin.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // 0 for an empty profile polygon, else its extent in y ("Uninitialized bounding box used"
    // when its box is still empty).
    T GetHeight() const override;
    // The box of the profile polygon (empty for an empty profile).
    hb2dBoundingBox<T> GetPlanarBoundingBox() const override;
    // x and y from -R to R (R = GetMaxRadius), z over the profile's height from its lowest
    // point.
    hb3dBoundingBox<T> GetBoundingBox3d() const override;
    // Always empty.
    misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const override;

    // A contour of one line per segment of the polyline, then SetProfile of that contour.
    virtual void SetProfile(const hb2dPolyLine<T>& profile);
    // A new polygon of the profile at the chord tolerance.
    virtual hb2dPolyLine<T> GetProfilePolyline(T chordTolerance) const;
    // The same at 0.01 (as a float, 0.009999999776482582).
    virtual hb2dPolyLine<T> GetProfilePolyline() const;
    // Normalises and stores the profile (see the file comment).
    virtual void SetProfile(const hb2dContour<T>& profile);
    virtual const hb2dContour<T>& GetProfile() const;
    // The largest x of the profile polygon, at least 0.
    virtual T GetMaxRadius() const;
    // The smallest y of the profile polygon; 0 for an empty profile.
    virtual T GetLowestPoint() const;

private:
    hb2dContour<T> m_profile;
};

extern template class hbRevolvedSolidDefinition<double>;

} // namespace cadcam
