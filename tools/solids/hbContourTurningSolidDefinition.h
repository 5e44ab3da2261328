#pragma once
// cadcam::hbContourTurningSolidDefinition<double>: a turning insert given by its planar
// contour, extruded by the height. The planar box, the 3D box and the planar contour are not
// available here and raise misc::hbException code 0
// "cadcam::hbContourTurningSolidDefinition<double>::<operation>: This method has not been
// implemented yet.". A unit change scales the height and the contour (about the origin).
#include "geometry/planar/hb2dContour.h"
#include "tools/solids/hbTypedExtrudedSolidDefinition.h"

namespace cadcam {

template <class T>
class hbContourTurningSolidDefinition : public hbTypedExtrudedSolidDefinition<T> {
public:
    // The typed-extruded defaults of the units and a copy of the contour (sharing its members,
    // which this class never changes).
    hbContourTurningSolidDefinition(const hb2dContour<T>& contour, measures::hbUnitSystem units);
    hbContourTurningSolidDefinition(const hbContourTurningSolidDefinition&) = default;
    hbContourTurningSolidDefinition& operator=(const hbContourTurningSolidDefinition&) = default;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    hb2dBoundingBox<T> GetPlanarBoundingBox() const override;
    hb3dBoundingBox<T> GetBoundingBox3d() const override;
    misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const override;

    // A copy of the insert contour.
    hb2dContour<T> GetContour() const { return m_contour; }

private:
    hb2dContour<T> m_contour;
};

extern template class hbContourTurningSolidDefinition<double>;

} // namespace cadcam
