/*
 * Keeps an extruded section in two forms, the contours as given and closed polygons derived from
 * them, and answers the height and box queries from the contours and the extrusion vector. The
 * constructor derives the polygons once, and Scale converts both forms side by side so that they
 * stay matched. The free factory functions first turn their input into closed contours of lines at
 * the caller's tolerance, then use the same constructor, which polygonizes those lines again at
 * its own tolerance.
 */
#include "tools/solids/hbExtrudedSolidDefinition.h"

#include <algorithm>
#include <optional>

#include "foundation/hbcadcamException.h"
#include "geometry/hbBoundingBoxOfContours.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hbPolyLineToContour.h"
#include "geometry/transform/hbContourTransformation.h"
#include "tools/solids/hbUniformScaling.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {
namespace {

// The closed polygon of a contour at the chord tolerance, or nothing when it has fewer than
// four points (three while still open). 2190 when it has no point, 2216 when it cannot be
// closed.
std::optional<hb2dPolyLine<double>> ClosedPolygon(const hb2dContour<double>& contour, double chordTolerance) {
    hb2dPolyLine<double> polygon;
    Polygonize(contour, polygon, chordTolerance);
    if (polygon.GetPoints().empty())
        throw hbcadcamException(2190);
    // The ends are compared exactly, so a polygon whose ends differ only by rounding still goes
    // through Close.
    if (polygon.GetPoints().front() != polygon.GetPoints().back())
        polygon.Close();
    const auto& points = polygon.GetPoints();
    // The ends are compared again after Close, so the minimum fits whether or not the first point
    // is repeated. A triangle stored as A B C A needs 4 points, and one stored as A B C needs 3; a
    // flat A B A has only 3 with equal ends and is dropped.
    const std::size_t needed = points.front() == points.back() ? 4 : 3;
    if (points.size() < needed)
        return std::nullopt;
    return polygon;
}

// A contour that is skipped leaves no placeholder, so an index into the outlines need not match
// the same index into the contours. Start position and direction are copied, which keeps both
// sections in one frame.
hbExtrudedSolidDefinition<double>::OutlineSection MakeOutlines(
    const hbExtrudedSolidDefinition<double>::ContourSection& contours) {
    hbExtrudedSolidDefinition<double>::OutlineSection outlines;
    outlines.startPosition = contours.startPosition;
    outlines.direction = contours.direction;
    for (const auto& contour : contours.geometries) {
        // Tested before polygonizing, because a polygon without points would make ClosedPolygon
        // throw 2190 for the whole solid.
        if (contour.IsEmpty())
            continue;
        // The tolerance follows the size of each contour: a box diagonal of 50 gives 0.005, so
        // small and large contours get polygons of similar relative fineness.
        const double tolerance = 1e-4 * contour.GetBoundingBox().GetDiagonal();
        if (auto polygon = ClosedPolygon(contour, tolerance))
            outlines.geometries.push_back(std::move(*polygon));
    }
    return outlines;
}

// lo + min(e, 0) .. hi + max(e, 0)
std::pair<double, double> Widened(double lo, double hi, double e) {
    return {lo + std::min(e, 0.0), hi + std::max(e, 0.0)};
}

} // namespace

template <class T>
hbExtrudedSolidDefinition<T>::hbExtrudedSolidDefinition(const ContourSection& contours,
                                                        const hbTPoint3d<T>& extrusion, measures::hbUnitSystem units)
    : hbSolidDefinition<T>(units), m_contours(contours), m_extrusion(extrusion) {
    m_outlines = MakeOutlines(m_contours);
}

template <class T>
void hbExtrudedSolidDefinition<T>::Scale(measures::hbUnitSystem, const double& factor) {
    // All work that can fail is done on local copies, and the members are replaced only
    // afterwards, so an exception from the transformation leaves contours and outlines in the old
    // units together.
    ContourSection contours = m_contours;
    for (auto& contour : contours.geometries)
        contour = TransformContour(contour, UniformScaling(factor));
    contours.startPosition *= factor;
    OutlineSection outlines = m_outlines;
    // The stored points are scaled instead of polygonizing again. The construction tolerance was
    // relative to the contour's size, so the scaled polygon keeps the same relative accuracy and
    // the same number of points.
    for (auto& outline : outlines.geometries) {
        for (auto& point : outline.GetPoints())
            point *= factor;
    }
    outlines.startPosition *= factor;
    m_contours = std::move(contours);
    m_outlines = std::move(outlines);
    m_extrusion *= factor;
}

