/*
 * Combines a cutting part and a holder, and reads the overall length from their planar boxes
 * rather than from stored dimensions.
 */
#include "tools/extruded/hbGenericExtrudedTool.h"

#include "geometry/hb2dBoundingBox.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbGenericExtrudedTool::hbGenericExtrudedTool(const hbCuttingPartDefinition<double>& cuttingPart,
                                             const hbHolderDefinition<double>& holder, measures::hbUnitSystem units)
    : hbExtrudedTool(holder, CreateCylindricalArbor(0, 0, measures::metric), units), m_cuttingPart(cuttingPart) {}

hbGenericExtrudedTool::hbGenericExtrudedTool(const hbGenericExtrudedTool& other)
    : hbExtrudedTool(other), m_cuttingPart(other.m_cuttingPart) {}

hbGenericExtrudedTool::~hbGenericExtrudedTool() = default;

// A copy of the cutting part is converted first and moved in last, so an exception from either
// conversion leaves m_cuttingPart as it was.
void hbGenericExtrudedTool::Scale(measures::hbUnitSystem units, const double& factor) {
    hbCuttingPartDefinition<double> cuttingPart(m_cuttingPart);
    cuttingPart.ChangeUnits(units, factor == 1.0);
    hbExtrudedTool::Scale(units, factor);
    m_cuttingPart = std::move(cuttingPart);
}

double hbGenericExtrudedTool::GetOverallLength() const {
    const hb2dBoundingBox<double> empty;
    const hbToolPartDefinition<double>& holder = GetHolder();
    const double height = holder.GetHeight();
    hb2dBoundingBox<double> box;
    // A box equal to a default-constructed one counts as no box. For a holder box from y = -20 to
    // 100 and a height of 30 the result is 120 - 30 = 90.
    if (height != 0 && holder.GetPlanarBoundingBox(box) != empty) {
        box.CheckInitialized();
        return (box.max.y - box.min.y) - height;
    }
    // Here the height only decides whether the cutting part's box is used; unlike the holder's, it
    // is not subtracted.
    if (m_cuttingPart.GetHeight() != 0 && m_cuttingPart.GetPlanarBoundingBox(box) != empty)
        return box.max.y - box.min.y;
    return 0;
}

void hbGenericExtrudedTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
