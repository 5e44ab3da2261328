/*
 * Joins the namespace prefix, operation and message into one text and throws it, so control does
 * not return to the caller.
 */
#include "geometry/evaluation/hbEvaluatorErrors.h"

#include <string>

#include "foundation/hbException.h"

namespace cadcam::hbGeometryEvaluator {

void RaiseEvaluatorError(const wchar_t* operation, const wchar_t* message) {
    throw misc::hbException(0, std::wstring(L"cadcam::hbGeometryEvaluator::") + operation + L": " + message);
}

} // namespace cadcam::hbGeometryEvaluator
