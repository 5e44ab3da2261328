#pragma once
// cadcam::hbExtrudedSolidDefinition<double>: planar contours extruded along a vector.
//
// The contour section holds the contours (planar coordinates u, v) with the start position s
// and the section direction; the outline section holds, for each contour, its closed polygon
// (chord tolerance 1e-4 times the contour's box diagonal; contours that give fewer than four
// points, or three when still open, are left out). The extrusion vector (ex, ey, ez) widens
// the planar box by its in-plane components and gives the depth from s to s + ez; the section
// direction, compared exactly with the unit axes, says which axis of space the depth runs
// along: (1, 0, 0) -> x = depth, y = u, z = v; (0, 1, 0) -> x = u, y = depth, z = v;
// (0, 0, 1) -> x = u, y = v, z = depth; any other direction gives the all-zero 3D box.
// Errors: a contour that polygonizes to no point raises hbcadcamException 2190, one that
// cannot be closed 2216. A unit change converts every length: the contours, the outlines, the
// start positions and the extrusion vector (the section direction is a direction and stays).
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "tools/solids/hbExtrusionSection.h"
#include "tools/solids/hbSolidDefinition.h"

namespace cadcam {

template <class T>
class hbExtrudedSolidDefinition : public hbSolidDefinition<T> {
public:
    using ContourSection = hbExtrusionSection<hb2dContour<T>>;
    using OutlineSection = hbExtrusionSection<hb2dPolyLine<T>>;

    // A copy of the contour section (the contours share their members, which this class never
    // changes) and the outline section built from it.
    hbExtrudedSolidDefinition(const ContourSection& contours, const hbTPoint3d<T>& extrusion,
                              measures::hbUnitSystem units);
    hbExtrudedSolidDefinition(const hbExtrudedSolidDefinition&) = default;
    hbExtrudedSolidDefinition& operator=(const hbExtrudedSolidDefinition&) = default;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // The z of the extrusion vector.
    T GetHeight() const override;
    // The union of the boxes of the contour section's contours (empty without contours).
    hb2dBoundingBox<T> GetPlanarBoundingBox() const override;
    hb3dBoundingBox<T> GetBoundingBox3d() const override;
    // Always empty.
    misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const override;

    const hbTPoint3d<T>& GetExtrusionVector() const { return m_extrusion; }
    const ContourSection& GetContourSection() const { return m_contours; }
    const OutlineSection& GetOutlineSection() const { return m_outlines; }

private:
    ContourSection m_contours;
    OutlineSection m_outlines;
    hbTPoint3d<T> m_extrusion;
};

extern template class hbExtrudedSolidDefinition<double>;

// An extruded solid of the given contours, each polygonized at chordTolerance, closed and
// rebuilt as a contour of lines (contours without members, or giving fewer than four points,
// are left out); the start position and section direction are those of its contour section.
// Errors as for the outline section (2190, 2216).
hbExtrudedSolidDefinition<double> MakeExtrudedSolidDefinition(const std::vector<hb2dContour<double>>& contours,
                                                              double chordTolerance,
                                                              const hbTPoint3d<double>& extrusion,
                                                              double startPosition,
                                                              const hbTPoint3d<double>& sectionDirection,
                                                              measures::hbUnitSystem units);
// The same with the section direction (0, 1, 0).
hbExtrudedSolidDefinition<double> MakeExtrudedSolidDefinition(const std::vector<hb2dContour<double>>& contours,
                                                              double chordTolerance,
                                                              const hbTPoint3d<double>& extrusion,
                                                              double startPosition, measures::hbUnitSystem units);

} // namespace cadcam
