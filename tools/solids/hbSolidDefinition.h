#pragma once
// cadcam::hbSolidDefinition<double>: the shape of one tool part.
//
// Planar (2D) coordinates (x, y) have x across the tool (the radius of a revolved profile)
// and y along the tool axis; in 3D the tool axis is z. Lengths are in the solid's unit system
// (measures: 1 millimetres, 2 inches). The kinds are a revolved profile, extruded contours, a
// triangle mesh, a wire cylinder, and turning inserts given by lettered parameters or by a
// contour; code that treats the kinds differently uses hbSolidDefinitionVisitorGetter.
//
// Virtual operations, in this order (part of the interface): 0 destructor, 1 Scale (the
// unit-change hook of measures::hbMeasurable), 2 GetHeight, 3 GetPlanarBoundingBox,
// 4 GetBoundingBox3d, 5 GetPlanarContour, 6 and 7 Accept (both call the kind's Visit).
// A unit change either converts every length of the solid or, when it raises, leaves the
// solid as it was.
#include <type_traits>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "geometry/hb2dBoundingBox.h"
#include "geometry/hb3dBoundingBox.h"
#include "geometry/planar/hb2dContour.h"
#include "tools/solids/hbSolidDefinitionKinds.h"

namespace cadcam {

template <class T>
class hbSolidDefinition : public measures::hbMeasurable {
    static_assert(std::is_same_v<T, double>, "solid definitions exist for double only");

public:
    ~hbSolidDefinition() override = default;

    // The extent along the tool axis.
    virtual T GetHeight() const = 0;
    // The box of the planar profile (minimum x, y, maximum x, y).
    virtual hb2dBoundingBox<T> GetPlanarBoundingBox() const = 0;
    virtual hb3dBoundingBox<T> GetBoundingBox3d() const = 0;
    // A planar outline of the solid where the kind keeps one; an empty pointer otherwise.
    virtual misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const = 0;
    virtual void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) = 0;
    virtual void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const = 0;

protected:
    // Raises hbmeasuresException 2141 for a unit system other than 1 or 2.
    explicit hbSolidDefinition(measures::hbUnitSystem units) : measures::hbMeasurable(units) {}
    hbSolidDefinition(const hbSolidDefinition&) = default;
    hbSolidDefinition& operator=(const hbSolidDefinition&) = default;
};

} // namespace cadcam
