/*
 * Describes a parallelogram insert by corner radius, nose angle, width and length rather than by
 * an inscribed circle, and checks each of these values on its own at construction.
 */
#include "tools/extruded/hbParallelogramTurningTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbParallelogramTurningTool::hbParallelogramTurningTool(const hbHolderDefinition<double>& holder, double cornerRadius,
                                                       double noseAngle, double width, double length,
                                                       measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_cornerRadius(cornerRadius), m_noseAngle(noseAngle), m_width(width),
      m_length(length) {
    turningchecks::Guarded(2328, [&] {
        turningchecks::CheckTurningHolder(GetHolder());
        turningchecks::CheckCornerRadius(cornerRadius);
        // 90 passes, while 0 and 180 raise 2221, which then sits in the history of 2328.
        turningchecks::CheckNoseAngle(noseAngle);
        // Width and length have separate codes, so the history of 2328 tells which one was zero,
        // negative or NaN; if both are, width is reported.
        turningchecks::CheckPositive(width, 2347);
        turningchecks::CheckPositive(length, 2348);
    });
}

hbParallelogramTurningTool::hbParallelogramTurningTool(const hbParallelogramTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_cornerRadius(other.m_cornerRadius), m_noseAngle(other.m_noseAngle),
      m_width(other.m_width), m_length(other.m_length) {
    hbTypedExtrudedTool::operator=(other);
}

hbParallelogramTurningTool::~hbParallelogramTurningTool() = default;

void hbParallelogramTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

// The lengths share one factor and the nose angle stays, so the insert changes size but not shape.
void hbParallelogramTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_cornerRadius *= factor;
    m_width *= factor;
    m_length *= factor;
}

} // namespace cadcam
