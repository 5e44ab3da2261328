/*
 * Builds a centre drill from the shared revolved-tool data plus two angles and the size of a tip.
 * Construction checks the angles by themselves, then the tip against the diameter and flute length
 * passed in. Scale multiplies the tip sizes and leaves the angles alone.
 */
#include "tools/revolved/hbCtrDrill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbCtrDrill::hbCtrDrill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                       double fluteLength, const hbArborDefinition<double>& arbor, double tipAngle,
                       double shoulderAngle, double tipDiameter, double tipLength, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_tipAngle(tipAngle),
      m_shoulderAngle(shoulderAngle), m_tipDiameter(tipDiameter), m_tipLength(tipLength) {
    revolvedchecks::Guarded(2111, [&] {
        ValidateNonZeroDiameter(diameter);
        CheckRange(tipAngle, 1, 180, 2113);
        CheckRange(shoulderAngle, 1, 180, 2114);
        // The tip may exceed the diameter or flute length by at most 1e-6. With diameter 10 and
        // flute length 20, a tip of 4 by 5 passes, while a tip diameter of 10.1 gives 2112; all
        // four conditions share that code.
        if (!(tipDiameter > 1e-12 && tipDiameter <= diameter + 1e-6 && tipLength > 1e-12 &&
              tipLength <= fluteLength + 1e-6))
            throw hbcadcamException(2112);
    });
}

hbCtrDrill::hbCtrDrill(const hbCtrDrill& other)
    : hbTypedRevolvedTool(other), m_tipAngle(other.m_tipAngle), m_shoulderAngle(other.m_shoulderAngle),
      m_tipDiameter(other.m_tipDiameter), m_tipLength(other.m_tipLength) {}

hbCtrDrill::~hbCtrDrill() = default;

void hbCtrDrill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_tipDiameter *= factor;
    m_tipLength *= factor;
}

void hbCtrDrill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
