#pragma once
// Checks shared by the constructors of the turning kinds. Every check rejects NaN. Lengths
// in the tool's units, angles in degrees.
#include <cstdint>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam::turningchecks {

// The holder's solid must be an hbTurningSolidDefinition (the solid extractor's error
// otherwise: 2170 for a revolved solid, 3414 for a contour-turning one, ...).
void CheckTurningHolder(const hbToolPartDefinition<double>& holder);
// The holder's solid must be an hbContourTurningSolidDefinition (2030 for a turning solid, ...).
void CheckContourTurningHolder(const hbToolPartDefinition<double>& holder);
// hbcadcamException 2163 "Invalid corner radius, it must be >= 0." below -1e-12.
void CheckCornerRadius(double cornerRadius);
// 2343 "Inscribed circle diameter must be greater than 0." unless above 1e-12.
void CheckInscribedCircle(double inscribedCircleDiameter);
// 2344 "Corner radius must be less than half of inscribed circle diameter." unless
// cornerRadius < inscribedCircleDiameter / 2.
void CheckCornerFitsInscribedCircle(double cornerRadius, double inscribedCircleDiameter);
// 2221 "Invalid hbGenericExtrudedTool diamond tool nose angle" unless
// 1e-12 < noseAngle < 179.999999999999 (the bounds of the diamond insert outline).
void CheckNoseAngle(double noseAngle);
// hbcadcamException code unless value > 1e-12.
void CheckPositive(double value, int32_t code);

// Runs checks; any misc::hbException they raise becomes hbcadcamException wrapCode with the
// caught error in its history.
template <class Checks> void Guarded(int32_t wrapCode, Checks&& checks) {
    try {
        checks();
    } catch (const misc::hbException& e) {
        throw hbcadcamException(wrapCode, &e);
    }
}

} // namespace cadcam::turningchecks
