/*
 * Each function returns silently for an acceptable holder or dimension and throws otherwise, so a
 * tool constructor can chain them and stop at the first failure.
 */
#include "tools/extruded/hbTurningInsertChecks.h"

#include "tools/solids/hbContourTurningSolidDefinitionExtractor.h"
#include "tools/solids/hbTurningSolidDefinitionExtractor.h"

namespace cadcam::turningchecks {

void CheckTurningHolder(const hbToolPartDefinition<double>& holder) {
    hbTurningSolidDefinitionExtractor<double> extractor;
    // The extractor is used only for the exception it raises on another kind of solid; what it
    // extracts is discarded.
    holder.GetSolidDefinition()->Accept(extractor);
}

void CheckContourTurningHolder(const hbToolPartDefinition<double>& holder) {
    hbContourTurningSolidDefinitionExtractor<double> extractor;
    holder.GetSolidDefinition()->Accept(extractor);
}

void CheckCornerRadius(double cornerRadius) {
    // Negating the valid range makes NaN throw, since comparisons with NaN are false. The
    // tolerance lets -1e-13 pass, while -0.001 raises 2163.
    if (!(cornerRadius >= -1e-12))
        throw hbcadcamException(2163);
}

void CheckInscribedCircle(double inscribedCircleDiameter) { CheckPositive(inscribedCircleDiameter, 2343); }

void CheckCornerFitsInscribedCircle(double cornerRadius, double inscribedCircleDiameter) {
    if (!(cornerRadius < inscribedCircleDiameter / 2))
        throw hbcadcamException(2344);
}

void CheckNoseAngle(double noseAngle) {
    // The upper bound is 180 minus 1e-12, mirroring the margin above 0.
    if (!(noseAngle > 1e-12 && noseAngle < 179.999999999999))
        throw hbcadcamException(2221);
}

void CheckPositive(double value, int32_t code) {
    if (!(value > 1e-12))
        throw hbcadcamException(code);
}

} // namespace cadcam::turningchecks
