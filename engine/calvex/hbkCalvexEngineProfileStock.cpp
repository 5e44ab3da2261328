// Profile stocks: SetContourStock builds the workpiece from a closed profile revolved about the
// x, y or z axis (hbkCalvexProfileStock.h says how the profile is read and what is refused),
// on the core's hbkRevolvedProfileSolid, at the current precision and within the memory load.
// The grid box spans the profile along the axis and -R to R across it, R the profile's largest
// distance from the axis. A refused profile leaves the previous workpiece as it was.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/calvex/hbkCalvexProfileStock.h"
#include "engine/hbkProfileRegion.h"
#include "engine/hbkRevolvedProfileSolid.h"
#include "foundation/hbException.h"

namespace calvex {

namespace {

// The rectangle a profile of straight edges square to the axes encloses (x the radius, y along
// the axis): a bar or a tube, kept as its section.
std::optional<hbkCalvexStock::TurnedStock> TubeOf(const hbkProfile& outline, int axis) {
    std::vector<double> xs, ys;
    for (const hbkProfileElement& e : outline) {
        if (e.kind != hbkProfileElement::Kind::line || (e.start.x != e.end.x && e.start.y != e.end.y))
            return std::nullopt;
        xs.insert(xs.end(), {e.start.x, e.end.x});
        ys.insert(ys.end(), {e.start.y, e.end.y});
    }
    for (std::vector<double>* values : {&xs, &ys}) {
        std::sort(values->begin(), values->end());
        values->erase(std::unique(values->begin(), values->end()), values->end());
        if (values->size() != 2)
            return std::nullopt;
    }
    return hbkCalvexStock::TurnedStock{axis, ys[0], ys[1], xs[0], xs[1]};
}

} // namespace

void hbkCalvexEngine::SetContourStock(const cadcam::hb2dContour<float>& profile, int32_t axisIndex,
                                      const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2) {
    const char* operation = "hbMotraxCalvex::SetContourStock";
    CheckValue(axisIndex >= 0 && axisIndex <= 2, operation,
               "the axis index " + std::to_string(axisIndex) + " is not 0, 1 or 2");
    const hbkProfile outline = RevolvedStockProfile(profile, operation);
    hbkVec3 axis;
    axis[axisIndex] = 1.0;
    hbkVec3 boxMin, boxMax;
    std::unique_ptr<hbkRevolvedProfileSolid> solid;
    try {
        // The core's own checks: an outline that encloses no area, arcs whose ends it finds
        // off their circles.
        const hbkProfileRegion region(outline, "stock profile");
        const double across = region.Max().x;
        for (int k = 0; k < 3; ++k) {
            boxMin[k] = k == axisIndex ? region.Min().y : -across;
            boxMax[k] = k == axisIndex ? region.Max().y : across;
        }
        solid = std::make_unique<hbkRevolvedProfileSolid>(outline, hbkVec3{}, axis);
    } catch (const hbkEngineRefusal& error) {
        const std::string message =
            std::string(FindCalvexMessage(kErrorValueOutOfRange)) + ": " + operation + ": " + error.Detail();
        throw misc::hbException(kErrorValueOutOfRange, misc::hbString(message), &error);
    }
    if (!BuildStock(*solid, boxMin, boxMax, TubeOf(outline, axisIndex)))
        return;
    hbkStockRequest stock;
    stock.kind = hbkStockRequest::Kind::Contour;
    stock.profile = profile;
    stock.profileAxis = axisIndex;
    stock.additiveCorner1 = additiveCorner1;
    stock.additiveCorner2 = additiveCorner2;
    m_stock = std::move(stock);
}

} // namespace calvex
