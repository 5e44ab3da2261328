/*
 * Keeps one half-profile and measures it through a polygon built afresh for each question. Both
 * profile constructors and the polyline setter end in the contour form of SetProfile, which turns,
 * cuts and stores the profile. Copying, assignment and Scale write the stored profile directly and
 * rely on it being normalised already. GetBoundingBox3d combines the radius, lowest point and
 * height, each of which polygonizes again.
 */
#include "tools/solids/hbRevolvedSolidDefinition.h"

#include <algorithm>
#include <cmath>

#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbContourChecks.h"
#include "geometry/planar/hbContourServices.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/splitting/hb2dContourSplit.h"
#include "geometry/transform/hbContourTransformation.h"
#include "tools/solids/hbUniformScaling.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {
namespace {

constexpr double kDefaultChordTolerance = static_cast<double>(0.01f);
constexpr double kOnAxis = 1e-12;

} // namespace

template <class T>
hbRevolvedSolidDefinition<T>::hbRevolvedSolidDefinition(measures::hbUnitSystem units) : hbSolidDefinition<T>(units) {}

template <class T>
hbRevolvedSolidDefinition<T>::hbRevolvedSolidDefinition(const hb2dContour<T>& profile, measures::hbUnitSystem units)
    : hbSolidDefinition<T>(units) {
    // During construction a virtual call stops at this class, so an override of SetProfile in a
    // derived class does not run here.
    SetProfile(profile);
}

template <class T>
hbRevolvedSolidDefinition<T>::hbRevolvedSolidDefinition(const hb2dPolyLine<T>& profile, measures::hbUnitSystem units)
    : hbSolidDefinition<T>(units) {
    SetProfile(profile);
}

template <class T>
hbRevolvedSolidDefinition<T>::hbRevolvedSolidDefinition(const hbRevolvedSolidDefinition& other)
    : hbSolidDefinition<T>(other), m_profile(other.GetProfile()) {}

template <class T>
hbRevolvedSolidDefinition<T>& hbRevolvedSolidDefinition<T>::operator=(const hbRevolvedSolidDefinition& other) {
    hbSolidDefinition<T>::operator=(other);
    m_profile = other.m_profile;
    return *this;
}

template <class T>
void hbRevolvedSolidDefinition<T>::Scale(measures::hbUnitSystem, const double& factor) {
    // Scaling about the origin leaves x = 0 where it is, so a positive factor keeps the profile's
    // side of the axis and its direction, and SetProfile need not run again.
    m_profile = TransformContour(m_profile, UniformScaling(factor));
}

template <class T>
hb2dPolyLine<T> hbRevolvedSolidDefinition<T>::GetProfilePolyline(T chordTolerance) const {
    hb2dPolyLine<T> polygon;
    Polygonize(m_profile, polygon, chordTolerance);
    return polygon;
}

template <class T>
hb2dPolyLine<T> hbRevolvedSolidDefinition<T>::GetProfilePolyline() const {
    return GetProfilePolyline(T(kDefaultChordTolerance));
}

template <class T>
T hbRevolvedSolidDefinition<T>::GetHeight() const {
    const hb2dPolyLine<T> polygon = GetProfilePolyline();
    if (polygon.GetPoints().empty())
        return 0;
    const hb2dBoundingBox<T>& box = polygon.GetBoundingBox();
    box.CheckInitialized();
    return box.max.y - box.min.y;
}

template <class T>
hb2dBoundingBox<T> hbRevolvedSolidDefinition<T>::GetPlanarBoundingBox() const {
    return GetProfilePolyline().GetBoundingBox();
}

template <class T>
hb3dBoundingBox<T> hbRevolvedSolidDefinition<T>::GetBoundingBox3d() const {
    const T radius = std::fabs(GetMaxRadius());
    const T z0 = GetLowestPoint();
    const T height = GetHeight();
    // For a largest x of 5 and heights from -2 to 8, z0 is -2 and height 10, which gives the
    // corners (-5, -5, -2) and (5, 5, 8).
    return hb3dBoundingBox<T>({-radius, -radius, std::min(z0, z0 + height)},
                              {radius, radius, std::max(z0, z0 + height)});
}

template <class T>
misc::hbAutoPointer<hb2dContour<T>> hbRevolvedSolidDefinition<T>::GetPlanarContour() const {
    return {};
}