template <class T>
T hbExtrudedSolidDefinition<T>::GetHeight() const {
    // The sign is kept: an extrusion with z = -4 has the height -4.
    return m_extrusion.z;
}

template <class T>
hb2dBoundingBox<T> hbExtrudedSolidDefinition<T>::GetPlanarBoundingBox() const {
    // Uses the contours and not the outlines, so a contour too short to give an outline is still
    // passed in.
    return GetBoundingBoxOfContours(m_contours.geometries);
}

template <class T>
hb3dBoundingBox<T> hbExtrudedSolidDefinition<T>::GetBoundingBox3d() const {
    const hb2dBoundingBox<T> planar = GetPlanarBoundingBox();
    // Each in-plane component moves only one side of the range: u from 0 to 10 becomes -3 to 10
    // for x = -3, and 0 to 13 for x = 3.
    const auto [u0, u1] = Widened(planar.min.x, planar.max.x, m_extrusion.x);
    const auto [v0, v1] = Widened(planar.min.y, planar.max.y, m_extrusion.y);
    const T s = m_contours.startPosition;
    // Ordering the two ends keeps min below max for a negative extrusion: s = 2 with z = -5 gives
    // the depth range -3 to 2.
    const T d0 = std::min(s, s + m_extrusion.z);
    const T d1 = std::max(s, s + m_extrusion.z);
    const hbTPoint3d<T>& direction = m_contours.direction;
    hb3dBoundingBox<T> box;
    // With u 0 to 10, v 0 to 4 and depth 2 to 7, this direction gives (2, 0, 0) to (7, 10, 4),
    // while (0, 1, 0) gives (0, 2, 0) to (10, 7, 4).
    if (direction == hbTPoint3d<T>(1, 0, 0)) {
        box.min = {d0, u0, v0};
        box.max = {d1, u1, v1};
    } else if (direction == hbTPoint3d<T>(0, 1, 0)) {
        box.min = {u0, d0, v0};
        box.max = {u1, d1, v1};
    } else if (direction == hbTPoint3d<T>(0, 0, 1)) {
        box.min = {u0, v0, d0};
        box.max = {u1, v1, d1};
    } else {
        box.min = {0, 0, 0};
        box.max = {0, 0, 0};
    }
    return box;
}

template <class T>
misc::hbAutoPointer<hb2dContour<T>> hbExtrudedSolidDefinition<T>::GetPlanarContour() const {
    return {};
}

template <class T>
void hbExtrudedSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) {
    visitor.Visit(*this);
}

template <class T>
void hbExtrudedSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const {
    visitor.Visit(*this);
}

template class hbExtrudedSolidDefinition<double>;

hbExtrudedSolidDefinition<double> MakeExtrudedSolidDefinition(const std::vector<hb2dContour<double>>& contours,
                                                              double chordTolerance,
                                                              const hbTPoint3d<double>& extrusion,
                                                              double startPosition,
                                                              const hbTPoint3d<double>& sectionDirection,
                                                              measures::hbUnitSystem units) {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.startPosition = startPosition;
    section.direction = sectionDirection;
    for (const auto& contour : contours) {
        if (contour.IsEmpty())
            continue;
        // Unlike the tolerance in MakeOutlines, this one is an absolute length in the contour's
        // units. Curves are replaced by their chords here, so the solid's own contour section
        // holds the approximation and not the original arcs.
        if (auto polygon = ClosedPolygon(contour, chordTolerance))
            section.geometries.push_back(PolyLineToContour(*polygon));
    }
    return hbExtrudedSolidDefinition<double>(section, extrusion, units);
}

hbExtrudedSolidDefinition<double> MakeExtrudedSolidDefinition(const std::vector<hb2dContour<double>>& contours,
                                                              double chordTolerance,
                                                              const hbTPoint3d<double>& extrusion,
                                                              double startPosition, measures::hbUnitSystem units) {
    return MakeExtrudedSolidDefinition(contours, chordTolerance, extrusion, startPosition, {0, 1, 0}, units);
}

} // namespace cadcam
