#pragma once
// calvex::hbkProfileRegion: the area inside a closed profile (hbkProfile2d.h), for the
// profile stocks.
//
// Containment is by winding number: a point is inside when the profile winds around it a
// non-zero number of times, whatever the profile's orientation. The winding number adds
// the angles that each element subtends as seen from the point; an arc subtends the angle of
// its chord plus a full turn (signed by the arc's direction) when the point lies between the
// arc and its chord. It is exact for points off the profile; points on it may go either way.
// Outward normals follow the profile's orientation (the sign of its enclosed area).
#include <cstddef>
#include <string>

#include "engine/hbkProfile2d.h"

namespace calvex {

class hbkProfileRegion {
public:
    // Validates a closed profile (ValidateProfile) that encloses a non-zero area; what names
    // it in errors.
    hbkProfileRegion(const hbkProfile& profile, const std::string& what);

    const hbkProfile& Elements() const { return m_profile; }
    bool Contains(hbkVec2 p) const;
    // Unit normal at point p of element e pointing out of the region.
    hbkVec2 OutwardNormal(std::size_t e, hbkVec2 p) const;
    // Whether point p, which lies on the circle of arc element e, lies on the arc itself
    // (its angle within the sweep, with an angular tolerance of 1e-9).
    bool OnArc(std::size_t e, hbkVec2 p) const;

    double Area() const { return m_area; } // signed: positive when counter-clockwise
    hbkVec2 Min() const { return m_min; }
    hbkVec2 Max() const { return m_max; }

private:
    hbkProfile m_profile;
    double m_area = 0;
    hbkVec2 m_min, m_max;
};

} // namespace calvex
