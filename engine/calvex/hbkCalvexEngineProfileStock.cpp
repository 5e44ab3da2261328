// Profile stocks: SetContourStock builds the workpiece from a closed profile revolved about the
// x, y or z axis (hbkCalvexProfileStock.h says how the profile is read and what is refused),
// on the core's hbkRevolvedProfileSolid, at the current precision and within the memory load.
// The grid box spans the profile along the axis and -R to R across it, R the profile's largest
// distance from the axis. A refused profile leaves the previous workpiece as it was.
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/calvex/hbkCalvexProfileStock.h"
#include "engine/hbkProfileRegion.h"
#include "engine/hbkRevolvedProfileSolid.h"
#include "foundation/hbException.h"

namespace calvex {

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
    if (!BuildStock(*solid, boxMin, boxMax))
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