template <class T>
void hbRevolvedSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) {
    visitor.Visit(*this);
}

template <class T>
void hbRevolvedSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const {
    visitor.Visit(*this);
}

template <class T>
void hbRevolvedSolidDefinition<T>::SetProfile(const hb2dPolyLine<T>& profile) {
    hb2dContour<T> contour;
    const auto& points = profile.GetPoints();
    // n points give n - 1 lines; none or one point gives an empty contour, and so an empty
    // profile. No closing line is added, even when the ends differ.
    for (std::size_t i = 1; i < points.size(); ++i)
        contour.AddGeometry(typename hb2dContour<T>::GeometryPointer(new hb2dLine<T>(points[i - 1], points[i])));
    SetProfile(contour);
}

template <class T>
void hbRevolvedSolidDefinition<T>::SetProfile(const hb2dContour<T>& profile) {
    // A deep copy: orienting and reversing turn the members in place, and the caller's members
    // must stay as they are.
    hb2dContour<T> work = ToContour(profile);
    if (!work.IsEmpty()) {
        const bool continuous = work.IsContinuous(0);
        if (continuous && work.GetStartPoint() == work.GetEndPoint()) {
            // The closed case is tested first: a closed profile that starts on the axis would also
            // pass the next test and gain a closing line of no length.
            OrientContour(work, false);
        } else if (std::fabs(work.GetFirstMember()->GetStartPoint().x) <= kOnAxis &&
                   std::fabs(work.GetLastMember()->GetEndPoint().x) <= kOnAxis) {
            // Closed along the axis, the profile must run counter-clockwise; the closing line
            // is not stored.
            work.AddGeometry(typename hb2dContour<T>::GeometryPointer(
                new hb2dLine<T>(work.GetEndPoint(), work.GetStartPoint())));
            // The path (0,0), (5,0), (5,10), (0,10) is closed by a line back to (0,0), runs
            // counter-clockwise and keeps its order. Given the other way round it is reversed,
            // which moves the added line to the front, so the first member is the one to remove.
            if (IsContourCounterClockwise(work)) {
                work.RemoveLastMember();
            } else {
                work.Reverse();
                work.RemoveFirstMember();
            }
        } else if (continuous && IsDescendingRightHalfPlaneContour(work)) {
            work.Reverse();
        }
    }
    // The pieces right of the upward axis; a member along the axis (which cannot be split)
    // is kept whole.
    hb2dContour<T> right;
    if (!work.IsEmpty()) {
        const hb2dBoundingBox<T>& box = work.GetBoundingBox();
        // The line points upward so that its right side is x > 0, and reaches 1 past the box at
        // both ends, so it has length even for a flat profile. Heights 0 to 10 give (0,-1) to
        // (0,11).
        const hb2dLine<T> axis(hbTPoint2d<T>(0, box.min.y - 1), hbTPoint2d<T>(0, box.max.y + 1));
        hb2dContour<T> left;
        using Split = intersect::hb2dContourSplit<T, hb2dContour<T>>;
        Split split(left, right, axis, Split::ToSecond);
        split.SplitContour(work);
    }
    // Stored only now, so an exception on the way leaves the old profile, and the argument may be
    // this solid's own profile.
    m_profile = right;
}

template <class T>
const hb2dContour<T>& hbRevolvedSolidDefinition<T>::GetProfile() const {
    return m_profile;
}

template <class T>
T hbRevolvedSolidDefinition<T>::GetMaxRadius() const {
    T radius = 0;
    const hb2dPolyLine<T> polygon = GetProfilePolyline();
    for (const auto& point : polygon.GetPoints())
        radius = std::max(radius, point.x);
    return radius;
}

template <class T>
T hbRevolvedSolidDefinition<T>::GetLowestPoint() const {
    const hb2dPolyLine<T> polygon = GetProfilePolyline();
    if (polygon.GetPoints().empty())
        return 0;
    // A start above any practical height; the early return keeps it from becoming the answer for
    // an empty profile.
    T lowest = static_cast<T>(3e38f);
    for (const auto& point : polygon.GetPoints())
        lowest = std::min(lowest, point.y);
    return lowest;
}

template class hbRevolvedSolidDefinition<double>;

} // namespace cadcam
